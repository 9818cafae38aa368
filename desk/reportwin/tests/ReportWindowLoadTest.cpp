// Loading a report window: the rights on the version, the three set-ups, the stored
// settings, the index mode list and the inputs an opening request gives.
#include "desk/reportwin/ClipboardGuard.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "platform/win/Registry.h"

#include <QCoreApplication>
#include <QPointer>

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// One row of the rights table: a right's name as the fake version knows it, and what the window
// must look like when that right is missing. Names with a dot are toolbar buttons; the others are
// menu items or controls.
struct RightCase {
    const char* right;
    // Toolbar buttons ("Standard.Print") with the tooltip they get.
    std::vector<std::pair<const char*, const char*>> tips;
    // Commands disabled by the missing right.
    std::vector<const char*> disabled;
    // Check items unchecked by it.
    std::vector<const char*> unchecked;
};

// Two tests walk this table, one denying each right and one making it unreadable, so a new row is
// checked both ways. The names in a row must also be enabled when every right is granted, because
// the first test begins by checking that.
const RightCase kRightCases[] = {
    {"IsEmailAllowed", {{"Standard.Email", "Send As Email Disabled"}}, {"Standard.Email"}, {}},
    {"IsPrintAllowed",
     {{"Standard.Print", "Print Report Page(s) Disabled"}},
     {"Standard.Print", "mnuFilePrint", "mnuFilePrintSetup"},
     {}},
    {"IsExportAllowed",
     {{"Standard.RunExport", "Run Export Disabled"}, {"Export.RunExport", "Run Export Disabled"}},
     {"Standard.RunExport", "mnuExportExportData", "Export.RunExport"},
     {}},
    {"IsExportTemplateAllowed",
     {{"Export.NewExportTemplate", "New Export Template Disabled"}},
     {"Export.NewExportTemplate", "Export.Reset", "mnuExportNewTemplate", "mnuExportMaintain",
      "mnuExportResetTemplate", "cbExportMode", "mnuViewExportFields"},
     {}},
    {"IsViewAnnotationsAllowed",
     {},
     {"mnuViewAnnotations", "mnuEditGotoAnnotation"},
     {"mnuViewAnnotations"}},
    {"IsUpdateAnnotationsAllowed",
     {{"Standard.Annotation", "Add a Note to Current Page Disabled"}},
     {"Standard.Annotation", "mnuEditAnnotation"},
     {}},
    {"IsDeleteAnnotationsAllowed", {}, {"mnuEditDeleteAnnotation"}, {}},
    {"IsOverlayAllowed", {}, {"mnuViewOverlay"}, {"mnuViewOverlay"}},
    {"IsCopyToClipboardAllowed", {}, {"mnuEditCopy"}, {}},
};

// Splits the name at the dot: "Export.Reset" gives the toolbar "Export" and the key "Reset". Any
// prefix other than "Standard" falls through to the export toolbar.
QString tipOf(frmReportView& window, const QString& name)
{
    const QString toolbar = name.section(QLatin1Char('.'), 0, 0);
    const QString key = name.section(QLatin1Char('.'), 1);
    ui::ToolBar& bar = toolbar == QLatin1String("Standard") ? window.tbStandardToolbar()
                                                            : window.tbExportToolbar();
    return bar.button(key).toolTip();
}

