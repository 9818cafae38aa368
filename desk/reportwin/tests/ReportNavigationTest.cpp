// The first activation, page navigation with its marks, the page events and the keys.
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportFinding.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <utility>

namespace desk::test {
namespace {

// Enabled states of First, Previous, Next and Last, as "FPNL" with "-" for disabled.
std::string buttons(frmReportView& window)
{
    std::string state;
    for (const char* key : {"First", "Previous", "Next", "Last"})
        state += window.commandEnabled(QStringLiteral("Standard.") + key) ? key[0] : '-';
    return state;
}

TEST_F(ReportWindowTest, FirstActivationShowsTheRequestedPageWithItsButtons)
{
    struct Case {
        int pages;
        std::int32_t pageNo;
        std::int32_t shown;
        const char* buttons;
    };
    for (const Case c : {Case{10, -1, 1, "--NL"}, Case{10, 1, 1, "--NL"}, Case{1, 1, 1, "----"},
                         Case{10, 10, 10, "FP--"}, Case{10, 5, 5, "FPNL"}}) {
        SCOPED_TRACE(c.pageNo);
        const auto version = com::makeObject<FakeVersion>(c.pages);
        frmReportView* window = open(version.get(), nullptr, 0, c.pageNo);
        window->Activate();
        EXPECT_TRUE(window->state().Activated);
        EXPECT_EQ(window->QvLens1().pageNumber(), c.shown);
        EXPECT_EQ(buttons(*window), c.buttons);
    }
    // The last page records the end mark.
    const auto version = com::makeObject<FakeVersion>(10);
    frmReportView* window = open(version.get(), nullptr, 0, 10);
    window->Activate();
    EXPECT_EQ(window->state().LastPageMark, window->QvLens1().indexIdNumber());
    EXPECT_NE(window->state().LastPageMark, 0);
}

TEST_F(ReportWindowTest, LaterActivationsOnlyLookForNotes)
{
    const auto version = com::makeObject<FakeVersion>(10);
    version->firstNotedPage = 4;
    frmReportView* window = open(version.get(), nullptr, 0, 3);
    EXPECT_FALSE(window->sbStatusBar().panel("AnnotList").visible());
    window->Activate();
    EXPECT_TRUE(window->sbStatusBar().panel("AnnotList").visible());
    window->mnuEditGotoNext_Click();
    const auto pagesAsked = version->log.size();
    window->Activate();
    window->Activate();
    EXPECT_EQ(version->annotationChecks, 3);
    EXPECT_EQ(version->log.size(), pagesAsked) << "no page is fetched again";
    EXPECT_EQ(window->QvLens1().pageNumber(), 4);

    const auto quiet = com::makeObject<FakeVersion>(2);
    frmReportView* other = open(quiet.get());
    other->Activate();
    EXPECT_FALSE(other->sbStatusBar().panel("AnnotList").visible());
}

// A check for noted pages that failed is reported once, not at every activation its box hands
// back; the next activation asks again, and once a check succeeds the panel shows. A later
// run of failures is reported again, once.
TEST_F(ReportWindowTest, AFailedNoteCheckIsReportedOnceAndAskedAgainAtTheNextActivation)
{
    const auto version = com::makeObject<FakeVersion>(10);
    version->firstNotedPage = 4;
    version->annotationCheckFailures = 3;
    frmReportView* window = open(version.get(), nullptr, 0, 3);
    boxes_->answer(ui::vbOK);
    window->Activate();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    window->Activate();
    window->Activate();
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "reported once";
    EXPECT_FALSE(window->sbStatusBar().panel("AnnotList").visible());
    window->Activate();
    EXPECT_EQ(version->annotationChecks, 4);
    EXPECT_TRUE(window->sbStatusBar().panel("AnnotList").visible());
    version->annotationCheckFailures = 2;
    boxes_->answer(ui::vbOK);
    window->Activate();
    window->Activate();
    window->Activate();
    EXPECT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(version->annotationChecks, 7);
}

TEST_F(ReportWindowTest, AnIndexNumberTheVersionLacksIsReportedAndThePageModeStays)
{
    const auto version = com::makeObject<FakeVersion>(10);
    version->indexes = {{u"ACCOUNT", 1}};
    frmReportView* window = open(version.get(), nullptr, 5, 3);
    boxes_->answer(ui::vbOK);
    window->Activate();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error opening Index");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_FALSE(window->state().InIndexMode);
    EXPECT_EQ(window->QvLens1().pageNumber(), 3);
}

TEST_F(ReportWindowTest, AnIndexNumberWithoutCriteriaOpensThatIndex)
{
    const auto version = com::makeObject<FakeVersion>(10);
    version->indexes = {{u"ACCOUNT", 1}, {u"NAME", 2}};
    frmReportView* window = open(version.get(), nullptr, 2);
    window->Activate();
    EXPECT_TRUE(window->state().InIndexMode);
    EXPECT_EQ(window->state().CurrentIndexMode, "NAME");
    EXPECT_NE(std::find(version->log.begin(), version->log.end(), "OpenIndex 2"),
              version->log.end());
    EXPECT_EQ(objectIn(window->state().IndexCriteria), nullptr);
}

TEST_F(ReportWindowTest, APdfVersionIsMarkedAtTheFirstActivationInViewModeOnly)
{
    const auto version = com::makeObject<FakeVersion>(2);
    version->pdf = true; // with no file: the server refused it, which is reported
    frmReportView* view = open(version.get());
    boxes_->answer(ui::vbOK);
    view->Activate();
    EXPECT_TRUE(view->state().IsPdfVersion);
    const auto profile = com::makeObject<FakeProfile>(u"PAYROLL");
    frmReportView* definition = open(version.get(), profile.get());
    definition->Activate();
    EXPECT_FALSE(definition->state().IsPdfVersion);
}

TEST_F(ReportWindowTest, ANextStepThatDoesNotMoveMarksTheEnd)
{
    // A one-page version opened at its first page.
    const auto version = com::makeObject<FakeVersion>(1);
    frmReportView* window = open(version.get());
    window->Activate();
    // Its one page has no step either way.
    EXPECT_EQ(buttons(*window), "----");
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(buttons(*window), "----");
    EXPECT_EQ(window->state().LastPageMark, window->QvLens1().indexIdNumber());
    EXPECT_EQ(window->sbStatusBar().panel("Page").text(), "Page 1 of 1 ");
}

// Among report pages the buttons follow the page, marks or none: Prev onto page 1 disables
// First and Previous though First was never used.
TEST_F(ReportWindowTest, PrevFromAnInnerPageOntoTheFirstDisablesFirstWithoutAMark)
{
    const auto version = com::makeObject<FakeVersion>(10);
    frmReportView* window = open(version.get(), nullptr, 0, 5);
    window->Activate();
    // Loading showed page 1 through the page mode, so the start mark is that of page 1;
    // a window whose first page was never shown would not have one. Clear it as such a
    // window has it.
    window->state().FirstPageMark = 0;
    for (int i = 0; i < 4; ++i)
        window->mnuEditGotoPrev_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    EXPECT_EQ(buttons(*window), "--NL");
    window->mnuEditGotoFirst_Click();
    EXPECT_EQ(buttons(*window), "--NL");
    EXPECT_EQ(window->state().FirstPageMark, window->QvLens1().indexIdNumber());
    window->mnuEditGotoNext_Click();
    window->mnuEditGotoPrev_Click();
    EXPECT_EQ(buttons(*window), "--NL");
}

TEST_F(ReportWindowTest, ARecordedEndMarkDisablesNextOnTheLastPageAtOnce)
{
    const auto version = com::makeObject<FakeVersion>(5);
    frmReportView* window = open(version.get());
    window->Activate();
    // Without a mark: reaching the last page disables Next and Last at once, and a press
    // that does not move keeps them so.
    for (int i = 0; i < 4; ++i)
        window->mnuEditGotoNext_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 5);
    EXPECT_EQ(buttons(*window), "FP--");
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(buttons(*window), "FP--");
    // With the mark recorded by Last: the step onto the last page disables them.
    window->mnuEditGotoLast_Click();
    window->mnuEditGotoPrev_Click();
    window->mnuEditGotoNext_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 5);
    EXPECT_EQ(buttons(*window), "FP--");
    EXPECT_EQ(window->sbStatusBar().panel("Page").text(), "Page 5 of 5 ");
}

