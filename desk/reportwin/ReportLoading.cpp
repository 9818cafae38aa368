/*
 * Brings a report window up in two stages. Load sizes the window, puts the stored settings into
 * the menu, withdraws denied commands and opens the report in the viewer; the first Activate then
 * picks the page, index or filter to show. Most steps run in their own reported call, so a failure
 * in one is handled there and the next step still runs. The View menu's checks carry the settings
 * between steps, and the viewer state's Activated flag separates the two stages. The rights step
 * leaves its error text in rightsUnread_, which later steps compare with their own errors.
 */
#include "desk/reportwin/ReportLoading.h"

#include "desk/common/Registry.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportCopying.h"
#include "desk/reportwin/ReportDefinition.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/ReportViewOptions.h"
#include "desk/reportwin/RightCommands.h"
#include "desk/reportwin/VersionRights.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace desk {

// False only when the window has no server. True means the sequence ran to its end, not that each
// step succeeded, since failures inside the reported calls do not change the result.
bool ReportLoading::Load()
{
    frmReportView& w = window_;
    Viewer& viewer = w.QvLens1();
    ReportViewState& state = w.state();
    loaded_ = true;
    // Stays set until the first activation has finished, or until the end of this method when
    // there is no version.
    opening_ = true;
    // 1. A window without a server cannot show anything and goes at once.
    if (!w.Server()) {
        w.closing().goAtOnce();
        return false;
    }
    // 2. Size and state.
    settings_ = ViewerSettings::read();
    // The stored size is in twips and is converted for each axis; the floor of 1 keeps a zero or
    // negative setting from giving an empty window.
    w.resize(std::max(1, ui::designTwipsToPixelsX(settings_.width)),
             std::max(1, ui::designTwipsToPixelsY(settings_.height)));
    // A size stored at another scale or on a larger screen still fits this one.
    ui::keepOnScreen(w);
    // The state comes after the size, so a maximized or minimized window has the stored size to
    // return to. Any other stored value leaves the window normal.
    if (settings_.windowState == kStateMaximized)
        w.setWindowState(Qt::WindowMaximized);
    else if (settings_.windowState == kStateMinimized)
        w.setWindowState(Qt::WindowMinimized);
    // 3.
    w.reported([&] { w.filters().LoadIndexDefs(); });
    w.filters().FillIndexModeList();
    // 4. The View menu's checks.
    const std::pair<const char*, bool> checks[] = {
        {"mnuViewToolbar", settings_.standardToolbar},
        {"mnuViewBrowseToolbar", settings_.browseToolbar},
        {"mnuViewExportToolbar", settings_.exportToolbar},
        {"mnuViewDefinitionToolbar", settings_.definitionToolbar},
        {"mnuViewStatusBar", settings_.statusBar},
        {"mnuViewAnnotations", settings_.annotations},
        {"mnuViewOverlay", settings_.overlay},
        {"mnuViewReportFields", settings_.reportFields},
        {"mnuViewIndexFields", settings_.indexFields},
        {"mnuViewExportFields", settings_.exportFields}};
    // From here on the menu items, not settings_, are what the later steps read, so this loop must
    // run before them.
    for (const auto& [name, on] : checks)
        w.menu(QString::fromLatin1(name)).setChecked(on);
    w.tbStandardToolbar().setVisible(w.menu(QStringLiteral("mnuViewToolbar")).checked());
    w.sbStatusBar().setVisible(w.menu(QStringLiteral("mnuViewStatusBar")).checked());
    // 5.
    w.reported([&] {
        if (w.reportVersion()) (void)w.pdf().isPdfVersion();
    });
    // 6.
    w.reported([&] { w.definition().setUpMode(); });
    // 7.
    state.FindMatchCase = state.FindBackward = state.FindColumnSearch = false;
    state.FindStartColumn = state.FindColumnLength = 0;
    // 8.
    w.tbBrowseToolbar().setVisible(false);
    // The one stored browse setting governs the find toolbar here, because the browse toolbar
    // starts hidden.
    w.tbFindToolbar().setVisible(w.menu(QStringLiteral("mnuViewBrowseToolbar")).checked());
    // 9. The toolbar's controls lie in their slots and follow them.
    // 10.
    if (!w.reportVersion()) {
        // With this set beforehand, Activate returns before firstActivation, which would ask for
        // pages of a version that is not there.
        state.Activated = true;
        disableVersionCommands();
    } else {
        w.reported([&] { viewer.setReportVersion(w.reportVersion()); });
        // Must come before step 11: a denied right can clear a View check, and the viewer is given
        // the checks as they stand then.
        w.reported([&] { applyRights(); });
    }
    // 11.
    w.reported([&] {
        viewer.setViewOverlay(w.menu(QStringLiteral("mnuViewOverlay")).checked());
        viewer.setViewReportFields(w.menu(QStringLiteral("mnuViewReportFields")).checked());
        viewer.setViewIndexFields(w.menu(QStringLiteral("mnuViewIndexFields")).checked());
        viewer.setViewExportFields(w.menu(QStringLiteral("mnuViewExportFields")).checked());
    });
    // 12.
    reportedUnlessShown([&] { w.definition().UpdateOverlayCommands(); });
    // 13.
    w.reported([&] { viewer.openReport(); });
    // 14.
    if (!w.definedProfile() && !settings_.font.isEmpty())
        w.reported([&] { viewer.setFont(settings_.font, settings_.fontSize); });
    // 15.
    w.reported([&] { w.filters().chooseOpeningMode(); });
    // 16.
    w.reportExport().setUp();
    // 17. The setup directory reader says itself when the setting is wrong.
    (void)Registry::GetSetupFilesPath();
    const QString pdfViewer = Registry::GetPdfViewerPath();
    // A directory at that path counts as missing too. An empty setting gives no box, and loading
    // goes on either way.
    if (!pdfViewer.isEmpty() && !QFileInfo(pdfViewer).isFile())
        w.ask(QStringLiteral("Can't find program '") + pdfViewer +
                  QStringLiteral("'\r\n\r\nWon't be able to view pdf files"),
              ui::vbOKOnly);
    // 18.
    w.viewOptions().Resize();
    // 19.
    reportedUnlessShown([&] { w.copying().guardIfDenied(); });
    // A window without a version has no first activation to wait for.
    if (state.Activated) opening_ = false;
    return true;
}

