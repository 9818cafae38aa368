// The export test field editor: what opening shows of a stored test field, the checks of
// OK and what it writes, and the dialog's boxes as the user types into them.
#include "desk/common/BoxWidth.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "desk/export/tests/ExportHandles.h"
#include "testing/RecordingServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace desk::test {
namespace {

// Fixture shared by the logic tests and the dialog tests. The fake automation object is built
// around entry_, so a test sets the stored field through entry_ before opening and reads there
// afterwards what OK wrote.
class ExportTestFieldEditTest : public DeskTest {
protected:
    ExportTestFieldEditTest()
    {
        entry_->name = QStringLiteral("ETF:1-1-0");
        entry_->line = 4;
        entry_->column = 9;
        entry_->width = 3;
    }
    // The list of names also picks the mode: std::nullopt opens an existing field for editing,
    // while a list, even an empty one, opens a new field whose name must differ from those listed.
    // Load is left to the caller, so a test can still change entry_ before it.
    frmExportTestFieldEditLogic logic(std::optional<QStringList> names)
    {
        frmExportTestFieldEditLogic l;
        l.setExportTestFld(testFieldHandle(com::makeObject<FakeExportTestField>(entry_)));
        l.setTestFldList(std::move(names));
        return l;
    }
    // Same setup through the real dialog, already loaded on return, so entry_ must be filled in
    // before the call. The reference stays good until the next call replaces dialog_.
    frmExportTestFieldEdit& dialog(std::optional<QStringList> names)
    {
        dialog_ = std::make_unique<frmExportTestFieldEdit>();
        dialog_->logic().setExportTestFld(
            testFieldHandle(com::makeObject<FakeExportTestField>(entry_)));
        dialog_->logic().setTestFldList(std::move(names));
        EXPECT_TRUE(dialog_->Load());
        return *dialog_;
    }

