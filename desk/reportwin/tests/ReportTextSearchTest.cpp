// Finding text: the Text Search dialog and its options, the quick find, Find Next and Find
// Previous, and what a search does to the index mode.
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportFinding.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmTextSearch.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Drives text search in a report window over a fake ten-page version, then the dialog's logic and
// controls by themselves. The window tests set the find box or queue a dialog answer, run a find
// command, and check the page shown, the remembered options and the fake's call log, which holds
// the direction and page range asked for. Answers for dialogs and message boxes are queued before
// the command that opens them. The later tests need no report window: they feed typed column
// values to the logic and the dialog and check which are taken, which are refused, and that a
// refusal changes nothing.
class TextSearchTest : public ReportWindowTest {
protected:
    TextSearchTest()
    {
        version_->indexes = {{u"ACCOUNT", 1}};
        // The key 1 is the number given to ACCOUNT in the index list above, which ties the field
        // to its index.
        version_->indexFields[1] = {{u"ACCOUNT", 1, 6}};
        // Selections are read from lines that end in CR LF.
        version_->pageText[1] = "PAGE 1 LINE 1\r\nPAGE 1 LINE 2\r\nPAGE 1 LINE 3\r\n";
        // Tests searching for NEEDLE count on this page: a search down from page 2 lands here,
        // while one up from page 5 finds nothing.
        version_->pageText[7] = "PAGE 7 LINE 1\r\nTOTAL NEEDLE 12\r\n";
        window_ = open(version_.get());
        window_->Activate();
    }
    ReportFinding& finding() { return window_->finding(); }
    // The dialog's answer: its controls as the test finds them, then Find or Cancel.
    void answerDialog(const std::function<void(frmTextSearch&)>& work)
    {
        // The queued answer runs when the dialog is shown, so this must be called before the find
        // command. The cast is to a reference, so any other dialog throws instead of passing
        // unnoticed. The result is read after the work, which therefore has to press Find or
        // Cancel itself.
        dialogs_->respond([work](QDialog& shown) {
            auto& search = dynamic_cast<frmTextSearch&>(shown);
            work(search);
            return shown.result();
        });
    }
    std::string lastSearch() const
    {
        // Walks the log from its newest entry, since a find may be followed by page calls. rfind
        // with position 0 matches only at the start of the entry. With no search logged the result
        // is empty, which fails a comparison with an expected call.
        for (auto it = version_->log.rbegin(); it != version_->log.rend(); ++it)
            if (it->rfind("TextSearch", 0) == 0) return *it;
        return {};
    }

    // Held by the fixture so that a test can read the log and switch failures on after the window
    // is open. Its ten pages are the upper bound in logged ranges such as 3-10.
    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(10);
    frmReportView* window_ = nullptr;
};

TEST_F(TextSearchTest, TheSelectionPrefillsTextColumnAndLengthAndCancelKeepsTheText)
{
    window_->edtFindText().setText(QStringLiteral("LINE 3"));
    finding().QuickFind();
    ASSERT_TRUE(boxes_->boxes().empty());
    // Makes the find box differ from the selection, to show that the dialog takes its text from
    // the selection.
    window_->edtFindText().setText(QStringLiteral("something else"));
    answerDialog([](frmTextSearch& search) {
        EXPECT_EQ(search.edtSearchText().text(), "LINE 3");
        EXPECT_EQ(search.edtStartColumn().text(), "8");
        EXPECT_EQ(search.edtColumnLength().text(), "6");
        // The last search was not a column search.
        EXPECT_FALSE(search.chkColumnSearch().isChecked());
        EXPECT_FALSE(search.edtStartColumn().isEnabled());
        EXPECT_TRUE(search.optForward().isChecked());
        search.btnCancel_Click();
    });
    finding().Find();
    // Cancel still carries the dialog's text back to the find box, replacing "something else", but
    // no option is taken over.
    EXPECT_EQ(window_->edtFindText().text(), "LINE 3");
    EXPECT_FALSE(window_->state().FindColumnSearch);
}