// The note windows are seen to at every activation; everything after the Activated test happens
// once.
void ReportLoading::Activate()
{
    frmReportView& w = window_;
    w.notes().showNoteListPanel();
    w.notes().keepNoteWindowInFront();
    if (w.state().Activated) return;
    // Set before the work starts, because a box or dialog opened by firstActivation can activate
    // this window again when it closes, which would otherwise start a second run.
    w.state().Activated = true;
    w.reported([&] { firstActivation(); });
    opening_ = false;
}

// Chooses what is shown first, in this order: a definition's first page, the filter dialog, then
// the index and page number the window was opened with.
void ReportLoading::firstActivation()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    ReportNavigation& navigation = w.navigation();
    // A page the server did not send is reported, and the step buttons stay as they were.
    if (w.definedProfile()) {
        navigation.showFirstPage();
    } else if (w.OpenIndex()) {
        // The filter dialog shows the chosen filter's pages itself on OK.
        if (!w.filters().EditIndexFilters()) {
            // False covers a cancelled dialog and a filter without matches, where the first page
            // is shown instead, but the window may also have closed meanwhile and must then be
            // left alone.
            if (w.unloaded()) return;
            navigation.showFirstPage();
        }
    } else {
        // False here means the window closed during a box, so the page and PDF steps are both
        // skipped.
        if (w.IndexNumber() > 0 && !w.filters().applyOpeningFilter()) return;
        const std::int32_t page = w.PageNo();
        // A page of -1 means none was asked for. With IndexNumber 0 and PageNo 12, no filter is
        // applied, showPage(12) runs, and the step buttons are set for page 12 only if it
        // succeeds.
        if (page == -1) {
            navigation.showFirstPage();
        } else if (navigation.showPage(page)) {
            navigation.setStepsForPage(page);
        }
    }
    // A definition's sample version is shown page by page, never as its PDF.
    if (w.definedProfile()) {
        state.IsPdfVersion = false;
        state.PdfKindRead = true;
        return;
    }
    if (w.pdf().isPdfVersion()) w.pdf().ShowPdfVersion();
}

// Each command is turned off both as a button and as a menu item, so neither way in stays open.
void ReportLoading::disableVersionCommands()
{
    frmReportView& w = window_;
    for (const char* key : {"Email", "Print", "RunExport", "Annotation", "Find", "Font",
                            "FitToPage", "First", "Previous", "Next", "Last", "PDF Document"})
        w.setButtonEnabled(toolbars::Standard, QString::fromLatin1(key), false);
    w.setCommandEnabled(QStringLiteral("btnGoTo"), false);
    for (const char* item :
         {"mnuFilePrint", "mnuFilePrintSetup", "mnuEditGotoFirst", "mnuEditGotoPrev",
          "mnuEditGotoPage", "mnuEditGotoNext", "mnuEditGotoLast", "mnuEditFind", "mnuEditFindNext",
          "mnuEditFindPrevious", "mnuViewFont", "mnuViewFitToPage"})
        w.setCommandEnabled(QString::fromLatin1(item), false);
}

// Keeps one unreadable right from being reported twice. If applyRights failed with text X, a later
// step failing with X is passed over, while one failing with Y still reaches the window. It has an
// effect only for steps run after applyRights.
void ReportLoading::reportedUnlessShown(const std::function<void()>& step)
{
    window_.reported([&] {
        try {
            step();
        } catch (const ViewerError& error) {
            if (rightsUnread_.isEmpty() || error.text != rightsUnread_) throw;
        }
    });
}

void ReportLoading::applyRights()
{
    frmReportView& w = window_;
    // Only a right the version denies changes anything. A right it cannot tell is no right:
    // its commands go as well, the rights after it are still applied, and the window says so
    // once they all are.
    std::optional<ViewerError> unread;
    const auto denied = [&w, &unread](VersionRight right) {
        try {
            return !versionAllows(w.reportVersion(), right);
        } catch (const ViewerError& error) {
            // Only the first error is kept, so three unreadable rights lead to one report, with
            // the first one's text.
            if (!unread) unread = error;
            return true;
        }
    };
    for (const RightNeeds& needs : rightNeeds()) {
        if (!denied(needs.right)) continue;
        for (const DeniedButton& button : needs.buttons) {
            const QString toolbar = QString::fromLatin1(button.toolbar);
            ui::ToolBar& bar =
                toolbar == toolbars::Export ? w.tbExportToolbar() : w.tbStandardToolbar();
            const QString key = QString::fromLatin1(button.key);
            // A null tip leaves the button's tooltip as it was.
            if (button.tip) bar.button(key).setToolTip(QString::fromLatin1(button.tip));
            w.setButtonEnabled(toolbar, key, false);
        }
        for (const char* name : needs.commands)
            w.setCommandEnabled(QString::fromLatin1(name), false);
        if (needs.unchecked) w.menu(QString::fromLatin1(needs.unchecked)).setChecked(false);
    }
    if (!unread) return;
    // Stored before the throw, so that reportedUnlessShown can recognise the same text in steps 12
    // and 19.
    rightsUnread_ = unread->text;
    throw *unread;
}

} // namespace desk