    // Held jointly with the fake objects made from it, so one entry can back several editors in
    // turn within a test.
    std::shared_ptr<FakeTestFieldEntry> entry_ = std::make_shared<FakeTestFieldEntry>();
    std::unique_ptr<frmExportTestFieldEdit> dialog_;
};

TEST_F(ExportTestFieldEditTest, OpeningShowsTheStoredFieldOneBased)
{
    entry_->type = 16;
    entry_->value = QStringLiteral("TOTAL");
    entry_->trueTest = QStringLiteral("0");
    auto l = logic(std::nullopt);
    const ExportTestFieldOpening o = l.Load();
    EXPECT_EQ(o.caption, "Edit Export Test Field");
    EXPECT_EQ(o.helpContext, 456);
    EXPECT_FALSE(o.newMode);
    EXPECT_EQ(o.texts.row, "5");
    EXPECT_EQ(o.texts.column, "10");
    EXPECT_EQ(o.texts.length, "3");
    EXPECT_EQ(o.texts.typePosition, 16);
    EXPECT_EQ(o.texts.literal, "TOTAL");
    EXPECT_FALSE(o.trueTest);

    // An empty list still counts as a list, so this is new mode; only the absence of a list means
    // edit.
    auto n = logic(QStringList{});
    EXPECT_EQ(n.Load().caption, "New Export Test Field");
}

TEST_F(ExportTestFieldEditTest, OnlyLevel1IsDetailOnlyTrue1IsTrueAndUnknownTypesShowAsThemselves)
{
    const std::tuple<const char*, bool> levels[] = {
        {"0", false}, {"", false}, {"D", false}, {"1", true}};
    // Each pass builds and loads a fresh editor, so the level just put in entry_ is the one read.
    for (const auto& [level, detail] : levels) {
        entry_->level = QString::fromLatin1(level);
        EXPECT_EQ(logic(std::nullopt).Load().texts.detail, detail) << level;
    }
    for (const char* flag : {"0", "Y", "-1", ""}) {
        entry_->trueTest = QString::fromLatin1(flag);
        EXPECT_FALSE(logic(std::nullopt).Load().trueTest) << flag;
    }
    // Type 40 has no row of its own in the list, so the opening supplies one with the number in
    // its text, and typePosition must point at that row.
    entry_->type = 40;
    const ExportTestFieldOpening opening = logic(std::nullopt).Load();
    EXPECT_EQ(opening.type.rows().value(opening.texts.typePosition),
              QStringLiteral("unknown (40)"));
}

// A test type outside the list with its literal, and a level neither page nor detail, go back
// as loaded on an untouched OK; a type or level the user picks replaces them.
TEST_F(ExportTestFieldEditTest, AnUntouchedOkStoresTypeLiteralAndLevelAsLoaded)
{
    entry_->type = 40;
    entry_->value = QStringLiteral("X9");
    entry_->level = QStringLiteral("D");
    auto l = logic(std::nullopt);
    const ExportTestFieldOpening opening = l.Load();
    // OK returns the refusal, so an empty result means that the field was accepted and written.
    ASSERT_FALSE(l.OK(opening.texts, false));
    EXPECT_EQ(entry_->type, 40);
    EXPECT_EQ(entry_->value, "X9");
    EXPECT_EQ(entry_->level, "D");

    // The second OK starts from the same opening and changes only the type and the level. Position
    // 3 stores type 3, which carries no literal, so the loaded "X9" is emptied rather than kept.
    ExportEditTexts picked = opening.texts;
    picked.typePosition = 3;
    picked.detail = true;
    ASSERT_FALSE(l.OK(picked, false));
    EXPECT_EQ(entry_->type, 3);
    EXPECT_EQ(entry_->value, "");
    EXPECT_EQ(entry_->level, "1");
}

TEST_F(ExportTestFieldEditTest, OkRefusesInTheOrderOfTheBoxes)
{
    // A set of texts that OK accepts against the list used below: a new name, numbers of at least
    // 1, page level, and type 0, which needs no literal. Every case departs from it in one box, so
    // the message and the focus can come from that box alone.
    const ExportEditTexts good{QStringLiteral("AMOUNT"), "2", "3", "4", false, 0, ""};
    struct Case {
        ExportEditTexts texts;
        const char* message;
        ExportEditBox focus;
    };
    // Changes a copy, so good stays intact for the next case.
    auto with = [&](auto change) {
        ExportEditTexts t = good;
        change(t);
        return t;
    };
    const Case cases[] = {
        {with([](auto& t) { t.name.clear(); }), "Export Test Field Name is required.",
         ExportEditBox::Name},
        {with([](auto& t) { t.name = "OLD"; }), "Export Test Field Name must be unique.",
         ExportEditBox::Name},
        {with([](auto& t) { t.row = "0"; }), "Row is required for page level Export Test Field.",
         ExportEditBox::Row},
        {with([](auto& t) { t.column = "0"; }), "Column is required.", ExportEditBox::Column},
        // What is no whole number is refused saying why, never rounded or cut.
        {with([](auto& t) { t.row = "2.5"; }), "\"2.5\" is not a whole number.",
         ExportEditBox::Row},
        {with([](auto& t) { t.column = "0.5"; }), "\"0.5\" is not a whole number.",
         ExportEditBox::Column},
        {with([](auto& t) { t.length = "7abc"; }), "\"7abc\" is not a number.",
         ExportEditBox::Length},
        {with([](auto& t) { t.length = "1 2"; }), "\"1 2\" is not a number.",
         ExportEditBox::Length},
        {with([](auto& t) { t.length = ""; }), "Length is required.", ExportEditBox::Length},
        {with([](auto& t) { t.typePosition = 16; }), "Literal is required.",
         ExportEditBox::Literal},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case, because Ok() is checked too and must not carry over from
        // an earlier one. "OLD" is the name already taken.
        auto l = logic(QStringList{QStringLiteral("OLD")});
        (void)l.Load();
        const auto refused = l.OK(c.texts, true);
        // Stops here when nothing was refused, since the lines below read through the optional.
        ASSERT_TRUE(refused) << c.message;
        EXPECT_EQ(refused->message.text.toStdString(), std::string(c.message));
        EXPECT_EQ(refused->message.style, ui::vbOKOnly);
        EXPECT_EQ(refused->focus, c.focus);
        EXPECT_FALSE(l.Ok());
    }
    // The name is written before the boxes after it are checked.
    EXPECT_EQ(entry_->name, "AMOUNT");
}

TEST_F(ExportTestFieldEditTest, OkWritesZeroBasedValuesAndTheLiteralOnlyForLiteral)
{
    entry_->value = QStringLiteral("OLD");
    auto l = logic(std::nullopt);
    (void)l.Load();
    ASSERT_FALSE(l.OK({"", "3", " 1 ", "2", false, 3, "KEPT?"}, false));
    EXPECT_TRUE(l.Ok());
    EXPECT_EQ(entry_->name, "ETF:1-1-0"); // Edit mode never writes the name
    EXPECT_EQ(entry_->line, 2);
    EXPECT_EQ(entry_->column, 0);
    EXPECT_EQ(entry_->width, 2);
    EXPECT_EQ(entry_->level, "0");
    EXPECT_EQ(entry_->type, 3);
    EXPECT_EQ(entry_->trueTest, "0");
    EXPECT_EQ(entry_->value, "");

    // Detail level lifts the demand for a row, so "0" is accepted here though a page level field
    // would be refused. With type 16 the literal is now written.
    ASSERT_FALSE(l.OK({"", "0", "1", "1", true, 16, "TOTAL"}, true));
    EXPECT_EQ(entry_->level, "1");
    EXPECT_EQ(entry_->line, 0); // a detail row of 0 stores line 0, not -1
    EXPECT_EQ(entry_->trueTest, "1");
    EXPECT_EQ(entry_->value, "TOTAL");
}

// A test field placed at the limits of its 32-bit numbers opens with them and an untouched
// OK stores them as they were; one more in any box is refused, naming the box and its
// largest number, rather than clamped into another place.
TEST_F(ExportTestFieldEditTest, NumbersAtTheirLimitsComeBackAndOneMoreIsRefused)
{
    // Row and column show one more than is stored, so the largest stored value, 2147483647,
    // appears as 2147483648. That no longer fits in 32 bits, so both the opening and the reading
    // back need a wider number.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    entry_->line = most;
    entry_->column = most;
    entry_->width = most;
    auto l = logic(std::nullopt);
    const ExportTestFieldOpening o = l.Load();
    EXPECT_EQ(o.texts.row, "2147483648");
    EXPECT_EQ(o.texts.column, "2147483648");
    EXPECT_EQ(o.texts.length, "2147483647");
    ASSERT_FALSE(l.OK(o.texts, true));
    EXPECT_EQ(entry_->line, most);
    EXPECT_EQ(entry_->column, most);
    EXPECT_EQ(entry_->width, most);

    // The limits differ by box for the same reason: row and column take up to 2147483648, which is
    // stored one lower, while the length is stored as typed and ends at 2147483647.
    const struct {
        QString ExportEditTexts::*box;
        const char* typed;
        const char* message;
        ExportEditBox focus;
    } cases[] = {
        {&ExportEditTexts::row, "2147483649", "Row holds at most 2147483648.", ExportEditBox::Row},
        {&ExportEditTexts::column, "99999999999", "Column holds at most 2147483648.",
         ExportEditBox::Column},
        {&ExportEditTexts::length, "2147483648", "Length holds at most 2147483647.",
         ExportEditBox::Length},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The fields open as row 8, column 8 and length 7, which all go back to 7. A number
        // clamped to its limit would show up below as something other than 7.
        entry_->line = entry_->column = entry_->width = 7;
        auto typed = logic(std::nullopt);
        ExportEditTexts texts = typed.Load().texts;
        // The pointer to member picks the one box to overfill; the other two keep their loaded
        // texts and stay valid.
        texts.*c.box = QString::fromLatin1(c.typed);
        const auto refused = typed.OK(texts, true);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message.text, QString::fromLatin1(c.message));
        EXPECT_EQ(refused->focus, c.focus);
        EXPECT_FALSE(typed.Ok());
        EXPECT_EQ(entry_->line, 7);
        EXPECT_EQ(entry_->column, 7);
        EXPECT_EQ(entry_->width, 7);
    }
}