TEST_F(TextSearchTest, ADialogSearchLeavesIndexModeAndRemembersItsOptions)
{
    QComboBox& modes = window_->cbIndexMode();
    // Entry 1 is ACCOUNT. The test calls the click handler itself, and that puts the window in
    // index mode.
    modes.setCurrentIndex(1);
    window_->cbIndexMode_Click();
    ASSERT_TRUE(window_->state().InIndexMode);
    answerDialog([](frmTextSearch& search) {
        search.edtSearchText().setText(QStringLiteral("NEEDLE"));
        search.chkMatchCase().setChecked(true);
        search.chkColumnSearch().setChecked(true);
        search.edtStartColumn().setText(QStringLiteral("1"));
        search.edtColumnLength().setText(QStringLiteral("0"));
        search.btnFind_Click();
    });
    finding().Find();
    const ReportViewState& state = window_->state();
    EXPECT_EQ(state.CurrentIndexMode, "Page Number");
    EXPECT_FALSE(state.InIndexMode);
    EXPECT_EQ(window_->edtFindText().text(), "NEEDLE");
    EXPECT_TRUE(state.FindMatchCase);
    EXPECT_TRUE(state.FindColumnSearch);
    EXPECT_EQ(state.FindStartColumn, 1);
    EXPECT_EQ(state.FindColumnLength, 0) << "a length typed as 0 is passed on";
    EXPECT_EQ(window_->QvLens1().pageNumber(), 7);
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(TextSearchTest, FindNextAndPreviousKeepTheirDirectionsAndTheMode)
{
    answerDialog([](frmTextSearch& search) {
        search.edtSearchText().setText(QStringLiteral("LINE"));
        search.optBackward().setChecked(true);
        search.btnFind_Click();
    });
    window_->mnuEditGotoLast_Click();
    finding().Find();
    EXPECT_TRUE(window_->state().FindBackward);

    QComboBox& modes = window_->cbIndexMode();
    modes.setCurrentIndex(1);
    window_->cbIndexMode_Click();
    window_->edtFindText().setText(QStringLiteral("NEEDLE"));
    window_->QvLens1().goToPage(2);
    // The dialog search left FindBackward set, yet Find Next goes down. It starts on the page
    // after the one shown, so from page 2 the range is 3-10.
    finding().FindNext();
    EXPECT_EQ(lastSearch(), "TextSearch NEEDLE down 3-10");
    EXPECT_EQ(window_->QvLens1().pageNumber(), 7);
    window_->QvLens1().goToPage(5);
    boxes_->answer(ui::vbOK);
    // From page 5 the range is 4-1, which leaves out page 7, so the not-found box appears. Neither
    // command leaves index mode, unlike a search from the dialog.
    finding().FindPrevious();
    EXPECT_EQ(lastSearch(), "TextSearch NEEDLE up 4-1");
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Text not found.");
    EXPECT_EQ(window_->state().CurrentIndexMode, "ACCOUNT");
    EXPECT_TRUE(window_->state().InIndexMode);
}

// A search that got no answer may have left the version's walk on any page it passed: the
// next step puts the walk back on the page shown before it steps, whoever moved it.
TEST_F(TextSearchTest, ASearchWithoutAnAnswerLeavesTheNextStepToGoFromThePageShown)
{
    window_->mnuEditGotoNext_Click();
    ASSERT_EQ(window_->QvLens1().pageNumber(), 2);
    ASSERT_EQ(window_->navigation().walkPage(), 2);
    window_->edtFindText().setText(QStringLiteral("NEEDLE"));
    version_->textSearchFails = true;
    boxes_->answer(ui::vbOK);
    finding().FindNext();
    EXPECT_EQ(lastSearch(), "TextSearch NEEDLE down 3-10");
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    // The failed search clears the known walk position, while the viewer stays on page 2.
    EXPECT_EQ(window_->navigation().walkPage(), std::nullopt);
    EXPECT_EQ(window_->QvLens1().pageNumber(), 2);

    version_->textSearchFails = false;
    // Marks the end of the log so that only the calls made by the next step are compared.
    const std::size_t sent = version_->log.size();
    window_->mnuEditGotoNext_Click();
    EXPECT_EQ(window_->QvLens1().pageNumber(), 3);
    EXPECT_EQ(window_->navigation().walkPage(), 3);
    // GetPage 2 puts the walk back on the page shown, and only then does GetNextpage move to 3.
    // Without the first call the step would start from wherever the search stopped.
    EXPECT_EQ(
        std::vector<std::string>(version_->log.begin() + std::ptrdiff_t(sent), version_->log.end()),
        (std::vector<std::string>{"GetPage 2", "GetNextpage"}));
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}

TEST_F(TextSearchTest, AnEmptyFindBoxOpensTheDialog)
{
    // Runs all three commands through member pointers with the find box empty. Each must open the
    // dialog exactly once, so three are recorded.
    for (void (ReportFinding::*command)() :
         {&ReportFinding::FindNext, &ReportFinding::FindPrevious, &ReportFinding::QuickFind}) {
        answerDialog([](frmTextSearch& search) { search.btnCancel_Click(); });
        (finding().*command)();
    }
    EXPECT_EQ(dialogs_->shown().size(), 3u);
    EXPECT_EQ(dialogs_->shown()[0], "frmTextSearch");
}

TEST_F(TextSearchTest, AQuickFindResetsTheOptionsAndNeverWrapsAround)
{
    // Sets every option away from its default, so that the checks at the end show the quick find
    // clearing them.
    window_->state().FindBackward = window_->state().FindMatchCase = true;
    window_->state().FindColumnSearch = true;
    window_->state().FindStartColumn = 4;
    window_->QvLens1().goToPage(5);
    window_->edtFindText().setText(QStringLiteral("PAGE 2"));
    boxes_->answer(ui::vbOK);
    finding().QuickFind();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Text not found.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbInformation);
    EXPECT_EQ(window_->QvLens1().pageNumber(), 5);
    // Starting from page 5, only pages 6 to 10 are searched. Page 2 is never reached, and the
    // viewer stays where it was.
    EXPECT_EQ(lastSearch(), "TextSearch PAGE 2 down 6-10");
    const ReportViewState& state = window_->state();
    EXPECT_FALSE(state.FindBackward || state.FindMatchCase || state.FindColumnSearch);
    EXPECT_EQ(state.FindStartColumn, 0);
}