TEST_F(ReportWindowTest, EachMissingRightDisablesItsCommandsAndMarksItsButtons)
{
    // Every right granted: the commands of the table are enabled and carry their own tips
    // (an overlay exists, so the overlay item stays enabled).
    const auto all = com::makeObject<FakeVersion>(3);
    // Without an overlay the baseline could not expect mnuViewOverlay to be enabled, and the
    // IsOverlayAllowed row would prove nothing.
    all->overlay = u"/tmp/overlay.tif";
    frmReportView* granted = open(all.get());
    for (const RightCase& c : kRightCases) {
        // This baseline gives the later checks their meaning: a command that was disabled anyway
        // would pass them without the right having any effect.
        for (const char* name : c.disabled)
            EXPECT_TRUE(granted->commandEnabled(QString::fromLatin1(name))) << name;
        for (const auto& [button, tip] : c.tips)
            EXPECT_FALSE(tipOf(*granted, QString::fromLatin1(button)).endsWith(" Disabled"));
    }
    // The clipboard guard runs only where copying is forbidden, so with every right granted its
    // timer must be idle.
    EXPECT_FALSE(granted->ClipboardTimer().active());

    for (const RightCase& c : kRightCases) {
        SCOPED_TRACE(c.right);
        const auto version = com::makeObject<FakeVersion>(3);
        version->overlay = u"/tmp/overlay.tif";
        // One right is denied on a fresh version in each round, so whatever changes in the window
        // can be put down to that right alone.
        version->denied.insert(c.right);
        frmReportView* window = open(version.get());
        for (const char* name : c.disabled)
            EXPECT_FALSE(window->commandEnabled(QString::fromLatin1(name))) << name;
        for (const auto& [button, tip] : c.tips)
            EXPECT_EQ(tipOf(*window, QString::fromLatin1(button)), QString::fromLatin1(tip));
        for (const char* item : c.unchecked)
            EXPECT_FALSE(window->menu(QString::fromLatin1(item)).checked()) << item;
        // The other rights' commands are untouched.
        for (const RightCase& other : kRightCases) {
            // Comparing addresses is enough to skip the row itself, since both loops refer to
            // elements of the same array.
            if (&other == &c) continue;
            for (const char* name : other.disabled) {
                // A command listed under both rights is properly disabled here and must not be
                // expected to be enabled. The names are compared as text, because equal string
                // literals need not share an address.
                const bool shared =
                    std::find_if(c.disabled.begin(), c.disabled.end(), [&](const char* n) {
                        return QLatin1String(n) == QLatin1String(name);
                    }) != c.disabled.end();
                if (shared) continue;
                EXPECT_TRUE(window->commandEnabled(QString::fromLatin1(name))) << name;
            }
        }
        // Active for the copy row and idle for the others: a missing print right, for example,
        // must not start the guard.
        EXPECT_EQ(window->ClipboardTimer().active(),
                  std::string(c.right) == "IsCopyToClipboardAllowed");
        // The window still shows the version.
        window->Activate();
        // Missing rights take away commands, not the display: the first page still has to come up
        // after activation.
        EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    }
}

// A right the version cannot tell as the window loads is no right: the window says so once,
// and takes its commands away as for a missing right, without passing over the rights read
// after it (print stays denied after an e-mail right that could not be read).
TEST_F(ReportWindowTest, EachRightThatCannotBeReadIsReportedAndCountsAsMissing)
{
    for (const RightCase& c : kRightCases) {
        SCOPED_TRACE(c.right);
        const auto version = com::makeObject<FakeVersion>(3);
        version->overlay = u"/tmp/overlay.tif";
        // Unread differs from denied: the version gives no answer for this right, and the window
        // must then treat it as missing and report it.
        version->unread = {c.right};
        const bool printUnread = std::string(c.right) == "IsPrintAllowed";
        // Print is denied besides the unread right, to show that loading carries on with the
        // remaining rights after a failed read. In the print row the right is already the unread
        // one, so it is not denied as well.
        if (!printUnread) version->denied.insert("IsPrintAllowed");
        // Message boxes pile up over the rounds of this one test, so each round counts from where
        // the last one ended.
        const std::size_t before = boxes_->boxes().size();
        // The answer has to be ready before the window opens, because the message comes up while
        // it loads.
        boxes_->answer(ui::vbOK);
        frmReportView* window = open(version.get());
        // Exactly one more box means the failed read was reported once. The check is fatal because
        // the next line reads the last box.
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            QStringLiteral("Your rights on this report version could not be read.")))
            << boxes_->boxes().back().text.toStdString();
        for (const char* name : c.disabled)
            EXPECT_FALSE(window->commandEnabled(QString::fromLatin1(name))) << name;
        for (const auto& [button, tip] : c.tips)
            EXPECT_EQ(tipOf(*window, QString::fromLatin1(button)), QString::fromLatin1(tip));
        // Holds in every row, since print is either denied or unread.
        EXPECT_FALSE(window->commandEnabled(QStringLiteral("mnuFilePrint")));
        // Guards against the opposite mistake, where one failed read would take all rights away:
        // e-mail was neither denied nor unread in these rows and must stay enabled.
        if (!printUnread && std::string(c.right) != "IsEmailAllowed") {
            EXPECT_TRUE(window->commandEnabled(QStringLiteral("Standard.Email")));
        }
    }
}