TEST_F(ExportTestFieldEditTest, AFailedWriteStopsOkWithAMessage)
{
    // The texts given to OK below are valid, so the refusal comes from the write itself. It
    // carries the critical style, where a wrongly filled box gives a plain OK box.
    entry_->refusePuts = true;
    auto l = logic(std::nullopt);
    (void)l.Load();
    const auto refused = l.OK({"", "1", "1", "1", false, 0, ""}, true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message.text, "Export Test Field Write Error");
    EXPECT_EQ(refused->message.style, ui::vbCritical);
    EXPECT_FALSE(l.Ok());
}

// New mode shows the name in an edit box and hides the label; the row follows the level and the
// literal follows the type.
TEST_F(ExportTestFieldEditTest, TheDialogShowsTheModeAndFollowsLevelAndType)
{
    frmExportTestFieldEdit& d = dialog(QStringList{});
    EXPECT_EQ(d.windowTitle(), "New Export Test Field");
    EXPECT_FALSE(d.edtTestFieldName().isHidden());
    EXPECT_TRUE(d.lblTestFieldName().isHidden());
    EXPECT_EQ(d.edtTestFieldName().text(), "ETF:1-1-0");
    EXPECT_EQ(d.lblExportTemplateName().text(), "");
    EXPECT_EQ(d.lblExportFieldName().text(), "");
    EXPECT_TRUE(d.edtRow().isEnabled());
    EXPECT_FALSE(d.edtLiteral().isEnabled());

    // Detail level greys the row and its label but leaves the text, so the number is still there
    // if the user returns to page level.
    QTest::mouseClick(&d.optDetailLevel(), Qt::LeftButton);
    EXPECT_FALSE(d.edtRow().isEnabled());
    EXPECT_FALSE(d.lblRow().isEnabled());
    EXPECT_EQ(d.edtRow().text(), "5");
    d.cbTestType().setCurrentIndex(16);
    // Setting the index from code does not raise activated, which Qt keeps for the user's own
    // choice, so the test raises it by hand.
    Q_EMIT d.cbTestType().activated(16);
    EXPECT_TRUE(d.edtLiteral().isEnabled());
    EXPECT_TRUE(d.lblLiteral().isEnabled());
}