TEST(TextSearchLogicTest, TheDialogOpensAndReadsItsControlsAsTyped)
{
    frmTextSearchLogic logic;
    logic.setColumnSearch(true);
    logic.setColumnLength(5);
    // Zero and negative lengths are ignored by the setter, so the 5 set before is what Load shows.
    logic.setColumnLength(0);
    logic.setColumnLength(-2);
    TextSearchFields fields = logic.Load();
    EXPECT_FALSE(fields.columnSearch) << "no start column";
    EXPECT_EQ(fields.startColumn, "");
    EXPECT_EQ(fields.columnLength, "5");
    EXPECT_FALSE(logic.Ok());

    fields.columnSearch = true;
    // An empty box reads as 0 and blanks around a number are dropped, so " 12 " reads as 12. That
    // 12 is also the value the refusals below must leave in place.
    const std::pair<const char*, std::int32_t> taken[] = {{"", 0}, {" 12 ", 12}};
    for (const auto& [typed, read] : taken) {
        fields.startColumn = fields.columnLength = QString::fromLatin1(typed);
        EXPECT_FALSE(logic.Find(fields).has_value()) << typed;
        EXPECT_EQ(logic.StartColumn(), read) << typed;
        EXPECT_EQ(logic.ColumnLength(), read) << typed;
    }
    EXPECT_TRUE(logic.Ok());
    // Clears the Ok left by the accepted Find, so the checks in the loop show that a refused Find
    // does not set it.
    logic.Cancel();
    // A column that is no whole number is refused, never read as its first digits nor as 0
    // (which would search whole lines); what was set before stays.
    using Box = frmTextSearchLogic::ColumnBox;
    // The first value is one above the 32-bit signed maximum; 4294967296 is 2 to the power 32,
    // which would become 0 if cut to 32 bits. A decimal point gets a different message from
    // letters, and "2." is refused even with no digit after the point.
    const struct {
        const char* start;
        const char* length;
        Box box;
        const char* message;
    } refused[] = {
        {"2147483648", "5", Box::StartColumn,
         "Invalid Start Column\r\n\r\n\"2147483648\" is larger than any number taken "
         "(2147483647)."},
        {"3", "4294967296", Box::ColumnLength,
         "Invalid Column Length\r\n\r\n\"4294967296\" is larger than any number taken "
         "(2147483647)."},
        {"10.5", "5", Box::StartColumn,
         "Invalid Start Column\r\n\r\n\"10.5\" is not a whole "
         "number."},
        {"3", "2.", Box::ColumnLength,
         "Invalid Column Length\r\n\r\n\"2.\" is not a whole "
         "number."},
        {"12abc", "", Box::StartColumn,
         "Invalid Start Column\r\n\r\n\"12abc\" is not a "
         "number."},
    };
    for (const auto& r : refused) {
        fields.startColumn = QString::fromLatin1(r.start);
        fields.columnLength = QString::fromLatin1(r.length);
        const auto refusal = logic.Find(fields);
        ASSERT_TRUE(refusal) << r.start << ' ' << r.length;
        EXPECT_EQ(refusal->box, r.box) << r.start << ' ' << r.length;
        EXPECT_EQ(refusal->message, QString::fromLatin1(r.message));
        EXPECT_FALSE(logic.Ok());
        // Rows with a valid start of 3 and a bad length also leave 12 here, so both boxes must be
        // read before either value is stored.
        EXPECT_EQ(logic.StartColumn(), 12);
    }
    // Without Column Search the boxes are not used, and what they hold is no reason to refuse.
    fields.columnSearch = false;
    // The start box still holds "12abc" from the last row, and Find takes the fields all the same.
    EXPECT_FALSE(logic.Find(fields).has_value());
    EXPECT_TRUE(logic.Ok());
    logic.Cancel();
    EXPECT_FALSE(logic.Ok());
}