// The buttons match the page however it was reached: a search hit on the last page, and
// the report page shown again when index mode is left.
TEST_F(ReportWindowTest, TheStepButtonsMatchThePageAfterASearchHitAndAfterIndexMode)
{
    const auto version = com::makeObject<FakeVersion>(10);
    version->indexes = {{u"ACCOUNT", 1}};
    version->indexFields[1] = {{u"ACCOUNT", 1, 6}};
    version->pageText[10] = "LAST PAGE NEEDLE\r\n";
    frmReportView* window = open(version.get());
    window->Activate();
    EXPECT_EQ(buttons(*window), "--NL");
    window->edtFindText().setText(QStringLiteral("NEEDLE"));
    window->finding().FindNext();
    ASSERT_EQ(window->QvLens1().pageNumber(), 10);
    EXPECT_EQ(buttons(*window), "FP--");

    (void)window->QvLens1().goToPage(3);
    EXPECT_EQ(buttons(*window), "FPNL");
    // Index mode shows its first entry with its own buttons; left again, the report page
    // shown has the buttons of its place among the pages.
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("ACCOUNT")));
    window->cbIndexMode_Click();
    ASSERT_TRUE(window->state().InIndexMode);
    EXPECT_EQ(buttons(*window), "--NL");
    modes.setCurrentIndex(modes.findText(QStringLiteral("Page Number")));
    window->cbIndexMode_Click();
    ASSERT_FALSE(window->state().InIndexMode);
    ASSERT_EQ(window->QvLens1().pageNumber(), 3);
    EXPECT_EQ(buttons(*window), "FPNL");
}