// Edit shows a type the list lacks as the row chosen, and OK stores it back.
TEST_F(ExportTestFieldEditTest, TheDialogShowsAnUnknownTypeAndOkKeepsIt)
{
    entry_->type = 40;
    frmExportTestFieldEdit& d = dialog(std::nullopt);
    EXPECT_EQ(d.cbTestType().currentText(), QStringLiteral("unknown (40)"));
    // The literal box opens only for type 16, so an unknown type leaves it greyed.
    EXPECT_FALSE(d.edtLiteral().isEnabled());
    d.btnOK().click();
    EXPECT_TRUE(d.logic().Ok());
    EXPECT_EQ(entry_->type, 40);
}

TEST_F(ExportTestFieldEditTest, TheNameBoxTakesCapitalsDigitsUnderscoreAndSpaceAlsoPasted)
{
    frmExportTestFieldEdit& d = dialog(QStringList{});
    d.edtTestFieldName().clear();
    // Letters become capitals without a sound, and the hyphen is dropped with the single beep
    // counted below.
    type(d.edtTestFieldName(), QStringLiteral("ab 1_-x"));
    EXPECT_EQ(d.edtTestFieldName().text(), "AB 1_X");
    EXPECT_EQ(beeps_->count(), 1);
    d.edtTestFieldName().clear();
    // Inserted text does not arrive as key presses, so it takes the path of a paste: the hyphen
    // has to be removed from the finished text.
    d.edtTestFieldName().insert(QStringLiteral("net-total"));
    Q_EMIT d.edtTestFieldName().textEdited(d.edtTestFieldName().text());
    EXPECT_EQ(d.edtTestFieldName().text(), "NETTOTAL");
    // The row box already holds its loaded number, so only the last three characters are compared.
    // The letter is dropped and the point is let through; a fraction is refused later, by OK.
    type(d.edtRow(), QStringLiteral("1a.5"));
    EXPECT_EQ(d.edtRow().text().right(3), "1.5");
}