class TextSearchDialogTest : public DeskTest {};

TEST_F(TextSearchDialogTest, ColumnBoxesTakeDecimalKeysAndFollowColumnSearch)
{
    frmTextSearch dialog;
    // Load ticks Column Search only when a start column is set, so the 3 is needed for the boxes
    // to be enabled.
    dialog.logic().setStartColumn(3);
    dialog.logic().setColumnSearch(true);
    dialog.logic().setBackward(true);
    dialog.Load();
    EXPECT_TRUE(dialog.chkColumnSearch().isChecked());
    EXPECT_TRUE(dialog.edtColumnLength().isEnabled());
    EXPECT_TRUE(dialog.optBackward().isChecked());
    // The x is dropped with one beep, while 4 and the point are added after the loaded 3, giving
    // "34.". The keys only filter characters; whether the text is a whole number is decided at
    // Find.
    type(dialog.edtStartColumn(), QStringLiteral("x4."));
    EXPECT_EQ(dialog.edtStartColumn().text(), "34.");
    EXPECT_EQ(beeps_->count(), 1);
    dialog.chkColumnSearch().click();
    EXPECT_FALSE(dialog.edtStartColumn().isEnabled());
    EXPECT_FALSE(dialog.edtColumnLength().isEnabled());
}

// Find with a column that is no whole number: the box says why, Find is not taken and the
// dialog stays open; corrected, Find takes it.
TEST_F(TextSearchDialogTest, FindRefusesAColumnThatIsNoWholeNumberAndStaysOpen)
{
    frmTextSearch dialog;
    dialog.logic().setStartColumn(3);
    dialog.logic().setColumnSearch(true);
    dialog.Load();
    dialog.edtColumnLength().setText(QStringLiteral("10.5"));
    boxes_->answer(ui::vbOK);
    dialog.btnFind().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Invalid Column Length\r\n\r\n\"10.5\" is not a whole number.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_FALSE(dialog.logic().Ok());
    // The dialog's own result is checked as well as the logic's Ok, because a refusal must neither
    // record Find nor close the dialog as accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The same dialog is used again: after the correction a second click succeeds with the start
    // column of 3 still in place.
    dialog.edtColumnLength().setText(QStringLiteral("10"));
    dialog.btnFind().click();
    EXPECT_TRUE(dialog.logic().Ok());
    EXPECT_EQ(dialog.logic().StartColumn(), 3);
    EXPECT_EQ(dialog.logic().ColumnLength(), 10);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace desk::test
