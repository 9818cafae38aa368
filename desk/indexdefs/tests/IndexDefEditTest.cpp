// The index definition editor's logic: loading rows by order number, the level and
// security-index rule, moves, deletions and the numbers OK leaves, and OK's checks.
#include "desk/indexdefs/frmIndexDefEditLogic.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace desk {
namespace {

using Rows = frmIndexDefEditLogic::Rows;
using Focus = frmIndexDefEditLogic::Focus;

// Only the name, order number and level are set here; the other members keep the defaults of
// clsIndexField. The default level "P" makes a page field, so a test that needs a detail field has
// to pass "D".
std::shared_ptr<clsIndexField> field(const char* name, std::int32_t order, const char* level = "P")
{
    auto made = std::make_shared<clsIndexField>();
    made->FieldName = QString::fromLatin1(name);
    made->OrderNumber = order;
    made->Level = QString::fromLatin1(level);
    return made;
}

// Unlike field(), this takes no order number, because no test in this file depends on the number
// of a test field.
std::shared_ptr<clsIndexTestField> testField(const char* name, const char* level = "P")
{
    auto made = std::make_shared<clsIndexTestField>();
    made->FieldName = QString::fromLatin1(name);
    made->Level = QString::fromLatin1(level);
    return made;
}

// Fields are added under their names in the order listed, whatever their order numbers are. That
// makes the argument order the collection order, which the test for equal numbers needs. Names
// must differ within one definition, since they serve as the keys.
clsIndexDef definition(std::initializer_list<std::shared_ptr<clsIndexField>> fields)
{
    clsIndexDef made;
    made.IndexName = QStringLiteral("ACCOUNT");
    made.Level = QStringLiteral("P");
    for (const auto& f : fields)
        made.IndexFields().add(f->FieldName, f);
    return made;
}

QStringList rowNames(const frmIndexDefEditLogic& editor)
{
    return editor.fieldNames();
}

// Reads the numbers in row order, so comparing the result with 1, 2, 3 checks the sequence of the
// rows and their numbering at once.
QList<std::int32_t> numbers(const frmIndexDefEditLogic& editor)
{
    QList<std::int32_t> result;
    for (int row = 0; row < editor.fieldRows().size(); ++row)
        result << editor.fieldRows().at(row)->OrderNumber;
    return result;
}

TEST(IndexDefEdit, RowsFollowOrderNumbersWithTiesInCollectionOrder)
{
    frmIndexDefEditLogic editor;
    // B and D both carry 2. B was added before D, so it has to stay ahead of D, while C with 3
    // goes last although it was added first. A sort that does not keep equal numbers in place
    // could give A, D, B, C.
    editor.setIndexCls(definition({field("C", 3), field("A", 1), field("B", 2), field("D", 2)}));
    const auto load = editor.Load();
    EXPECT_FALSE(load.box);
    EXPECT_EQ(load.caption, QStringLiteral("Edit Index Definition: ACCOUNT"));
    EXPECT_EQ(rowNames(editor), (QStringList{"A", "B", "D", "C"}));
}

TEST(IndexDefEdit, OkNumbersTheRowsOneToNInTheirOrder)
{
    struct Case {
        const char* what;
        std::function<void(frmIndexDefEditLogic&)> change;
        QStringList names;
    };
    // Row numbers count from 0. Moving rows 1 and 2 of A, B, C, D down lets D pass the whole
    // block: A, D, B, C. Moving rows 0, 1 and 3 up leaves A and B where they are, as they already
    // fill the top, and takes only D past C: A, B, D, C.
    const Case cases[] = {
        {"delete", [](auto& e) { e.deleteFields(Rows{1}); }, {"A", "C", "D"}},
        {"new after a delete",
         [](auto& e) {
             // Without B the remaining numbers are 1, 3 and 4. E arrives with 3, the number C
             // still has, yet is expected last: a new field goes to the end of the rows and is not
             // sorted in by its number.
             e.deleteFields(Rows{1});
             // The field editor numbers a new field after the ones before it: 3 again.
             ASSERT_TRUE(e.addField(field("E", 3)));
         },
         {"A", "C", "D", "E"}},
        {"move across a gap",
         [](auto& e) {
             // The rows are now A with 1, C with 3 and D with 4. One step up must swap C with its
             // neighbour A, although no field has the number 2 between them.
             e.deleteFields(Rows{1});
             (void)e.moveFieldsUp(Rows{1});
         },
         {"C", "A", "D"}},
        {"block moved down",
         [](auto& e) {
             (void)e.moveFieldsDown(Rows{1, 2});
         },
         {"A", "D", "B", "C"}},
        {"block moved up from the top",
         [](auto& e) {
             (void)e.moveFieldsUp(Rows{0, 1, 3});
         },
         {"A", "B", "D", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmIndexDefEditLogic editor;
        editor.setIndexCls(
            definition({field("A", 1), field("B", 2), field("C", 3), field("D", 4)}));
        (void)editor.Load();
        c.change(editor);
        EXPECT_EQ(rowNames(editor), c.names);
        // An empty name is accepted here because the editor was given an existing definition,
        // whose name stays. For a new index the same empty name is refused, as
        // OkRefusesWithItsMessageAndFocus shows.
        EXPECT_FALSE(editor.OK(QString()).box);
        ASSERT_TRUE(editor.Ok());
        QList<std::int32_t> expected;
        for (int i = 1; i <= c.names.size(); ++i)
            expected << i;
        EXPECT_EQ(numbers(editor), expected);
        // The rows alone are not enough: the definition handed back must carry the same numbers
        // when its fields are looked up by name.
        for (int row = 0; row < c.names.size(); ++row) {
            EXPECT_EQ(editor.IndexCls()->IndexFields().item(c.names[row])->OrderNumber, row + 1);
        }
    }
}

TEST(IndexDefEdit, MovesAnswerTheRowsSelectedAfterwards)
{
    frmIndexDefEditLogic editor;
    editor.setIndexCls(definition({field("A", 1), field("B", 2), field("C", 3)}));
    (void)editor.Load();
    // B goes from row 1 to row 0, and the answer names its new place so that the caller can select
    // it again.
    EXPECT_EQ(editor.moveFieldsUp(Rows{1}), Rows{0});
    // The top row cannot rise, so the order stays and the answer repeats the selection.
    EXPECT_EQ(editor.moveFieldsUp(Rows{0}), Rows{0});
    // Row 2 is the last one, so the block of rows 1 and 2 has no room below and stays whole. The
    // order B, A, C after the first move is therefore also the final one.
    EXPECT_EQ(editor.moveFieldsDown(Rows{1, 2}), (Rows{1, 2}));
    EXPECT_EQ(rowNames(editor), (QStringList{"B", "A", "C"}));
}

TEST(IndexDefEdit, ADetailFieldMakesTheIndexDetailAndNoSecurityIndex)
{
    frmIndexDefEditLogic editor;
    clsIndexDef security = definition({field("A", 1)});
    security.SecurityIndex = true;
    editor.setIndexCls(security);
    (void)editor.Load();
    EXPECT_TRUE(editor.securityChecked());
    EXPECT_TRUE(editor.securityEnabled());

    // A single detail test field is enough, even though the only index field is still at page
    // level. The level turns to "D" at once, without waiting for OK.
    ASSERT_TRUE(editor.addTestField(testField("T", "D")));
    EXPECT_EQ(editor.IndexCls()->Level, QStringLiteral("D"));
    EXPECT_FALSE(editor.securityChecked());
    EXPECT_FALSE(editor.securityEnabled());

    // With the detail field gone the index is a page index again and the box can be ticked, but
    // the tick that was lost does not come back. OK then stores the cleared flag.
    editor.deleteTestFields(Rows{0});
    EXPECT_EQ(editor.IndexCls()->Level, QStringLiteral("P"));
    EXPECT_TRUE(editor.securityEnabled());
    EXPECT_FALSE(editor.securityChecked());
    ASSERT_FALSE(editor.OK(QString()).box);
    EXPECT_FALSE(editor.IndexCls()->SecurityIndex);
}

// OK on a definition only looked at leaves it as loaded: a detail index stored as a security
// index, a type the fields would not make ("D" over page fields, an unknown "X"), order
// numbers with gaps; and it is no change of the profile. Ticking the box changes the flag alone.
TEST(IndexDefEdit, AnUntouchedDefinitionGoesBackAsLoaded)
{
    const struct {
        const char* what;
        const char* type;
        const char* fieldLevel;
        bool security;
    } cases[] = {
        {"detail fields with the security flag", "D", "D", true},
        {"type D over page fields", "D", "P", false},
        {"an unknown type", "X", "P", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // B is a page field in every case, so the first case mixes levels. The numbers 3 and 7
        // would become 1 and 2 if OK renumbered an untouched definition.
        clsIndexDef loaded = definition({field("A", 3, c.fieldLevel), field("B", 7)});
        loaded.Level = QString::fromLatin1(c.type);
        loaded.SecurityIndex = c.security;
        frmIndexDefEditLogic editor;
        editor.setIndexCls(loaded);
        EXPECT_FALSE(editor.Load().box);
        EXPECT_EQ(editor.securityChecked(), c.security) << "shown as it is";
        EXPECT_FALSE(editor.OK(QString()).box);
        ASSERT_TRUE(editor.Ok());
        EXPECT_FALSE(editor.changed());
        EXPECT_EQ(editor.IndexCls()->Level, QString::fromLatin1(c.type));
        EXPECT_EQ(editor.IndexCls()->SecurityIndex, c.security);
        EXPECT_EQ(editor.IndexCls()->IndexFields().item(QStringLiteral("A"))->OrderNumber, 3);
        EXPECT_EQ(editor.IndexCls()->IndexFields().item(QStringLiteral("B"))->OrderNumber, 7);

        frmIndexDefEditLogic ticked;
        ticked.setIndexCls(loaded);
        (void)ticked.Load();
        // Ticking is the only step taken. Working the type out again from the fields would turn
        // the "D" and "X" of the last two cases into "P", so the check on the type shows that this
        // does not happen.
        ticked.setSecurityChecked(!c.security);
        EXPECT_FALSE(ticked.OK(QString()).box);
        EXPECT_TRUE(ticked.changed());
        EXPECT_EQ(ticked.IndexCls()->SecurityIndex, !c.security);
        EXPECT_EQ(ticked.IndexCls()->Level, QString::fromLatin1(c.type)) << "the type as loaded";
    }
}

TEST(IndexDefEdit, OkRefusesWithItsMessageAndFocus)
{
    struct Case {
        const char* name;
        bool withField;
        const char* message;
        Focus focus;
    };
    // The list holds ACCOUNT, so "Account" is refused as well: names are compared without regard
    // to case.
    const Case cases[] = {
        {"", true, "Index Name is required.", Focus::IndexName},
        {"ACCOUNT", true, "Index Name must be unique.", Focus::IndexName},
        {"Account", true, "Index Name must be unique.", Focus::IndexName},
        {"NEWIDX", false, "At least one Index Field must be defined.", Focus::NewField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmIndexDefEditLogic editor;
        editor.setIndexList({QStringLiteral("ACCOUNT"), QStringLiteral("CUSTOMER")});
        const auto load = editor.Load();
        EXPECT_TRUE(load.newIndex);
        EXPECT_EQ(load.caption, QStringLiteral("New Index Definition"));
        if (c.withField) {
            ASSERT_TRUE(editor.addField(field("F", 1)));
        }
        // Added in every case, also where there is no index field. The last case thereby shows
        // that a test field does not count as an index field.
        ASSERT_TRUE(editor.addTestField(testField("T")));
        const auto answer = editor.OK(QString::fromLatin1(c.name));
        ASSERT_TRUE(answer.box);
        EXPECT_EQ(answer.box->text, QString::fromLatin1(c.message));
        EXPECT_EQ(answer.focus, c.focus);
        EXPECT_FALSE(editor.Ok());
    }
}

TEST(IndexDefEdit, WithoutInputsTheEditorClosesWithItsMessage)
{
    frmIndexDefEditLogic editor;
    const auto load = editor.Load();
    ASSERT_TRUE(load.box);
    EXPECT_EQ(load.box->text, QStringLiteral("Need IndexDef or IndexList to proceed"));
    EXPECT_FALSE(editor.Ok());
}

TEST(IndexDefEdit, NewIsRefusedAtSixFieldsOrTestFields)
{
    frmIndexDefEditLogic editor;
    // An empty list still counts as an input and opens the editor for a new index; giving neither
    // a list nor a definition makes Load answer with a box instead.
    editor.setIndexList({});
    (void)editor.Load();
    // Both refusals are asked before each addition, with 0 to 5 entries present, and must be
    // empty. After the sixth pair both must be set. Fields and test fields can share the names F0
    // to F5 because they are kept apart.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(editor.newFieldRefusal());
        EXPECT_FALSE(editor.newTestFieldRefusal());
        const QByteArray name = "F" + QByteArray::number(i);
        ASSERT_TRUE(editor.addField(field(name.constData(), i + 1)));
        ASSERT_TRUE(editor.addTestField(testField(name.constData())));
    }
    EXPECT_TRUE(editor.newFieldRefusal());
    EXPECT_TRUE(editor.newTestFieldRefusal());
}

TEST(IndexDefEdit, RowsShowTheListTexts)
{
    clsIndexField date;
    date.FieldName = QStringLiteral("DATE");
    date.Row = 4;
    date.Column = 60;
    date.Length = 8;
    // The lower-case "d" is shown as Page: only the capital counts as detail level. A DateProcess
    // of 0 gives an empty cell.
    date.Level = QStringLiteral("d");
    date.FieldType = 3;
    date.DateProcess = 0;
    EXPECT_EQ(frmIndexDefEditLogic::ShowIndexFieldRow(date),
              (frmIndexDefEditLogic::Cells{"DATE", "4", "60", "8", "Page", "MM/DD/YY", "",
                                           "Descending"}));
    // The row is still 4 in the field, but its cell is blank at detail level.
    date.Level = QStringLiteral("D");
    date.DateProcess = 2;
    date.SortAscending = true;
    EXPECT_EQ(frmIndexDefEditLogic::ShowIndexFieldRow(date),
              (frmIndexDefEditLogic::Cells{"DATE", "", "60", "8", "Detail", "MM/DD/YY", "2000-2099",
                                           "Ascending"}));
    clsIndexTestField spaces;
    spaces.FieldName = QStringLiteral("SP");
    spaces.Row = -2;
    spaces.TestType = 13;
    // The list shows the literal without its outer blanks and keeps the inner one, so "  X Y "
    // becomes "X Y". The level, column and length were not set and appear as Page, 0 and 0.
    spaces.Literal = QStringLiteral("  X Y ");
    spaces.TrueTest = true;
    EXPECT_EQ(frmIndexDefEditLogic::ShowTestFieldRow(spaces),
              (frmIndexDefEditLogic::Cells{"SP", "-2", "0", "0", "Page", "Embeded Spaces", "X Y",
                                           "Yes"}));
}

TEST(IndexDefEdit, CancelDropsTheWorkingCopyAndLeavesTheCallersDefinition)
{
    const clsIndexDef original = definition({field("A", 1)});
    frmIndexDefEditLogic editor;
    editor.setIndexCls(original);
    (void)editor.Load();
    editor.deleteFields(Rows{0});
    editor.Cancel();
    // After Cancel the editor has no definition to give back, and the deletion made in its working
    // copy has not reached the original, which still has its one field.
    EXPECT_FALSE(editor.IndexCls());
    EXPECT_EQ(original.IndexFields().size(), 1u);
}

} // namespace
} // namespace desk