// What the version cannot tell as the window loads is no answer either way: the window says
// so, and copying stays off with the guard running; the PDF button stays as it was.
TEST_F(ReportWindowTest, WhatTheVersionCannotTellAtLoadIsReported)
{
    // The copying flag settles two expectations at once: the copy command is enabled exactly when
    // the clipboard guard is idle. An unread copy right gives false, so the guard runs; an unread
    // PDF answer leaves copying alone, so it does not.
    const struct {
        const char* unread;
        const char* reported;
        bool copying;
    } cases[] = {
        {"IsCopyToClipboardAllowed", "Your rights on this report version could not be read.",
         false},
        {"ReportIsPDF", "Whether this report version is a PDF document could not be read.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unread);
        const auto version = com::makeObject<FakeVersion>(3);
        version->unread = {c.unread};
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        frmReportView* window = open(version.get());
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QString::fromLatin1(c.reported)))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_EQ(window->commandEnabled(QStringLiteral("mnuEditCopy")), c.copying);
        EXPECT_EQ(window->ClipboardTimer().active(), !c.copying);
    }
}

TEST_F(ReportWindowTest, EveryRightMissingStillShowsTheVersion)
{
    const auto version = com::makeObject<FakeVersion>(2);
    // Denies the whole list of rights together, which the row-by-row tests cannot cover: the
    // window must still load and show a page with nothing granted.
    for (const char* right : kRights)
        version->denied.insert(right);
    frmReportView* window = open(version.get());
    for (const char* key : {"Email", "Print", "RunExport", "Annotation"}) {
        EXPECT_TRUE(window->tbStandardToolbar().button(key).toolTip().endsWith(" Disabled")) << key;
        EXPECT_FALSE(window->tbStandardToolbar().button(key).enabled()) << key;
    }
    window->Activate();
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
}

TEST_F(ReportWindowTest, ViewModeHidesTheDefinitionCommandsAndShowsTheExportOnes)
{
    const auto version = com::makeObject<FakeVersion>(3);
    // Opening with a version and no profile is what puts the window in view mode.
    frmReportView* window = open(version.get());
    for (const char* hidden :
         {"mnuViewReportFields", "mnuViewIndexFields", "mnuFileSave", "mnuFileSaveAs",
          "mnuFileBar2", "mnuDefinition", "mnuViewDefinitionToolbar"})
        EXPECT_FALSE(window->menu(hidden).visible()) << hidden;
    EXPECT_FALSE(window->menu("mnuViewReportFields").checked());
    EXPECT_FALSE(window->menu("mnuViewIndexFields").checked());
    // The window is never shown here, so isVisible would be false for every toolbar. isVisibleTo
    // tells whether the toolbar would appear once its window did.
    EXPECT_FALSE(window->tbDefinitionToolbar().isVisibleTo(window));
    EXPECT_TRUE(window->menu("mnuExport").visible());
    EXPECT_TRUE(window->tbExportToolbar().isVisibleTo(window));
    EXPECT_EQ(window->state().ExportTemplateName, "None");
    EXPECT_EQ(window->cbExportMode().currentText(), "Entire Page");
    EXPECT_FALSE(window->commandEnabled("cbExportFields"));
    EXPECT_FALSE(window->commandEnabled("Export.SaveExportTemplate"));
    // Loading over a version leaves activation outstanding, even though the first page is already
    // on display.
    EXPECT_FALSE(window->state().Activated);
    // The first page is shown while loading, through the index mode list.
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    EXPECT_EQ(window->windowTitle(), "PAYROLL:12");
}

