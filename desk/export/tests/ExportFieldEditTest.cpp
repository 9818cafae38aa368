// The export field editor: opening, the test field list with New, Edit and Delete, the
// checks of OK and its writes into the field and its default test field, and Cancel.
#include "desk/common/BoxWidth.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "desk/export/tests/EscapeOpensHelp.h"
#include "desk/export/tests/ExportHandles.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace desk::test {
namespace {

std::shared_ptr<FakeTestFieldEntry> addTest(FakeFieldEntry& field, std::int32_t number,
                                            const char* name)
{
    auto t = std::make_shared<FakeTestFieldEntry>();
    t->number = number;
    t->name = QString::fromLatin1(name);
    t->type = 17;
    t->trueTest = QStringLiteral("1");
    t->line = 1;
    t->column = 2;
    t->width = 3;
    field.tests.push_back(t);
    return t;
}

// Runs the editor's logic and dialog over one fake export field. The tests set the field up
// through field_, let the editor work on it through its server interface, then read field_ again
// to see what was stored.
class ExportFieldEditTest : public DeskTest {
protected:
    ExportFieldEditTest()
    {
        field_->name = QStringLiteral("AMOUNT");
        field_->type = QStringLiteral("s");
        field_->level = QStringLiteral("0");
        field_->repeat = QStringLiteral("Y");
        field_->line = 4;
        field_->column = 9;
        field_->width = 7;
    }
    // Without a list of names the editor opens in edit mode. With one, even an empty one, it is in
    // new mode, and the list holds the names a new field may not take. Each call gives a fresh
    // logic over the same field_, so what an earlier one stored is still there.
    frmExportFieldEditLogic logic(std::optional<QStringList> names = std::nullopt)
    {
        frmExportFieldEditLogic l;
        l.setExportFld(fieldHandle(com::makeObject<FakeExportField>(field_)));
        l.setExportFldList(std::move(names));
        return l;
    }
    // Names in stored order, not in the order of the rows. The default test field, "(none)", is
    // among them although the editor does not list it.
    std::vector<QString> names() const
    {
        std::vector<QString> out;
        for (const auto& t : field_->tests)
            out.push_back(t->name);
        return out;
    }
    // Shared by the test and each fake object made over it, so a write by the editor shows here at
    // once. It comes with a default test field, number 5, which test(5) finds by its number rather
    // than its position.
    std::shared_ptr<FakeFieldEntry> field_ = FakeFieldEntry::made(0);
};

TEST_F(ExportFieldEditTest, EditModeListsTestFields0To4ByNumberAndOpensALiteralWithIt)
{
    // Stored as 2, 0, 7 to show that the rows follow the numbers: FIRST comes before SECOND.
    // Number 7 lies outside 0 to 4 and gets no row, nor does the default test field with its
    // number 5.
    addTest(*field_, 2, "SECOND");
    addTest(*field_, 0, "FIRST");
    addTest(*field_, 7, "HIDDEN");
    // Type "r" is the literal, at position 16 of the type list. Its text is not in the export
    // field itself but in the value of the default test field, which is why that is set here.
    field_->type = QStringLiteral("r");
    field_->test(5)->value = QStringLiteral("TOTAL");
    auto l = logic();
    const ExportFieldOpening o = l.Load();
    EXPECT_EQ(o.caption, "Edit Export Field");
    EXPECT_EQ(o.helpContext, 454);
    EXPECT_EQ(o.texts.row, "5");
    EXPECT_EQ(o.texts.column, "10");
    EXPECT_EQ(o.texts.length, "7");
    EXPECT_EQ(o.texts.typePosition, 16);
    EXPECT_EQ(o.texts.literal, "TOTAL");
    EXPECT_TRUE(o.repeatData);
    ASSERT_EQ(l.rows().size(), 2u);
    // The cells are name, row, column, length, level, type, literal, true test and number. Row and
    // column are one more than stored, and the number is padded to two places.
    EXPECT_EQ(l.rows()[0].cells,
              (QStringList{"FIRST", "2", "3", "3", "Page", "Numeric", "", "Yes", " 0"}));
    EXPECT_EQ(l.rows()[1].name(), "SECOND");
    EXPECT_EQ(l.testFieldNames(), (QStringList{"FIRST", "SECOND"}));
}

TEST_F(ExportFieldEditTest, NewModeShowsTheFirstTypeUnknownTypesThemselvesLevelsOtherThan0Detail)
{
    // The field still has type "s" here, yet a new field starts at position 0 of the type list.
    auto n = logic(QStringList{});
    EXPECT_EQ(n.Load().texts.typePosition, 0);
    // An unknown type gets a row of its own that shows the stored text, and the position points at
    // that row. The empty type and "bb" show that the whole text has to match, not just a first
    // letter.
    for (const char* type : {"", "x", "bb"}) {
        field_->type = QString::fromLatin1(type);
        const ExportFieldOpening o = logic().Load();
        EXPECT_EQ(o.type.rows().value(o.texts.typePosition),
                  QStringLiteral("unknown (") + QString::fromLatin1(type) + u')')
            << type;
    }
    for (const char* level : {"1", "", "P"}) {
        field_->level = QString::fromLatin1(level);
        EXPECT_TRUE(logic().Load().texts.detail) << level;
    }
}

// A column type outside the list, a level neither page nor detail, and the default test
// field's own type and literal go back as loaded on an untouched OK; a type or level the user
// picks replaces them.
TEST_F(ExportFieldEditTest, AnUntouchedOkStoresTypeLevelAndDefaultTestAsLoaded)
{
    field_->type = QStringLiteral("z");
    field_->level = QStringLiteral("P");
    // The default test field gets a type that does not follow from the field's "z", and a value
    // although the field is no literal. An OK that worked these out afresh from the boxes would
    // lose both.
    field_->test(5)->type = 17;
    field_->test(5)->value = QStringLiteral("V");
    auto l = logic();
    const ExportFieldOpening o = l.Load();
    // OK answers with a message when it refuses and with nothing when it has stored the field, so
    // a false result is the success.
    ASSERT_FALSE(l.OK(o.texts, false));
    EXPECT_EQ(field_->type, "z");
    EXPECT_EQ(field_->level, "P");
    EXPECT_EQ(field_->test(5)->type, 17);
    EXPECT_EQ(field_->test(5)->value, "V");

    // Position 3 is type "e". Once the user picks a type, the default test field follows it: its
    // type becomes 3 and its value "V" is emptied, as only a literal keeps one.
    ExportEditTexts picked = o.texts;
    picked.typePosition = 3;
    picked.detail = false;
    ASSERT_FALSE(l.OK(picked, false));
    EXPECT_EQ(field_->type, "e");
    EXPECT_EQ(field_->level, "0");
    EXPECT_EQ(field_->test(5)->type, 3);
    EXPECT_EQ(field_->test(5)->value, "");
}

// A field placed at the limits of its 32-bit numbers opens with them and an untouched OK
// stores them, in the field and its default test field; one more is refused, naming the
// box, rather than clamped into another place.
TEST_F(ExportFieldEditTest, NumbersAtTheirLimitsComeBackAndOneMoreIsRefused)
{
    // Row and column are shown one higher than stored, so 2147483647 appears as 2147483648, which
    // no longer fits 32 bits. The boxes' text has to be read as a wider number before the one is
    // taken off again.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    field_->line = most;
    field_->column = most;
    field_->width = most;
    auto l = logic();
    const ExportFieldOpening o = l.Load();
    ASSERT_FALSE(l.OK(o.texts, false));
    for (const std::int32_t n : {field_->line, field_->column, field_->width, field_->test(5)->line,
                                 field_->test(5)->column, field_->test(5)->width})
        EXPECT_EQ(n, most);

    ExportEditTexts texts = o.texts;
    // Less one this would be 2147483648, just past the largest number the field can store. The
    // message gives the limit as the user counts it, not as it is stored.
    texts.row = QStringLiteral("2147483649");
    const auto refused = logic().OK(texts, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message.text, QStringLiteral("Row holds at most 2147483648."));
    EXPECT_EQ(refused->focus, ExportEditBox::Row);
}

// Covers both targets of OK: the field's place and size are copied to its default test field as
// well, and the two must agree afterwards.
TEST_F(ExportFieldEditTest, OkWritesTheFieldAndItsDefaultTestField)
{
    auto l = logic(QStringList{QStringLiteral("OTHER")});
    (void)l.Load();
    // The texts are name, row, column, length, detail level, type position and literal; the last
    // argument is Repeat Data. Row 3 and column 3 are stored as 2 and 2, length 4 unchanged,
    // position 16 as "r", and false turns the "Y" into "N".
    ASSERT_FALSE(l.OK({"NET", "3", "3", "4", false, 16, "SUM"}, false));
    EXPECT_TRUE(l.Ok());
    EXPECT_EQ(field_->name, "NET");
    EXPECT_EQ(field_->type, "r");
    EXPECT_EQ(field_->repeat, "N");
    EXPECT_EQ(std::tuple(field_->line, field_->column, field_->width), std::tuple(2, 2, 4));
    // Points to the stored entry itself, so the checks after the second OK below read the new
    // values through it.
    const auto d = field_->test(5);
    EXPECT_EQ(std::tuple(d->line, d->column, d->width), std::tuple(2, 2, 4));
    EXPECT_EQ(d->type, 16);
    EXPECT_EQ(d->value, "SUM");
    EXPECT_EQ(d->name, "(none)");
    EXPECT_EQ(d->trueTest, "1");

    // At detail level row 0 is accepted, where a page level field would be refused. Taking one off
    // would give -1, so the line is held at 0. Position 2 is not the literal, so "SUM" is dropped
    // and the value emptied.
    ASSERT_FALSE(l.OK({"NET2", "0", "1", "1", true, 2, "SUM"}, true));
    EXPECT_EQ(field_->level, "1");
    EXPECT_EQ(field_->line, 0); // never -1
    EXPECT_EQ(d->level, "1");
    EXPECT_EQ(d->value, "");
}

// Test fields that break off are not shown as fewer, which OK would leave the field with: the
// dialog says so, and OK writes nothing.
TEST_F(ExportFieldEditTest, TestFieldsThatBreakOffAreReportedAndOkWritesNothing)
{
    field_->testWalkFailsAt = 0;
    auto l = logic();
    const ExportFieldOpening o = l.Load();
    ASSERT_TRUE(o.message);
    EXPECT_EQ(o.message->text,
              QStringLiteral("The test fields of the export field could not be read."));
    EXPECT_TRUE(l.rows().empty());
    // These texts are good in themselves, and in the test above the same row, column and length
    // are stored. The refusal therefore comes from the failed read alone, and line stays 4 instead
    // of becoming 2.
    EXPECT_TRUE(l.OK({"NET", "3", "3", "4", false, 16, "SUM"}, false));
    EXPECT_FALSE(l.Ok());
    EXPECT_EQ(field_->line, 4) << "nothing written";
}

TEST_F(ExportFieldEditTest, OkRefusesWithTheFieldsMessagesAndStopsOnAFailedWrite)
{
    auto l = logic(QStringList{QStringLiteral("OLD")});
    (void)l.Load();
    // Each case breaks one rule and leaves the other boxes valid, so the message can only come
    // from that rule. The same logic serves them all: a refusal does not end the editing, and the
    // next OK is checked afresh.
    const std::pair<ExportEditTexts, const char*> cases[] = {
        {{"", "1", "1", "1", false, 0, ""}, "Export Field Name is required."},
        {{"OLD", "1", "1", "1", false, 0, ""}, "Export Field Name must be unique."},
        {{"A", "0", "1", "1", false, 0, ""}, "Row is required for page level Export Field."},
        {{"A", "0.5", "1", "1", false, 0, ""}, "\"0.5\" is not a whole number."},
        {{"A", "1", "12abc", "1", false, 0, ""}, "\"12abc\" is not a number."},
        {{"A", "1", "1", "1", false, 16, ""}, "Literal is required."},
    };
    for (const auto& [texts, message] : cases) {
        const auto refused = l.OK(texts, false);
        ASSERT_TRUE(refused) << message;
        EXPECT_EQ(refused->message.text, QString::fromLatin1(message));
    }
    // The texts pass each check now, so the refusal comes from the write itself. Ok() has to stay
    // false, or the caller would take the field as stored.
    field_->refusePuts = true;
    const auto refused = l.OK({"B", "1", "1", "1", false, 0, ""}, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message.text, "Export Field Write Error");
    EXPECT_FALSE(l.Ok());
    // Takes the default test field away as well. Writes are still refused, but the message is now
    // about the missing default, so OK looks for it before its first write.
    field_->tests.clear();
    EXPECT_EQ(l.OK({"B", "1", "1", "1", false, 0, ""}, false)->message.text,
              "Get Default Export Test Field Error");
}

// The new test field is added to the export field before its editor opens, so cancelling has to
// remove it again. Names are not unique here: removing by name could take the older field instead
// of the new one.
TEST_F(ExportFieldEditTest, ACancelledNewTestFieldGoesAndAnOlderNamesakeStays)
{
    addTest(*field_, 0, "ETF:1-1-0");
    auto l = logic();
    (void)l.Load();
    const ExportTestFieldStep step = l.NewTest();
    ASSERT_TRUE(step.field);
    // The names passed on for the uniqueness check are those from before the new field, so its own
    // name appears in them only because the older field has it too.
    EXPECT_EQ(step.names, QStringList{"ETF:1-1-0"});
    EXPECT_EQ(names(), (std::vector<QString>{"(none)", "ETF:1-1-0", "ETF:1-1-0"}));
    EXPECT_FALSE(l.afterNewTest(false));
    EXPECT_EQ(names(), (std::vector<QString>{"(none)", "ETF:1-1-0"}));
    // Position 0 is the default test field; the one left behind it still has number 0, the older
    // field's.
    EXPECT_EQ(field_->tests[1]->number, 0);
    EXPECT_EQ(l.rows().size(), 1u);
    // A field added and taken away again is no change, so Cancel has nothing to ask about.
    EXPECT_FALSE(l.changed());
}

TEST_F(ExportFieldEditTest, DeleteTakesTheSelectedNamesakeAndRenumbersTheRest)
{
    addTest(*field_, 0, "SAME");
    addTest(*field_, 1, "SAME");
    addTest(*field_, 2, "KEEP");
    auto l = logic();
    (void)l.Load();
    // The argument holds row indexes. Row 1 is the second SAME, which its name could not tell from
    // the first. KEEP then moves from number 2 to 1, so the listed numbers run on from 0 without a
    // gap.
    ASSERT_FALSE(l.DeleteTests({1}));
    ASSERT_EQ(field_->tests.size(), 3u);
    EXPECT_EQ(field_->tests[1]->name, "SAME");
    EXPECT_EQ(field_->tests[1]->number, 0);
    EXPECT_EQ(field_->tests[2]->name, "KEEP");
    EXPECT_EQ(field_->tests[2]->number, 1);
    EXPECT_EQ(l.rows()[1].cells.last(), " 1");
    EXPECT_TRUE(l.changed());
    EXPECT_TRUE(l.newTestEnabled());
}

// The numbers 0 to 4 are all taken here. Besides the disabled button, NewTest itself answers with
// a message, so a call that gets past the button adds nothing either.
TEST_F(ExportFieldEditTest, FiveListedTestFieldsDisableNewAndASixthCannotBeMade)
{
    for (int n = 0; n < 5; ++n)
        addTest(*field_, n, "T");
    auto l = logic();
    (void)l.Load();
    EXPECT_FALSE(l.newTestEnabled());
    const ExportTestFieldStep step = l.NewTest();
    ASSERT_TRUE(step.message);
    EXPECT_EQ(step.message->text, "Create Export Test Field Error");
}

// Edits go straight into the stored test fields, so Cancel has to undo a delete, a change and an
// addition together, with numbers and order as they were at Load.
TEST_F(ExportFieldEditTest, CancelInEditModePutsTheTestFieldsBackAsTheyWere)
{
    addTest(*field_, 0, "FIRST");
    addTest(*field_, 1, "SECOND");
    auto l = logic();
    (void)l.Load();
    // With FIRST gone, SECOND moves up to number 0. The EditTest(0) and test(0) below therefore
    // mean SECOND, whose width goes from 3 to 99 as if its editor had stored it.
    ASSERT_FALSE(l.DeleteTests({0}));
    const ExportTestFieldStep edit = l.EditTest(0);
    ASSERT_TRUE(edit.field);
    field_->test(0)->width = 99;
    EXPECT_FALSE(l.afterEditTest(true));
    (void)l.NewTest();
    EXPECT_FALSE(l.afterNewTest(true));
    EXPECT_TRUE(l.asksBeforeCancel());
    EXPECT_FALSE(l.Cancelled());
    std::vector<std::tuple<std::int32_t, QString, std::int32_t>> stored;
    for (const auto& t : field_->tests)
        stored.emplace_back(t->number, t->name, t->width);
    // FIRST is back with number 0, SECOND has number 1 and width 3 again, and the new test field
    // is gone. The default test field keeps its place at the front.
    EXPECT_EQ(stored, (std::vector<std::tuple<std::int32_t, QString, std::int32_t>>{
                          {5, "(none)", 0}, {0, "FIRST", 3}, {1, "SECOND", 3}}));
    EXPECT_FALSE(l.Ok());
}

TEST_F(ExportFieldEditTest, TheDialogListsTestFieldsAndEditsThemInTheTestFieldEditor)
{
    addTest(*field_, 0, "FIRST");
    frmExportFieldEdit d;
    d.logic().setExportFld(fieldHandle(com::makeObject<FakeExportField>(field_)));
    d.logic().setExportTemplateName(QStringLiteral("New"));
    ASSERT_TRUE(d.Load());
    EXPECT_EQ(d.windowTitle(), "Edit Export Field");
    EXPECT_EQ(d.lblExportTemplate().text(), "New");
    EXPECT_TRUE(d.edtFieldName().isHidden());
    EXPECT_EQ(d.lblFieldName().text(), "AMOUNT");
    EXPECT_EQ(d.cbFieldType().currentText(), "Numeric");
    ASSERT_EQ(d.lvTestFields().count(), 1);
    EXPECT_FALSE(d.btnEditTest().isEnabled());

    // Takes the place of the user in the test field editor, which btnEditTest_Click opens further
    // down. It has to be set up before that click, and it returns the result the editor closed
    // with.
    dialogs_->respond([](QDialog& dialog) {
        auto& editor = static_cast<frmExportTestFieldEdit&>(dialog);
        EXPECT_TRUE(editor.edtTestFieldName().isHidden());
        editor.edtLength().setText(QStringLiteral("12"));
        editor.btnOK_Click();
        return int(dialog.result());
    });
    // The list view counts its items from 1, so this is the row the logic knows as 0. Edit needs a
    // selected row; without one its button was disabled above.
    d.lvTestFields().item(1)->setSelected(true);
    d.lvTestFields().setSelectedItem(d.lvTestFields().item(1));
    d.btnEditTest_Click();
    EXPECT_EQ(field_->test(0)->width, 12);
    EXPECT_EQ(d.lvTestFields().item(1)->subItem(3), "12");

    // Cancel on the question keeps the editor open, so the 12 written by the test field editor
    // must still be there. Only leaving for good puts the 3 back.
    boxes_->answer(ui::vbCancel);
    d.btnCancel_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Discard Changes?");
    EXPECT_EQ(boxes_->boxes()[0].title, "Export Template Changed");
    EXPECT_EQ(field_->test(0)->width, 12); // still open: nothing put back yet
    d.reject();                            // the close box
    EXPECT_EQ(field_->test(0)->width, 3);
}

TEST_F(ExportFieldEditTest, TheLiteralBoxHoldsWhatItsDefaultTestFieldsRecordDoes)
{
    frmExportFieldEdit d;
    d.logic().setExportFld(fieldHandle(com::makeObject<FakeExportField>(field_)));
    d.logic().setExportTemplateName(QStringLiteral("New"));
    ASSERT_TRUE(d.Load());
    // The literal is kept as the default test field's value, 25 characters.
    EXPECT_EQ(boxLimit(d.edtLiteral()), 25);
}

TEST_F(ExportFieldEditTest, AnyKeyInTheBoxesCountsAsAChangeEvenARefusedOne)
{
    frmExportFieldEdit d;
    d.logic().setExportFld(fieldHandle(com::makeObject<FakeExportField>(field_)));
    ASSERT_TRUE(d.Load());
    EXPECT_FALSE(d.logic().asksBeforeCancel());
    // The row box takes no letters: the key beeps and the text stays as it was. It still counts as
    // a change, so Cancel will ask although nothing differs.
    type(d.edtRow(), QStringLiteral("x"));
    EXPECT_EQ(beeps_->count(), 1);
    EXPECT_TRUE(d.logic().asksBeforeCancel());
}

TEST_F(ExportFieldEditTest, EscOpensHelpAtTheNewModesContextAndLeavesTheEditorOpen)
{
    frmExportFieldEdit d;
    d.logic().setExportFld(fieldHandle(com::makeObject<FakeExportField>(field_)));
    // The empty list is what puts the dialog in new mode, where help opens at 453 instead of edit
    // mode's 454.
    d.logic().setExportFldList(QStringList{});
    ASSERT_TRUE(d.Load());
    d.show();
    expectEscapeOpensHelp(d, d.edtFieldName(), 453);
    EXPECT_FALSE(d.Ok());
    d.hide();
}

class ExportFieldEditFormTest : public ExportFieldEditTest,
                                public ::testing::WithParamInterface<int> {
protected:
    // Set up after the base fixture and before the test's body, so a form made in the body is laid
    // out at this DPI. A form made in the base fixture's constructor would miss it.
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, ExportFieldEditFormTest, ::testing::Values(96, 144));

TEST_P(ExportFieldEditFormTest, EditModeShowsTheNameAsALabelAndStartsInTheTestFieldList)
{
    frmExportFieldEdit d;
    d.logic().setExportFld(fieldHandle(com::makeObject<FakeExportField>(field_)));
    ASSERT_TRUE(d.Load());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(d.edtFieldName().isHidden());
    EXPECT_FALSE(d.lblFieldName().isHidden());
    // Focus can only be asked for once the window is active, hence the wait above. In edit mode
    // the name is a label, so the test field list is the first stop.
    EXPECT_EQ(QApplication::focusWidget(), &d.lvTestFields());
    // The order is read from the focused list onwards, so the boxes above it come last. The name
    // box is hidden and Edit is disabled without a selected row, so neither is a stop.
    EXPECT_EQ(tabOrder(), (QStringList{"lvTestFields", "btnNewTest", "btnOK", "btnCancel",
                                       "btnHelp", "edtRow", "edtColumn", "edtLength",
                                       "optPageLevel", "cbFieldType", "chkRepeatData"}));
    d.hide();
}

} // namespace
} // namespace desk::test