TEST_F(ExportTestFieldEditTest, EscOpensHelpAtTheModesContextAndCancelLeavesOkFalse)
{
    // Records the help requests, so the test can read the context asked for.
    auto help = std::make_shared<qvtest::RecordingHelp>();
    ui::ScopedService<ui::HelpService> helpService(help);
    frmExportTestFieldEdit& d = dialog(std::nullopt);
    d.show();
    // A Qt dialog normally closes on Esc. Here the key must open help instead and leave the dialog
    // showing.
    QTest::keyClick(&d.edtRow(), Qt::Key_Escape);
    ASSERT_EQ(help->requests().size(), 1u);
    EXPECT_EQ(help->requests()[0].context, 456);
    EXPECT_TRUE(d.isVisible());
    d.btnCancel_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Ok());
}

TEST_F(ExportTestFieldEditTest, ARefusedOkShowsItsBoxAndMovesTheFocus)
{
    frmExportTestFieldEdit& d = dialog(QStringList{QStringLiteral("OLD")});
    d.show();
    d.edtTestFieldName().setText(QStringLiteral("OLD"));
    // The answer is set before OK is pressed, because the message box opens and is answered inside
    // btnOK_Click.
    boxes_->answer(ui::vbOK);
    d.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Export Test Field Name must be unique.");
    // The refused name is selected as a whole, so the next key typed replaces it.
    EXPECT_EQ(d.edtTestFieldName().selectedText(), "OLD");
    EXPECT_TRUE(d.isVisible());
    d.edtTestFieldName().setText(QStringLiteral("NEW"));
    // The refusal leaves the editor usable: the same dialog accepts the corrected name, writes it
    // and closes.
    d.btnOK_Click();
    EXPECT_TRUE(d.Ok());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(entry_->name, "NEW");
}

TEST_F(ExportTestFieldEditTest, TheBoxesHoldWhatTheRecordDoesAndTheCodePageIsChecked)
{
    frmExportTestFieldEdit& d = dialog(QStringList{});
    // The test field's record holds 20 characters of its name and 25 of its literal.
    EXPECT_EQ(boxLimit(d.edtTestFieldName()), 20);
    EXPECT_EQ(boxLimit(d.edtLiteral()), 25);
    // Greek capitals set from code, which does not go through the key filter, so it is left to OK
    // to find them. The message names the first one with its code point.
    d.edtTestFieldName().setText(QStringLiteral("\u03A3\u03A5\u039D\u039F\u039B\u039F"));
    boxes_->answer(ui::vbOK);
    d.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.contains(QStringLiteral("\"\u03A3\" (U+03A3)")));
    EXPECT_FALSE(d.Ok());
    // The characters are checked before the name is written, so the stored name is unchanged.
    EXPECT_EQ(entry_->name, "ETF:1-1-0");
    d.edtTestFieldName().setText(QStringLiteral("TOTAL"));
    d.btnOK_Click();
    EXPECT_TRUE(d.Ok());
    EXPECT_EQ(entry_->name, "TOTAL");
}

// Runs the form tests once for each screen resolution given below.
class ExportTestFieldEditFormTest : public ExportTestFieldEditTest,
                                    public ::testing::WithParamInterface<int> {
protected:
    // Base members are built before this one and the test body runs after it, so the resolution is
    // in force when the body creates the dialog.
    gdi::ScopedDpi formDpi_{GetParam()};
};

// 96 is the normal Windows resolution and 144 is 150 percent scaling.
INSTANTIATE_TEST_SUITE_P(Dpi, ExportTestFieldEditFormTest, ::testing::Values(96, 144));

TEST_P(ExportTestFieldEditFormTest, NewModeStartsInTheNameAndTabsThroughTheBoxesInOrder)
{
    frmExportTestFieldEdit& d = dialog(QStringList{});
    d.show();
    d.activateWindow();
    // Focus can be read reliably only once the window is active, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), &d.edtTestFieldName());
    // Two boxes are absent: the literal, greyed for this type, and the detail button, since a
    // group of option buttons is entered at the chosen one.
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtTestFieldName", "edtRow", "edtColumn", "edtLength", "optPageLevel",
                           "cbTestType", "chkTrueTest", "btnOK", "btnCancel", "btnHelp"}));
    d.hide();
}

} // namespace
} // namespace desk::test