TEST_F(ReportWindowTest, DefinitionModeOverASampleAppliesTheSampleRightsAndHidesExport)
{
    const auto version = com::makeObject<FakeVersion>(3);
    version->denied.insert("IsPrintAllowed");
    const auto profile = com::makeObject<FakeProfile>(u"PAYROLL");
    // A version and a profile together open definition mode, with the version as the sample. Its
    // rights still apply, so the print right denied above must disable the button.
    frmReportView* window = open(version.get(), profile.get());
    EXPECT_TRUE(window->menu("mnuDefinition").visible());
    EXPECT_TRUE(window->menu("mnuFileSave").visible());
    for (const char* hidden :
         {"mnuEditAnnotation", "mnuEditGotoAnnotation", "mnuEditBrowse", "mnuEditIndexFilter",
          "mnuExport", "mnuViewAnnotations", "mnuViewBrowseToolbar", "mnuViewExportToolbar"})
        EXPECT_FALSE(window->menu(hidden).visible()) << hidden;
    EXPECT_FALSE(window->tbExportToolbar().isVisibleTo(window));
    EXPECT_FALSE(window->tbFindToolbar().isVisibleTo(window));
    EXPECT_TRUE(window->tbDefinitionToolbar().isVisibleTo(window));
    EXPECT_FALSE(window->tbStandardToolbar().button("RunExport").visible());
    EXPECT_FALSE(window->commandEnabled("Standard.Print"));
    EXPECT_EQ(window->state().ProfileName, "PAYROLL");
    EXPECT_TRUE(window->QvLens1().definitionMode());
    EXPECT_FALSE(window->state().Activated);
    window->Activate();
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    // Page 1 of 3 has nothing before it and two pages after it, so only the forward button is
    // available.
    EXPECT_FALSE(window->commandEnabled("Standard.First"));
    EXPECT_TRUE(window->commandEnabled("Standard.Next"));
}

TEST_F(ReportWindowTest, DefinitionModeWithoutAVersionDisablesEveryVersionCommand)
{
    const auto profile = com::makeObject<FakeProfile>(u"UNDEF");
    // The overlay belongs to the profile here, as there is no version to supply one; it is what
    // enables mnuViewOverlay below.
    profile->overlay = u"/tmp/form.tif";
    frmReportView* window = open(nullptr, profile.get());
    // With no version to show, the window counts as activated as soon as it has loaded, unlike the
    // sample case, where this is still false.
    EXPECT_TRUE(window->state().Activated);
    for (const char* key : {"Email", "Print", "RunExport", "Annotation", "Find", "Font",
                            "FitToPage", "First", "Previous", "Next", "Last", "PDF Document"})
        EXPECT_FALSE(window->commandEnabled(QStringLiteral("Standard.") + key)) << key;
    for (const char* item :
         {"btnGoTo", "mnuFilePrint", "mnuFilePrintSetup", "mnuEditGotoFirst", "mnuEditGotoPrev",
          "mnuEditGotoPage", "mnuEditGotoNext", "mnuEditGotoLast", "mnuEditFind", "mnuEditFindNext",
          "mnuEditFindPrevious", "mnuViewFont", "mnuViewFitToPage"})
        EXPECT_FALSE(window->commandEnabled(item)) << item;
    // UNDEF keeps the archive and overlay items only; the overlay item comes back enabled
    // because the profile has one, unchecked, and resizing stays off.
    EXPECT_FALSE(window->menu("mnuDefReportID").visible());
    EXPECT_FALSE(window->definitionButton("btnIndexes").isVisibleTo(window));
    EXPECT_TRUE(window->definitionButton("btnArchive").isVisibleTo(window));
    EXPECT_TRUE(window->menu("mnuDefArchive").visible());
    EXPECT_TRUE(window->commandEnabled("mnuViewOverlay"));
    EXPECT_FALSE(window->menu("mnuViewOverlay").checked());
    EXPECT_FALSE(window->commandEnabled("mnuDefResizeForm"));
    EXPECT_FALSE(window->commandEnabled("mnuViewReportFields"));
    // The first activation changes nothing.
    window->Activate();
    // Page 0 means that no page is on display, so activation has not tried to show one.
    EXPECT_EQ(window->QvLens1().pageNumber(), 0);
}