TEST_F(ReportWindowTest, ToolbarButtonsAndKeysRunTheSteps)
{
    const auto version = com::makeObject<FakeVersion>(6);
    frmReportView* window = open(version.get());
    window->Activate();
    window->tbStandardToolbar_ButtonClick("Last");
    EXPECT_EQ(window->QvLens1().pageNumber(), 6);
    window->tbStandardToolbar_ButtonClick("Previous");
    EXPECT_EQ(window->QvLens1().pageNumber(), 5);
    window->tbStandardToolbar_ButtonClick("First");
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    window->tbStandardToolbar_ButtonClick("Next");
    EXPECT_EQ(window->QvLens1().pageNumber(), 2);

    struct Key {
        ui::KeyCode key;
        ui::ShiftState shift;
        std::int32_t page;
    };
    for (const Key k :
         {Key{ui::vbKeyPageDown, 0, 3}, Key{ui::vbKeyPageDown, ui::vbCtrlMask, 6},
          Key{ui::vbKeyPageUp, 0, 5}, Key{ui::vbKeyPageUp, ui::vbCtrlMask | ui::vbShiftMask, 1}}) {
        ui::KeyCode code = k.key;
        window->KeyDown(code, k.shift);
        EXPECT_EQ(window->QvLens1().pageNumber(), k.page);
        EXPECT_EQ(code, k.key) << "the focused control gets the key as well";
    }
}

// The Edit menu shows the keys that page through the report beside its Go To commands; they
// stay the viewer's keys, which a shortcut of the window's would take from every control.
TEST_F(ReportWindowTest, TheEditMenuShowsThePagingKeys)
{
    const auto version = com::makeObject<FakeVersion>(10);
    frmReportView* window = open(version.get(), nullptr, 0, 5);
    for (const auto& [item, key] :
         {std::pair{"mnuEditGotoFirst", "Ctrl+PgUp"}, std::pair{"mnuEditGotoPrev", "PgUp"},
          std::pair{"mnuEditGotoNext", "PgDown"}, std::pair{"mnuEditGotoLast", "Ctrl+PgDown"}}) {
        const QAction* action = window->menu(QString::fromLatin1(item)).action();
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(key)) << item;
        EXPECT_EQ(action->shortcutContext(), Qt::WidgetShortcut) << item;
    }
}

// A step the version refused left its walk where it stood, and the next step goes from there;
// one that got no answer may have moved it (here to page 7), and the next step puts it back on
// the page shown before it steps. Either way the step after goes from the page shown.
TEST_F(ReportWindowTest, AStepWithoutAnAnswerIsNotTakenFromWhereTheWalkMayStand)
{
    const struct {
        const char* what;
        bool answered;
        std::vector<std::string> moves; // of the two steps once the version answers again
    } cases[] = {
        {"refused", true, {"GetNextpage", "GetNextpage"}},
        {"not answered", false, {"GetPage 3", "GetNextpage", "GetNextpage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto version = com::makeObject<FakeVersion>(10);
        frmReportView* window = open(version.get(), nullptr, 0, 3);
        window->Activate();
        (c.answered ? version->nextPageRefused : version->nextPageFails) = true;
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        window->mnuEditGotoNext_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  c.answered ? "Unable to go to page 4: the server refused it."
                             : "Unable to go to page 4: the server did not send it.");
        EXPECT_EQ(window->navigation().walkPage(),
                  c.answered ? std::optional<std::int32_t>(3) : std::nullopt);

        version->nextPageRefused = version->nextPageFails = false;
        if (!c.answered) version->current = 7;
        const std::size_t sent = version->log.size();
        window->mnuEditGotoNext_Click();
        EXPECT_EQ(window->QvLens1().pageNumber(), 4);
        window->mnuEditGotoNext_Click();
        EXPECT_EQ(window->QvLens1().pageNumber(), 5);
        EXPECT_EQ(window->navigation().walkPage(), 5);
        EXPECT_EQ(std::vector<std::string>(version->log.begin() + std::ptrdiff_t(sent),
                                           version->log.end()),
                  c.moves);
        EXPECT_EQ(boxes_->boxes().size(), before + 1);
    }
}

TEST_F(ReportWindowTest, CursorMovesShowInTheStatusBar)
{
    const auto version = com::makeObject<FakeVersion>(2);
    frmReportView* window = open(version.get());
    window->QvLens1_CursorMoved(12, 7);
    EXPECT_EQ(window->sbStatusBar().panel("RowColumn").text(), "Row 12 Column 7");
}

TEST_F(ReportWindowTest, CopyWithoutASelectionSaysSoAndAForbiddenCopyIsIgnored)
{
    const auto version = com::makeObject<FakeVersion>(2);
    frmReportView* window = open(version.get());
    window->Activate();
    boxes_->answer(ui::vbOK);
    ui::KeyCode c = ui::vbKeyA + 2;
    window->KeyDown(c, ui::vbCtrlMask);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "GetSelectedText Failed!");

    const auto locked = com::makeObject<FakeVersion>(2);
    locked->denied.insert("IsCopyToClipboardAllowed");
    frmReportView* forbidden = open(locked.get());
    forbidden->Activate();
    ui::KeyCode insert = ui::vbKeyInsert;
    forbidden->KeyDown(insert, ui::vbCtrlMask);
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "nothing is even tried";
}

} // namespace
} // namespace desk::test
