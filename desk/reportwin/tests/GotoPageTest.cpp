// The Go To Page dialog and command: reading the typed number, the arrow keys, Help on
// Esc, and what the window does with the answer.
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/UpDown.h"
#include "testing/RecordingServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Holds the one dialog under test. A second call to dialog() destroys the first dialog, so a
// reference kept from the earlier call dangles.
class GotoPageDialogTest : public ReportWindowTest {
protected:
    frmGotoPage& dialog(std::int32_t count, std::int32_t current)
    {
        dialog_ = std::make_unique<frmGotoPage>(nullptr);
        dialog_->setPageCount(count);
        dialog_->setCurrentPage(current);
        // ASSERT_TRUE would not compile here: it returns without a value, and this method returns
        // a reference.
        EXPECT_TRUE(dialog_->Load());
        return *dialog_;
    }
    void press(frmGotoPage& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The keys go to the number box, not to the dialog, so they take the path of a user typing
        // there.
        QTest::keyClick(&d.edtPageNumber(), key, modifiers);
    }
    std::unique_ptr<frmGotoPage> dialog_;
};

TEST_F(GotoPageDialogTest, OkTakesOnlyANumberThatNamesAPageWhole)
{
    frmGotoPage& d = dialog(40, 3);
    EXPECT_EQ(d.edtPageNumber().text(), "3");
    // The current page starts selected, so the first digit typed replaces it instead of being
    // added to it.
    EXPECT_EQ(d.edtPageNumber().selectedText(), "3");
    // The upper bound in this message is fixed at 40 and must match the page count given to
    // dialog() above.
    const auto refused = [](const char* why) {
        return QStringLiteral("Invalid Page Number\r\n\r\n") + QString::fromLatin1(why) +
               QStringLiteral("; the pages are numbered 1 to 40.");
    };
    // None of these is read up to its first odd character, rounded or joined.
    const std::pair<const char*, QString> invalid[] = {
        {"0", refused("There is no page 0")},
        {"41", refused("There is no page 41")},
        {"", refused("No number was typed")},
        {"abc", refused("\"abc\" is not a number")},
        {"1-", refused("\"1-\" is not a number")},
        {"3-1", refused("\"3-1\" is not a number")},
        {"1 2", refused("\"1 2\" is not a number")},
        {"12abc", refused("\"12abc\" is not a number")},
        {"2.5", refused("\"2.5\" is not a whole number")},
        {"10.5", refused("\"10.5\" is not a whole number")},
        {"-1", refused("\"-1\" is a negative number")},
        {"2147483648", refused("\"2147483648\" is larger than any number taken (2147483647)")},
    };
    for (const auto& [typed, message] : invalid) {
        // Each refusal uses up one prepared answer, so it is queued again for every case, before
        // OK is pressed.
        boxes_->answer(ui::vbOK);
        d.edtPageNumber().setText(QString::fromLatin1(typed));
        d.btnOK_Click();
        EXPECT_FALSE(d.Confirmed()) << typed;
        // The refused text stays in the box as typed, for the user to correct.
        EXPECT_EQ(d.edtPageNumber().text(), QString::fromLatin1(typed));
        // Stops the test here if no box came up, since back() on an empty list is undefined.
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, message) << typed;
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    }
    // One box for each case: no refusal raised a second one.
    EXPECT_EQ(boxes_->boxes().size(), std::size(invalid));
    // Refused, then taken once the number names a page.
    d.edtPageNumber().setText(QStringLiteral(" 12 "));
    // Blanks around the number are accepted, while the blank inside "1 2" was refused above.
    d.btnOK_Click();
    EXPECT_TRUE(d.Confirmed());
    EXPECT_EQ(d.CurrentPage(), 12);
}

// The box holds as many digits as the page count: a page past 999,999 is shown whole and
// OK goes to it, not to the page its first six digits name.
TEST_F(GotoPageDialogTest, TheBoxHoldsEveryDigitOfTheLastPage)
{
    // Cut to six digits, 1500000 would read 150000, which is also a page of this version, so a
    // range check alone would not catch it.
    frmGotoPage& d = dialog(2'000'000, 1'500'000);
    EXPECT_EQ(d.edtPageNumber().text(), "1500000");
    d.btnOK_Click();
    EXPECT_TRUE(d.Confirmed());
    EXPECT_EQ(d.CurrentPage(), 1'500'000);
    d.edtPageNumber().clear();
    QTest::keyClicks(&d.edtPageNumber(), QStringLiteral("1999999"));
    EXPECT_EQ(d.edtPageNumber().text(), "1999999");
    // Eight digits pasted are refused whole: cut to seven they would name another page.
    QGuiApplication::clipboard()->setText(QStringLiteral("15000001"));
    // With everything selected, an accepted paste would replace the whole text; cut to seven
    // digits it would leave 1500000, again a valid page.
    d.edtPageNumber().selectAll();
    d.edtPageNumber().paste();
    EXPECT_EQ(d.edtPageNumber().text(), "1999999");
}

// An arrow steps by 1 and Shift with it by 5. A step that would leave the pages is dropped whole,
// not shortened to the nearest end.
TEST_F(GotoPageDialogTest, ArrowKeysStepWithinThePages)
{
    frmGotoPage& d = dialog(10, 8);
    press(d, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(d.edtPageNumber().text(), "8") << "8 + 5 is past the last page";
    press(d, Qt::Key_Up);
    EXPECT_EQ(d.edtPageNumber().text(), "9");
    // 9 - 5 = 4.
    press(d, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.edtPageNumber().text(), "4");
    // 4 - 5 = -1 is below page 1, so the box keeps 4 and does not go to 1.
    press(d, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.edtPageNumber().text(), "4");
    press(d, Qt::Key_Down);
    EXPECT_EQ(d.edtPageNumber().text(), "3");
}

TEST_F(GotoPageDialogTest, EscOpensTheHelpAndLeavesTheDialogOpen)
{
    auto help = std::make_shared<qvtest::RecordingHelp>();
    // Puts the recorder in place of the help service until the test's scope ends, so no real help
    // opens.
    ui::ScopedService<ui::HelpService> helpService(help);
    frmGotoPage& d = dialog(10, 1);
    // Shown without a modal loop, so the test goes on and isVisible can tell whether Esc closed
    // the dialog. A plain QDialog would be rejected by that key.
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
    // Built here and not through dialog(), which expects Load to succeed.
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

    // The response must be queued before the menu click, because the click opens the dialog and
    // the lambda then acts as the user. The cast to a reference throws if some other dialog is
    // shown.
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
    // Page 7 of 10 has pages on both sides, so all four are enabled.
    EXPECT_EQ(state, "FPNL");
    choose("10");
    EXPECT_FALSE(window->commandEnabled("Standard.Next"));
    EXPECT_FALSE(window->commandEnabled("Standard.Last"));
    choose("1");
    EXPECT_FALSE(window->commandEnabled("Standard.First"));
    EXPECT_TRUE(window->commandEnabled("Standard.Next"));

    // Cancel moves nothing.
    const auto marks = std::make_pair(window->state().FirstPageMark, window->state().LastPageMark);
    // The marks were copied before the dialog opens, so the check below covers the window's state
    // as well as the page shown.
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
        // OK is pressed on the text the dialog opened with, so this goes to the page already
        // shown, which is both the first and the last.
        d.btnOK_Click();
        return d.result();
    });
    window->mnuEditGotoPage_Click();
    EXPECT_FALSE(window->commandEnabled("Standard.Next"));
    EXPECT_FALSE(window->commandEnabled("Standard.Last"));
}

} // namespace
} // namespace desk::test