TEST_F(ReportWindowTest, StoredSettingsSetTheChecksSizeAndState)
{
    struct Case {
        const char* stored; // "ViewStandardToolbar", or nullptr for none
        bool shown;
    };
    // Only a value numerically equal to 1 shows the toolbar: "1.0" does, while "2" and "abc" hide
    // it. The absent case must come first, because a value stored in one round stays for the next
    // and nothing here removes it.
    for (const Case c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{"2", false},
                         Case{"abc", false}, Case{"1.0", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) setting("ViewStandardToolbar", c.stored);
        const auto version = com::makeObject<FakeVersion>(3);
        frmReportView* window = open(version.get());
        EXPECT_EQ(window->menu("mnuViewToolbar").checked(), c.shown);
        EXPECT_EQ(window->tbStandardToolbar().isVisibleTo(window), c.shown);
    }
    setting("ViewerWidth", "9000");
    setting("ViewerHeight", "4500");
    setting("ViewerWindowState", "0");
    setting("ViewStatusbar", "0");
    setting("ViewBrowseToolbar", "0");
    setting("ViewAnnotations", "0");
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    // The stored sizes are in twips, so the expectation converts them to pixels, with separate
    // functions for width and height.
    EXPECT_EQ(window->width(), ui::designTwipsToPixelsX(9000));
    EXPECT_EQ(window->height(), ui::designTwipsToPixelsY(4500));
    EXPECT_EQ(window->windowStateCode(), kStateNormal);
    EXPECT_FALSE(window->sbStatusBar().isVisibleTo(window));
    EXPECT_FALSE(window->tbFindToolbar().isVisibleTo(window));
    EXPECT_FALSE(window->menu("mnuViewAnnotations").checked());
    // Nothing was stored for this item, so it shows the default, which is checked.
    EXPECT_TRUE(window->menu("mnuViewExportFields").checked());

    // No stored state opens the window maximised.
    setting("ViewerWindowState", "2");
    EXPECT_EQ(open(version.get())->windowStateCode(), kStateMaximized);
}

TEST_F(ReportWindowTest, TheIndexModeListHoldsThePageModeAndTheVersionsIndexes)
{
    const auto plain = com::makeObject<FakeVersion>(3);
    frmReportView* none = open(plain.get());
    // The one entry is the page mode, which is there even when the version has no index.
    EXPECT_EQ(none->cbIndexMode().count(), 1);
    EXPECT_EQ(none->cbIndexMode().currentText(), "Page Number");
    for (const char* name :
         {"cbIndexMode", "Standard.Index Filters", "mnuEditBrowse", "mnuEditIndexFilter"})
        EXPECT_FALSE(none->commandEnabled(name)) << name;

    const auto indexed = com::makeObject<FakeVersion>(3);
    // ACCOUNT appears twice under different numbers but is listed once: the page mode, ACCOUNT and
    // NAME make the three entries expected below.
    indexed->indexes = {{u"ACCOUNT", 1}, {u"NAME", 2}, {u"ACCOUNT", 3}};
    frmReportView* window = open(indexed.get());
    ASSERT_EQ(window->cbIndexMode().count(), 3);
    EXPECT_EQ(window->cbIndexMode().itemText(1), "ACCOUNT");
    EXPECT_EQ(window->cbIndexMode().itemText(2), "NAME");
    EXPECT_TRUE(window->commandEnabled("cbIndexMode"));
    EXPECT_TRUE(window->commandEnabled("mnuEditIndexFilter"));
    EXPECT_FALSE(window->commandEnabled("mnuEditBrowse"));

    // An index number the version has selects that index; one it lacks selects nothing.
    const auto byNumber = com::makeObject<FakeVersion>(3);
    byNumber->indexes = {{u"ACCOUNT", 1}, {u"NAME", 2}};
    // Index 2 is NAME. The other tests leave the index number at its default of 0, which asks for
    // no index and opens in page mode.
    frmReportView* chosen = open(byNumber.get(), nullptr, 2);
    EXPECT_EQ(chosen->cbIndexMode().currentText(), "NAME");
    EXPECT_TRUE(chosen->state().InIndexMode);
    EXPECT_EQ(chosen->btnGoTo().text(), "List");
    frmReportView* missing = open(byNumber.get(), nullptr, 7);
    // QComboBox uses -1 for no selection, so an unknown number does not fall back to the page
    // mode.
    EXPECT_EQ(missing->cbIndexMode().currentIndex(), -1);
}

