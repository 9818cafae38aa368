#include "desk/reportwin/ReportViewOptions.h"

#include "desk/common/ProfileOpeners.h"
#include "desk/common/ProgramValues.h"
#include "desk/common/frmAbout.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportDefinition.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/ReportDefinitionCalls.h"
#include "desk/server/ReportVersionCalls.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Help.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

namespace desk {

namespace {

// The help file of the window's Help menu: found by the help system's own search, whatever
// the help path of the start.
const QString kHelpFile = QStringLiteral("Quiv.hlp");

// A step of View > Font: a failure of the viewer says first that the font was not changed.
template <class Step> auto fontStep(Step step)
{
    try {
        return step();
    } catch (const ViewerError& error) {
        throw ViewerError(QStringLiteral("The font could not be changed."),
                          error.said.isEmpty() ? error.first : error.said);
    }
}

} // namespace

void ReportViewOptions::Resize()
{
    frmReportView& w = window_;
    if (w.isMinimized()) return;
    QWidget& area = w.clientArea();
    const int width = area.width();
    const int height = area.height();
    int top = 0;
    for (QWidget* bar :
         {static_cast<QWidget*>(&w.tbStandardToolbar()),
          static_cast<QWidget*>(&w.tbBrowseToolbar()), static_cast<QWidget*>(&w.tbFindToolbar()),
          &w.tbDefinitionToolbar(), static_cast<QWidget*>(&w.tbExportToolbar())}) {
        if (bar->isHidden()) continue;
        const int barHeight = bar->sizeHint().height();
        bar->setGeometry(0, top, width, barHeight);
        top += barHeight;
    }
    ui::StatusBar& status = w.sbStatusBar();
    const int statusHeight = status.sizeHint().height();
    if (!status.isHidden()) status.setGeometry(0, height - statusHeight, width, statusHeight);
    const int bottom = w.menu(QStringLiteral("mnuViewStatusBar")).checked() ? statusHeight : 0;
    const int viewerHeight = height - (top + bottom);
    if (viewerHeight < 0) return;
    w.viewerArea().setGeometry(0, top, width, viewerHeight);
}

bool ReportViewOptions::toggle(const char* item, const char* key)
{
    ui::MenuItem& check = window_.menu(QString::fromLatin1(item));
    check.setChecked(!check.checked());
    saveOnOffSetting(QString::fromLatin1(key), check.checked());
    return check.checked();
}

void ReportViewOptions::mnuViewOverlay_Click()
{
    const bool on = toggle("mnuViewOverlay", "ViewOverlay");
    window_.reported([&] {
        window_.QvLens1().setViewOverlay(on);
        window_.definition().UpdateOverlayCommands();
    });
}

void ReportViewOptions::Properties()
{
    frmReportView& w = window_;
    w.reported([&] {
        const ReportProfileHandle profile = w.definedProfile();
        const ReportVersionHandle shown = w.reportVersion();
        const bool definition = static_cast<bool>(profile);
        if (!definition && !shown) return;
        auto name = definition ? definedProfileName(profile) : versionProfileName(shown);
        auto version = definition ? ServerValue<std::int32_t>(ServerResult(win::S_OK), 0)
                                  : versionNumber(shown);
        if (!allAnswered({&name, &version}))
            throw ViewerError(
                QStringLiteral("The properties could not be shown: the report could not be "
                               "read."),
                name.failed() ? static_cast<const ServerResult&>(name) : version);
        const NestedWait wait(w);
        if (definition)
            reportProfilePropertiesDialog()(&w, w.Server(), name.value());
        else
            versionPropertiesDialog()({&w, w.Server(), name.value(), QString(), version.value()});
    });
}

void ReportViewOptions::mnuViewReportFields_Click()
{
    const bool on = toggle("mnuViewReportFields", "ViewReportFields");
    window_.reported([&] { window_.QvLens1().setViewReportFields(on); });
}

void ReportViewOptions::mnuViewIndexFields_Click()
{
    const bool on = toggle("mnuViewIndexFields", "ViewIndexFields");
    window_.reported([&] { window_.QvLens1().setViewIndexFields(on); });
}

void ReportViewOptions::mnuViewExportFields_Click()
{
    const bool on = toggle("mnuViewExportFields", "ViewExportFields");
    window_.reported([&] { window_.QvLens1().setViewExportFields(on); });
}

void ReportViewOptions::mnuViewToolbar_Click()
{
    window_.tbStandardToolbar().setVisible(toggle("mnuViewToolbar", "ViewStandardToolbar"));
    Resize();
}

// The browse toolbar in index mode, the find toolbar in page mode.
void ReportViewOptions::mnuViewBrowseToolbar_Click()
{
    const bool on = toggle("mnuViewBrowseToolbar", "ViewBrowseToolbar");
    const bool indexMode = window_.state().InIndexMode;
    window_.tbBrowseToolbar().setVisible(on && indexMode);
    window_.tbFindToolbar().setVisible(on && !indexMode);
    Resize();
}

void ReportViewOptions::mnuViewDefinitionToolbar_Click()
{
    window_.tbDefinitionToolbar().setVisible(
        toggle("mnuViewDefinitionToolbar", "ViewDefinitionToolbar"));
    Resize();
}

void ReportViewOptions::mnuViewExportToolbar_Click()
{
    window_.tbExportToolbar().setVisible(toggle("mnuViewExportToolbar", "ViewExportToolbar"));
    Resize();
}

void ReportViewOptions::mnuViewStatusBar_Click()
{
    window_.sbStatusBar().setVisible(toggle("mnuViewStatusBar", "ViewStatusbar"));
    Resize();
}

// A failing step is reported and leaves font and settings as they were: the font is remembered
// only once the viewer took it. Bold and italic are applied but not remembered.
void ReportViewOptions::mnuViewFont_Click()
{
    frmReportView& w = window_;
    w.reported([&] {
        const ViewerFont current = fontStep([&] { return w.QvLens1().font(); });
        ui::CommonDialog dialog(&w);
        dialog.FontName = current.name;
        dialog.FontBold = current.bold;
        dialog.FontItalic = current.italic;
        dialog.FontSize = current.size;
        dialog.Flags = ui::cdlCFBoth;
        bool chosen = false;
        {
            const NestedWait wait(w);
            chosen = dialog.ShowFont();
            if (wait.windowClosed()) return;
        }
        if (!chosen) return;
        fontStep([&] {
            w.QvLens1().setFont(
                {dialog.FontName, dialog.FontSize, dialog.FontBold, dialog.FontItalic});
        });
        saveViewerFont(dialog.FontName, dialog.FontSize);
    });
}

// The viewer fits the page to the pane that has the focus, and does nothing while none has:
// a click in the find box or the mode list took it, so the page takes it back first, where
// the user's next keys go on to. An error of the viewer is reported, not passed over with the
// page left as it was.
void ReportViewOptions::mnuViewFitToPage_Click()
{
    window_.reported([&] {
        Viewer& viewer = window_.QvLens1();
        viewer.setFocus();
        viewer.fitToPage();
    });
}

void ReportViewOptions::mnuViewResetSplitters_Click()
{
    window_.reported([&] { window_.QvLens1().resetSplitBars(); });
}

void ReportViewOptions::mnuHelpContents_Click()
{
    ui::CommonDialog help(&window_);
    help.HelpFile = kHelpFile;
    help.HelpCommand = ui::cdlHelpContents;
    help.ShowHelp();
}

void ReportViewOptions::mnuHelpSearch_Click()
{
    ui::CommonDialog help(&window_);
    help.HelpFile = kHelpFile;
    help.HelpCommand = ui::cdlHelpFinder;
    help.ShowHelp();
}

// Owned by the main window; a window without one (its tests) owns it itself.
void ReportViewOptions::mnuHelpAbout_Click()
{
    QWidget* main = SubMain::Program().MainWindow;
    frmAbout about(main ? main : &window_);
    (void)ui::runModal(about);
}

// Closing the main window closes every open window and ends the program.
void ReportViewOptions::mnuFileExit_Click()
{
    if (QWidget* main = SubMain::Program().MainWindow) main->close();
}

} // namespace desk
