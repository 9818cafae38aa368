// The Go To Page dialog and command: reading the typed number, the arrow keys, Help on
// Esc, and what the window does with the answer.
#include "desk/reportwin/PageNumberText.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/UpDown.h"
#include "testing/RecordingServices.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(PageNumberText, ReadsTheNumberUpToTheFirstCharacterThatCannotBelongToOne)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"12", 12},   {"12abc", 12},      {" 1 2 ", 12}, {"0", 0},    {"", 0},
        {"abc", 0},   {"-3", -3},         {"2.5", 2},    {"3.5", 4},  {"2.51", 3},
        {"1e1", 10},  {"1e", 1},          {"1e+", 1},    {"+7x", 7},  {"7-1", 7},
        {"1.2.3", 1}, {"99999999999", 0}, {"\t5", 5},    {"5d1", 50}, {".5", 0},
    };
    for (const auto& [text, page] : cases)
        EXPECT_EQ(pageNumberOf(QString::fromLatin1(text)), page) << '"' << text << '"';
}

class GotoPageDialogTest : public ReportWindowTest {
protected:
    frmGotoPage& dialog(std::int32_t count, std::int32_t current)
    {
        dialog_ = std::make_unique<frmGotoPage>(nullptr);
        dialog_->setPageCount(count);
        dialog_->setCurrentPage(current);
        EXPECT_TRUE(dialog_->Load());
        return *dialog_;
    }
    void press(frmGotoPage& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&d.edtPageNumber(), key, modifiers);
    }
    std::unique_ptr<frmGotoPage> dialog_;
};

TEST_F(GotoPageDialogTest, OkTakesOnlyANumberThatNamesAPage)
{
    frmGotoPage& d = dialog(12, 3);
    EXPECT_EQ(d.edtPageNumber().text(), "3");
    EXPECT_EQ(d.edtPageNumber().selectedText(), "3");
    for (const char* invalid : {"0", "", "abc", "13"}) {
        boxes_->answer(ui::vbOK);
        d.edtPageNumber().setText(QString::fromLatin1(invalid));
        d.btnOK_Click();
        EXPECT_FALSE(d.Confirmed()) << invalid;
        EXPECT_EQ(d.edtPageNumber().text(), QString::fromLatin1(invalid));
    }
    ASSERT_EQ(boxes_->boxes().size(), 4u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Invalid Page Number");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    d.edtPageNumber().setText("12abc");
    d.btnOK_Click();
    EXPECT_TRUE(d.Confirmed());
    EXPECT_EQ(d.CurrentPage(), 12);
}

// The box holds as many digits as the page count: a page past 999,999 is shown whole and
// OK goes to it, not to the page its first six digits name.
TEST_F(GotoPageDialogTest, TheBoxHoldsEveryDigitOfTheLastPage)
{
    frmGotoPage& d = dialog(2'000'000, 1'500'000);
    EXPECT_EQ(d.edtPageNumber().text(), "1500000");
    d.btnOK_Click();
    EXPECT_TRUE(d.Confirmed());
    EXPECT_EQ(d.CurrentPage(), 1'500'000);
    d.edtPageNumber().clear();
    QTest::keyClicks(&d.edtPageNumber(), QStringLiteral("1999999"));
    EXPECT_EQ(d.edtPageNumber().text(), "1999999");
}

TEST_F(GotoPageDialogTest, ArrowKeysStepWithinThePages)
{
    frmGotoPage& d = dialog(10, 8);
    press(d, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(d.edtPageNumber().text(), "8") << "8 + 5 is past the last page";
    press(d, Qt::Key_Up);
    EXPECT_EQ(d.edtPageNumber().text(), "9");
    press(d, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.edtPageNumber().text(), "4");
    press(d, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.edtPageNumber().text(), "4");
    press(d, Qt::Key_Down);
    EXPECT_EQ(d.edtPageNumber().text(), "3");
}

TEST_F(GotoPageDialogTest, EscOpensTheHelpAndLeavesTheDialogOpen)
{
    auto help = std::make_shared<qvtest::RecordingHelp>();
    ui::ScopedService<ui::HelpService> helpService(help);
    frmGotoPage& d = dialog(10, 1);
    d.show();
    press(d, Qt::Key_Escape);
    ASSERT_EQ(help->requests().size(), 1u);
    EXPECT_EQ(help->requests()[0].command, ui::cdlHelpContext);
    EXPECT_EQ(help->requests()[0].context, 431);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Confirmed());
    d.hide();
}

TEST_F(GotoPageDialogTest, NoPagesMeansNoDialog)
{
    frmGotoPage d(nullptr);
    d.setPageCount(0);
    EXPECT_FALSE(d.Load());
    EXPECT_FALSE(d.Confirmed());
}

TEST_F(ReportWindowTest, GoToPageShowsTheChosenPageAndSetsTheButtons)
{
    const auto version = com::makeObject<FakeVersion>(10);
    frmReportView* window = open(version.get());
    window->Activate();
    window->mnuEditGotoNext_Click();

    const auto choose = [&](const char* text) {
        dialogs_->respond([text](QDialog& shown) {
            auto& d = dynamic_cast<frmGotoPage&>(shown);
            EXPECT_EQ(d.edtPageNumber().text().toInt() >= 1, true);
            d.edtPageNumber().setText(QString::fromLatin1(text));
            d.btnOK_Click();
            return d.result();
        });
        window->mnuEditGotoPage_Click();
    };
    choose("7");
    EXPECT_EQ(window->QvLens1().pageNumber(), 7);
    std::string state;
    for (const char* key : {"First", "Previous", "Next", "Last"})
        state += window->commandEnabled(QStringLiteral("Standard.") + key) ? key[0] : '-';
    EXPECT_EQ(state, "FPNL");
    choose("10");
    EXPECT_FALSE(window->commandEnabled("Standard.Next"));
    EXPECT_FALSE(window->commandEnabled("Standard.Last"));
    choose("1");
    EXPECT_FALSE(window->commandEnabled("Standard.First"));
    EXPECT_TRUE(window->commandEnabled("Standard.Next"));

    // Cancel moves nothing.
    const auto marks = std::make_pair(window->state().FirstPageMark, window->state().LastPageMark);
    dialogs_->respond([](QDialog& shown) {
        dynamic_cast<frmGotoPage&>(shown).btnCancel_Click();
        return shown.result();
    });
    window->mnuEditGotoPage_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    EXPECT_EQ(std::make_pair(window->state().FirstPageMark, window->state().LastPageMark), marks);
}

// A version of one page has no step either way, whatever page Go To Page named.
TEST_F(ReportWindowTest, GoToPageOneOnAOnePageVersionLeavesNoStepEnabled)
{
    const auto version = com::makeObject<FakeVersion>(1);
    frmReportView* window = open(version.get());
    window->Activate();
    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmGotoPage&>(shown);
        d.btnOK_Click();
        return d.result();
    });
    window->mnuEditGotoPage_Click();
    EXPECT_FALSE(window->commandEnabled("Standard.Next"));
    EXPECT_FALSE(window->commandEnabled("Standard.Last"));
}

} // namespace
} // namespace desk::test