TEST_F(ReportWindowTest, PdfDocumentFollowsTheVersionsFormAndAMissingReaderIsReported)
{
    const auto text = com::makeObject<FakeVersion>(3);
    EXPECT_FALSE(open(text.get())->commandEnabled("Standard.PDF Document"));
    const auto pdf = com::makeObject<FakeVersion>(3);
    pdf->pdf = true;
    EXPECT_TRUE(open(pdf.get())->commandEnabled("Standard.PDF Document"));

    win::RegKey machine;
    ASSERT_EQ(machine.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32"),
              win::ERROR_SUCCESS);
    // The reader's path must be in the registry before the next window opens, because the check is
    // made during loading.
    ASSERT_EQ(machine.setString("PdfViewer", "/nonexistent/reader"), win::ERROR_SUCCESS);
    boxes_->answer(ui::vbOK);
    // This version is not a PDF, which shows that a missing reader is reported whatever the
    // version's form.
    open(text.get());
    // The count covers the whole test, so it also shows that the two earlier windows reported
    // nothing.
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Can't find program '/nonexistent/reader'\r\n\r\nWon't be able to view pdf files");
}

TEST_F(ReportWindowTest, AWindowWithoutAServerUnloadsItself)
{
    // Created directly because open() always sets a server and expects the caption to succeed. It
    // must be on the heap, since the window deletes itself.
    auto* window = new frmReportView;
    QPointer<frmReportView> alive(window);
    EXPECT_FALSE(window->setCaption("PAYROLL:12"));
    EXPECT_TRUE(window->unloaded());
    // No event loop runs in the test, so the pending deletion has to be carried out by hand before
    // the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ReportWindowTest, ARequestsSizeIsKeptIn32BitsWithoutTurningNegative)
{
    struct Case {
        std::int64_t size;
        std::int32_t kept;
    };
    // Sizes above 2147483647 are held at that limit. Plain truncation to 32 bits would turn
    // 2147483648 into -2147483648, 4294967295 into -1 and 8589934592 into 0, so the cases cover
    // both negative results and a false zero.
    for (const Case& c : {Case{0, 0}, Case{200000, 200000}, Case{2147483647, 2147483647},
                          Case{2147483648, 2147483647}, Case{3221225472, 2147483647},
                          Case{4294967295, 2147483647}, Case{8589934592, 2147483647}}) {
        SCOPED_TRACE(c.size);
        // A local window will do, because setRequest only hands over the inputs and nothing here
        // loads the window.
        frmReportView window;
        window.setRequest({.versionSize = c.size});
        EXPECT_EQ(window.VersionSize(), c.kept);
    }
}

TEST_F(ReportWindowTest, ARequestGivesTheWindowItsServerAndPage)
{
    frmReportView window;
    window.setRequest({.server = server_, .pageNumber = 3});
    EXPECT_EQ(window.Server(), server_);
    EXPECT_EQ(window.PageNo(), 3);
    // The second request names no page and must replace the 3 from the first one, rather than
    // leave it in force.
    window.setRequest({.server = server_});
    EXPECT_EQ(window.PageNo(), -1) << "no page: the first";
}

} // namespace
} // namespace desk::test
