// The index field and test field editors' logic: OK's checks with their messages and
// focus, the numbers stored from the boxes, century codes, the literal, and the
// stand-alone entry filing into the real profile object.
#include "desk/common/tests/ReportStubs.h"
#include "desk/indexdefs/frmIndexFieldEditLogic.h"
#include "desk/indexdefs/frmIndexTestFieldEditLogic.h"
#include "desk/indexdefs/tests/DemoProfileTest.h"
#include "desk/server/IndexDefWalk.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

using Entry = frmIndexFieldEditLogic::Entry;
using TestEntry = frmIndexTestFieldEditLogic::Entry;

// Fills only the four text boxes. Level, type, century, literal and index name keep the entry's
// defaults, so a test that depends on one of them sets it itself. The test field tests copy the
// result through the shared FieldEntry base.
Entry fieldEntry(const char* name, const char* row, const char* column, const char* length)
{
    Entry entry;
    entry.name = QString::fromLatin1(name);
    entry.row = QString::fromLatin1(row);
    entry.column = QString::fromLatin1(column);
    entry.length = QString::fromLatin1(length);
    return entry;
}

// A new field of the definition editor's index with the fields A and B.
frmIndexFieldEditLogic newFieldEditor(const char* level = "P")
{
    // No setIndexFieldCls here, so the editor works on a new field of its own. The list of two
    // names serves two checks: a new name must differ from A and B, and an accepted field is
    // numbered 3.
    frmIndexFieldEditLogic editor;
    editor.setFieldList({QStringLiteral("A"), QStringLiteral("B")});
    editor.setIndexName(QStringLiteral("ACCOUNT"));
    editor.setLevel(QString::fromLatin1(level));
    return editor;
}

// The cases follow the order of OK's checks: name, then row, column and length. The boxes before
// the faulty one hold acceptable text, so the box and focus can only come from the check under
// test.
TEST(FieldEdit, OkRefusesWithItsMessageAndFocus)
{
    struct Case {
        Entry entry;
        const char* message;
        FieldFocus focus;
    };
    // Row and column are both "0" here, yet the refusal expected is the one for the column. That
    // shows a detail level field is not asked for a row; at page level the same entry would stop
    // at the row.
    Entry detail = fieldEntry("C", "0", "0", "4");
    detail.detail = true;
    // "b" is refused against the listed B, so uniqueness ignores letter case. An empty or zero
    // number gets the "is required" message, while text that is no whole number, or a number
    // beyond the range, gets the range spelled out.
    const Case cases[] = {
        {fieldEntry("", "1", "1", "1"), "Index Field Name is required.", FieldFocus::Name},
        {fieldEntry("b", "1", "1", "1"), "Index Field Name must be unique.", FieldFocus::Name},
        {fieldEntry("C", "", "1", "1"), "Row is required for page level Index Field.",
         FieldFocus::Row},
        {fieldEntry("C", "0", "1", "1"), "Row is required for page level Index Field.",
         FieldFocus::Row},
        // What cannot be read whole is refused saying why, never rounded or cut.
        {fieldEntry("C", "0.4", "1", "1"),
         "\"0.4\" is not a whole number. Row must be between 1 and 65535.", FieldFocus::Row},
        // A number beyond the 16 bits a field keeps is named with its range, not taken
        // for a missing one.
        {fieldEntry("C", "65536", "1", "1"), "Row must be between 1 and 65535.", FieldFocus::Row},
        {fieldEntry("C", "1", "0", "1"), "Column is required.", FieldFocus::Column},
        {fieldEntry("C", "1", "99999999999", "1"),
         "\"99999999999\" is larger than any number taken (2147483647). Column must be "
         "between 1 and 65535.",
         FieldFocus::Column},
        {fieldEntry("C", "1", "65535.5", "1"),
         "\"65535.5\" is not a whole number. Column must be between 1 and 65535.",
         FieldFocus::Column},
        {fieldEntry("C", "1", "1", "0"), "Length is required.", FieldFocus::Length},
        {fieldEntry("C", "1", "1", "7abc"),
         "\"7abc\" is not a number. Length must be between 1 and 65535.", FieldFocus::Length},
        {fieldEntry("C", "1", "1", "70000"), "Length must be between 1 and 65535.",
         FieldFocus::Length},
        {detail, "Column is required.", FieldFocus::Column},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.entry.name + "/" + c.entry.row + "/" + c.entry.column + "/" + c.entry.length)
                .toStdString());
        // A fresh editor for each case, so that neither an earlier entry nor an earlier refusal
        // can influence the next one.
        frmIndexFieldEditLogic editor = newFieldEditor();
        ASSERT_FALSE(editor.Load().close);
        const FieldOkAnswer answer = editor.OK(c.entry);
        ASSERT_TRUE(answer.box);
        EXPECT_EQ(answer.box->text.toStdString(), std::string(c.message));
        EXPECT_EQ(answer.focus, c.focus);
        EXPECT_FALSE(editor.Ok());
        // The field must be untouched after a refusal: all checks come before the first write, so
        // the name is still empty even where only the length was wrong.
        EXPECT_TRUE(editor.IndexFieldCls()->FieldName.isEmpty());
    }
}

// A box is read whole or refused: a fraction, trailing text or a second point is no number
// to round or cut. Blanks around a number are no part of it.
TEST(FieldEdit, BoxesAreReadWholeOrRefused)
{
    struct Case {
        const char* text;
        // Zero can serve as the mark for a refusal because a length of 0 is itself never accepted.
        std::int32_t stored; // 0: refused
    };
    for (const Case c :
         {Case{"1.5", 0}, Case{"2.5", 0}, Case{"7abc", 0}, Case{"12.", 0}, Case{"0.5.9", 0},
          Case{"1 2", 0}, Case{"3-1", 0}, Case{" 12 ", 12}, Case{"12", 12}}) {
        SCOPED_TRACE(c.text);
        frmIndexFieldEditLogic editor = newFieldEditor();
        (void)editor.Load();
        // Only the length box varies. Name, row and column are acceptable, so a box in the answer
        // is about the length text.
        const FieldOkAnswer answer = editor.OK(fieldEntry("C", "1", "1", c.text));
        if (c.stored == 0) {
            EXPECT_TRUE(answer.box);
            EXPECT_FALSE(editor.Ok());
            continue;
        }
        ASSERT_FALSE(answer.box);
        EXPECT_EQ(editor.IndexFieldCls()->Length, c.stored);
        // The list given to the editor holds A and B, so the new field C comes third.
        EXPECT_EQ(editor.IndexFieldCls()->OrderNumber, 3);
    }
}

// Type indexes are the zero-based rows of the type list and the stored type is the row plus one.
// Rows 2, 4 and 6, stored as types 3, 5 and 7, take a century code; the other rows tried store 0
// whatever option is chosen.
TEST(FieldEdit, CenturyCodesFollowTheType)
{
    struct Case {
        int typeIndex;
        std::int32_t century;
        std::int32_t stored;
    };
    // For example, {4, 2, 2} stores type 5 with date processing 2, while {3, 2, 0} stores type 4
    // and drops the chosen 2 because that type has no century.
    for (const Case c : {Case{2, 1, 1}, Case{4, 2, 2}, Case{6, 3, 3}, Case{0, 1, 0}, Case{3, 2, 0},
                         Case{8, 3, 0}}) {
        SCOPED_TRACE(c.typeIndex);
        frmIndexFieldEditLogic editor = newFieldEditor();
        (void)editor.Load();
        // The option buttons must be enabled for just those types whose century is stored,
        // otherwise a user could pick a code that OK then discards.
        EXPECT_EQ(editor.centuryEnabled(c.typeIndex), c.stored != 0);
        Entry entry = fieldEntry("C", "1", "1", "1");
        entry.typeIndex = c.typeIndex;
        entry.century = c.century;
        ASSERT_FALSE(editor.OK(entry).box);
        EXPECT_EQ(editor.IndexFieldCls()->FieldType, c.typeIndex + 1);
        EXPECT_EQ(editor.IndexFieldCls()->DateProcess, c.stored);
    }
    // A stored code outside 1..2 shows the cross-century option.
    auto field = std::make_shared<clsIndexField>();
    // Type 3 is row 2 of the list, one of the types with a century, so the code 0 is a value the
    // options have no button for.
    field->FieldType = 3;
    field->DateProcess = 0;
    frmIndexFieldEditLogic editor;
    // An empty list still counts as a list given. Without this call Load would close the editor
    // instead of filling the form.
    editor.setFieldList({});
    editor.setIndexFieldCls(field);
    EXPECT_EQ(editor.Load().century, 3);
}

// A field stored with a type the list lacks, or a date processing the options cannot show,
// is shown as what it is and goes back as loaded on an untouched OK; only what the user
// picks replaces it.
TEST(FieldEdit, AnUntouchedOkStoresTypeAndDateProcessingAsLoaded)
{
    struct Case {
        std::int32_t type;
        std::int32_t dateProcess;
        // Null where the type is in the list and only the date processing is odd; the text shown
        // is then not compared.
        const char* shown;
    };
    for (const Case c : {Case{99, 7, "unknown (99)"}, Case{-2, 0, "unknown (-2)"},
                         Case{3, 0, nullptr}, Case{3, 7, nullptr}}) {
        SCOPED_TRACE(c.type);
        auto field = std::make_shared<clsIndexField>();
        field->FieldName = QStringLiteral("C");
        field->FieldType = c.type;
        field->DateProcess = c.dateProcess;
        frmIndexFieldEditLogic editor;
        // The list holds the edited field's own name, which must not count as a duplicate when OK
        // checks it.
        editor.setFieldList({QStringLiteral("C")});
        editor.setIndexFieldCls(field);
        const auto form = editor.Load();
        if (c.shown) {
            EXPECT_EQ(form.type.rows().value(form.type.row()), QString::fromLatin1(c.shown));
        }
        // The entry takes type row and century straight from the loaded form, as a dialog nobody
        // touched would hand them back. With type 3 and code 0 the form shows option 3, yet OK has
        // to leave 0 in the field instead of writing the 3 it displayed.
        Entry entry = fieldEntry("C", "1", "1", "1");
        entry.typeIndex = form.type.row();
        entry.century = form.century;
        ASSERT_FALSE(editor.OK(entry).box);
        EXPECT_EQ(field->FieldType, c.type);
        EXPECT_EQ(field->DateProcess, c.dateProcess);

        // The first type picked replaces it.
        entry.typeIndex = 0;
        // The second OK goes to the same editor, so keeping the loaded type must depend on the row
        // being unchanged, not on a first call. Row 0 stores type 1, which has no century, and so
        // the date processing becomes 0.
        ASSERT_FALSE(editor.OK(entry).box);
        EXPECT_EQ(field->FieldType, 1);
        EXPECT_EQ(field->DateProcess, 0);
    }
}

// A test field stored with a test type the list lacks and its literal, or with a level
// neither page nor detail, goes back as loaded on an untouched OK; a level or type the user
// picks replaces it.
TEST(TestFieldEdit, AnUntouchedOkStoresTypeLiteralAndLevelAsLoaded)
{
    auto field = std::make_shared<clsIndexTestField>();
    field->FieldName = QStringLiteral("T");
    // Three odd values at once: a test type outside the list, a literal beside a type that is not
    // the literal test, and a level that is neither P nor D.
    field->TestType = 42;
    field->Literal = QStringLiteral("X9");
    field->Level = QStringLiteral("Q");
    frmIndexTestFieldEditLogic editor;
    editor.setFieldList({QStringLiteral("T")});
    editor.setIndexTestFieldCls(field);
    const auto form = editor.Load();
    EXPECT_EQ(form.type.rows().value(form.type.row()), QStringLiteral("unknown (42)"));
    // The literal box is disabled for the unknown type, so the user cannot retype X9. If OK
    // cleared the literal as it does for a picked type without one, the text would be lost.
    EXPECT_FALSE(editor.literalEnabled(form.type.row()));
    TestEntry entry;
    // The cast assigns only the part both editors' entries share. Type row and literal belong to
    // the test field's own entry and are set below.
    static_cast<FieldEntry&>(entry) = fieldEntry("T", "1", "1", "1");
    entry.detail = form.entry.detail;
    entry.typeIndex = form.type.row();
    entry.literal = form.literal;
    ASSERT_FALSE(editor.OK(entry).box);
    EXPECT_EQ(field->TestType, 42);
    EXPECT_EQ(field->Literal, QStringLiteral("X9"));
    EXPECT_EQ(field->Level, QStringLiteral("Q"));

    // Now the user's choices count: detail replaces Q by D, and row 0 stores type 1. The literal
    // is emptied because only the literal test, row 3, keeps one.
    entry.detail = true;
    entry.typeIndex = 0;
    ASSERT_FALSE(editor.OK(entry).box);
    EXPECT_EQ(field->TestType, 1);
    EXPECT_EQ(field->Literal, QString());
    EXPECT_EQ(field->Level, QStringLiteral("D"));
}

// With a field handed in through setIndexFieldCls, the editor changes that very object, so a
// refused OK must leave it as it was and an accepted one shows in it directly.
TEST(FieldEdit, EditingKeepsItsOwnNameAndWritesOnlyOnOk)
{
    auto field = std::make_shared<clsIndexField>();
    field->FieldName = QStringLiteral("A");
    field->OrderNumber = 1;
    field->Level = QStringLiteral("D");
    field->Row = 9;
    frmIndexFieldEditLogic editor;
    editor.setFieldList({QStringLiteral("A"), QStringLiteral("B")});
    editor.setIndexFieldCls(field);
    const auto form = editor.Load();
    EXPECT_TRUE(form.entry.detail);
    EXPECT_EQ(form.entry.row, QStringLiteral("9"));
    Entry entry;
    // The loaded boxes are the starting point, so the row of 9 reaches OK without being typed
    // again.
    static_cast<FieldEntry&>(entry) = form.entry;
    // B belongs to another field of the index and is refused; A is in the list too but is the
    // field's own name, so it passes further down.
    entry.name = QStringLiteral("B");
    EXPECT_TRUE(editor.OK(entry).box);
    EXPECT_EQ(field->FieldName, QStringLiteral("A"));
    entry.name = QStringLiteral("A");
    entry.column = QStringLiteral("5");
    entry.length = QStringLiteral("5");
    ASSERT_FALSE(editor.OK(entry).box);
    EXPECT_EQ(field->Column, 5);
    EXPECT_EQ(field->Row, 9);
    // An edited field keeps its number. Numbering it as a new one would give 3 after A and B and
    // move it to the end of the index.
    EXPECT_EQ(field->OrderNumber, 1);
}

// Load decides by what it was given. With an index name the editor belongs to a definition and
// needs its field list; with no name it stands alone and needs a report profile. The caller has to
// look at close before showing the dialog.
TEST(FieldEdit, MissingInputsCloseTheEditorsAtLoad)
{
    frmIndexFieldEditLogic noList;
    noList.setIndexName(QStringLiteral("ACCOUNT"));
    auto form = noList.Load();
    EXPECT_TRUE(form.close);
    EXPECT_EQ(form.box->text, QStringLiteral("IndexField list required to continue"));
    frmIndexFieldEditLogic noProfile;
    form = noProfile.Load();
    EXPECT_TRUE(form.close);
    EXPECT_EQ(form.box->text, QStringLiteral("ReportProfile required to continue"));
    // The test field editor also closes when it was given nothing, but without a message box.
    frmIndexTestFieldEditLogic test;
    const auto testForm = test.Load();
    EXPECT_TRUE(testForm.close);
    EXPECT_FALSE(testForm.box);
}

// Row 3 is the literal test. An empty literal is refused there, but three blanks are a literal and
// are stored unchanged; under row 0 the typed TOTAL is accepted and not stored.
TEST(TestFieldEdit, TheLiteralIsKeptForTheLiteralTestOnly)
{
    struct Case {
        int typeIndex;
        const char* literal;
        const char* refusal;
        const char* stored;
    };
    for (const Case c : {Case{3, "", "Literal is required for literal test.", ""},
                         Case{3, "   ", nullptr, "   "}, Case{0, "TOTAL", nullptr, ""}}) {
        SCOPED_TRACE(c.typeIndex);
        frmIndexTestFieldEditLogic editor;
        editor.setFieldList({});
        editor.setIndexName(QStringLiteral("ACCOUNT"));
        // A literal set before Load prefills the box of a new test field, and the test option
        // starts out as true.
        editor.setLiteral(QStringLiteral("TOTAL"));
        const auto form = editor.Load();
        EXPECT_EQ(form.literal, QStringLiteral("TOTAL"));
        EXPECT_TRUE(form.trueTest);
        TestEntry entry;
        entry.name = QStringLiteral("T");
        entry.row = entry.column = entry.length = QStringLiteral("1");
        entry.typeIndex = c.typeIndex;
        entry.literal = QString::fromLatin1(c.literal);
        const FieldOkAnswer answer = editor.OK(entry);
        if (c.refusal) {
            ASSERT_TRUE(answer.box);
            EXPECT_EQ(answer.box->text, QString::fromLatin1(c.refusal));
            // The focus goes to the literal box, although name and numbers are checked by the same
            // OK; they are all acceptable here.
            EXPECT_EQ(answer.focus, FieldFocus::Literal);
            continue;
        }
        ASSERT_FALSE(answer.box);
        EXPECT_EQ(editor.IndexTestFieldCls()->Literal, QString::fromLatin1(c.stored));
        EXPECT_EQ(editor.IndexTestFieldCls()->TestType, c.typeIndex + 1);
    }
}

// Unlike index fields, which stop at 65535, test fields take numbers up to 2147483647, the largest
// signed 32-bit value. So 2147483648 is refused as larger than any number taken, one past the
// limit.
TEST(TestFieldEdit, OkRefusesWithItsOwnMessagesAndFocus)
{
    struct Case {
        const char* name;
        const char* row;
        const char* column;
        const char* length;
        const char* message;
        FieldFocus focus;
    };
    const Case cases[] = {
        {"", "1", "1", "1", "Index Test Field Name is required.", FieldFocus::Name},
        {"b", "1", "1", "1", "Index Test Field Name must be unique.", FieldFocus::Name},
        {"C", "0", "1", "1", "Row is required for page level Index Test Field.", FieldFocus::Row},
        {"C", "0.4", "1", "1",
         "\"0.4\" is not a whole number. Row must be between 1 and 2147483647.", FieldFocus::Row},
        {"C", "99999999999", "1", "1",
         "\"99999999999\" is larger than any number taken (2147483647). Row must be between 1 "
         "and 2147483647.",
         FieldFocus::Row},
        {"C", "1", "99999999999", "1",
         "\"99999999999\" is larger than any number taken (2147483647). Column must be "
         "between 1 and 2147483647.",
         FieldFocus::Column},
        {"C", "1", "1", "", "Length is required.", FieldFocus::Length},
        {"C", "1", "1", "2147483648",
         "\"2147483648\" is larger than any number taken (2147483647). Length must be between "
         "1 and 2147483647.",
         FieldFocus::Length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmIndexTestFieldEditLogic editor;
        editor.setFieldList({QStringLiteral("A"), QStringLiteral("B")});
        editor.setIndexName(QStringLiteral("ACCOUNT"));
        ASSERT_FALSE(editor.Load().close);
        TestEntry entry;
        entry.name = QString::fromLatin1(c.name);
        entry.row = QString::fromLatin1(c.row);
        entry.column = QString::fromLatin1(c.column);
        entry.length = QString::fromLatin1(c.length);
        const FieldOkAnswer answer = editor.OK(entry);
        ASSERT_TRUE(answer.box);
        EXPECT_EQ(answer.box->text, QString::fromLatin1(c.message));
        EXPECT_EQ(answer.focus, c.focus);
        EXPECT_FALSE(editor.Ok());
        // As with index fields, a refusal at the last box must not leave the name already written.
        EXPECT_TRUE(editor.IndexTestFieldCls()->FieldName.isEmpty());
    }
}

// Here the editors get the profile instead of a field list and index name. The user names the
// index in the entry, and OK files the field into that definition of the profile object; only
// store() takes it on to the server.
class StandAloneEditTest : public DemoProfileTest {
protected:
    // INVOICE's ACCOUNT index (one field, ACCOUNT) given the test fields HEADING and TOTAL
    // on the server, and the profile fetched again.
    void giveAccountTestFields()
    {
        // This changes the server's catalogue directly. The profile_ fetched during SetUp does not
        // show the change, which is why a fetch has to follow.
        demo_.server().inspect([](testserver::ServerState& s) {
            for (testserver::Profile& profile : s.catalogue.profiles) {
                if (profile.name != "INVOICE") continue;
                for (testserver::IndexDefinition& index : profile.indexes) {
                    if (index.name != "ACCOUNT") continue;
                    testserver::TestFieldDef heading;
                    heading.name = "HEADING";
                    heading.trueTest = "T";
                    heading.literal = "ACCOUNT";
                    heading.line = 1;
                    heading.length = 7;
                    heading.testType = 4;
                    heading.order = 1;
                    // TOTAL starts as a copy of HEADING and so shares its line, test type and true
                    // test; only name, literal, length and order differ.
                    testserver::TestFieldDef total = heading;
                    total.name = "TOTAL";
                    total.literal = "TOTAL";
                    total.length = 5;
                    total.order = 2;
                    index.tests = {heading, total};
                }
            }
        });
        ASSERT_NO_FATAL_FAILURE(fetch());
        // Confirms the preparation itself, so that a later failure points at the editor and not at
        // the fixture.
        ASSERT_EQ(testFieldNames(load(QStringLiteral("ACCOUNT"))),
                  (QStringList{"HEADING", "TOTAL"}));
    }
};

TEST_F(StandAloneEditTest, AFieldForAnExistingEmptyDefinitionUpdatesItNeverDuplicates)
{
    com::Variant created;
    std::int32_t istat = -1;
    ASSERT_EQ(profile_->CreateIndexDefinition(&created, &istat), 0);
    ASSERT_EQ(istat, 0);
    const auto empty = objectOf<qvlink::IIndexDef>(created);
    (void)empty->put_Name(toBstr(QStringLiteral("EMPTY")).get());
    (void)empty->put_Type(toBstr(QStringLiteral("P")).get());
    // Counted after EMPTY was created, so an equal count at the end means the field went into
    // EMPTY and no further definition was added.
    const std::int32_t before = definitionCount();

    frmIndexFieldEditLogic editor;
    editor.setReportProfile(profileHandle(profile_));
    editor.setFieldName(QStringLiteral("IF:3-10-8"));
    editor.setRow(3);
    editor.setColumn(10);
    editor.setLength(8);
    const auto form = editor.Load();
    ASSERT_TRUE(form.comboShown);
    // The names come in the profile's own order, with the definition just created last and listed
    // even though it has no fields.
    EXPECT_EQ(form.indexNames,
              (QStringList{"ACCOUNT", "CUSTOMER", "INVOICE NUMBER", "REGION AND DATE", "EMPTY"}));
    Entry entry;
    static_cast<FieldEntry&>(entry) = form.entry;
    // The form offers no index by itself: the entry as loaded names none, and OK asks for one
    // before it files anything.
    EXPECT_EQ(editor.OK(entry).box->text, QStringLiteral("Index Name is required."));
    // The trailing blank is intended. It must still find EMPTY; taken literally, it would name an
    // index the profile lacks and lead to a second definition.
    entry.indexName = QStringLiteral("EMPTY ");
    ASSERT_FALSE(editor.OK(entry).box);
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(definitionCount(), before);
    EXPECT_EQ(fieldNames(load(QStringLiteral("EMPTY"))), QStringList{"IF:3-10-8"});
}

TEST_F(StandAloneEditTest, ADetailTestFieldMakesTheIndexDetailAndNoSecurityIndex)
{
    clsIndexDef account = load(QStringLiteral("ACCOUNT"));
    // Switched on first and written to the profile, so that finding it off at the end is the
    // effect of the editor's OK.
    account.SecurityIndex = true;
    ASSERT_TRUE(account.Update(profileHandle(profile_)));

    frmIndexTestFieldEditLogic editor;
    editor.setReportProfile(profileHandle(profile_));
    editor.setFieldName(QStringLiteral("IT:7-2-5"));
    // No row is set: at detail level none is required, so the entry passes with column and length
    // alone.
    editor.setLevel(QStringLiteral("D"));
    editor.setColumn(2);
    editor.setLength(5);
    editor.setLiteral(QStringLiteral("TOTAL"));
    const auto form = editor.Load();
    TestEntry entry;
    static_cast<FieldEntry&>(entry) = form.entry;
    entry.indexName = QStringLiteral("ACCOUNT");
    // Row 3 is the literal test, the only one that keeps TOTAL for the comparison at the end.
    entry.typeIndex = 3;
    entry.literal = form.literal;
    ASSERT_FALSE(editor.OK(entry).box);

    // Read afresh from the profile: adding one detail test field has changed the definition
    // itself, turning its level to D and clearing the security flag, besides adding the field.
    const clsIndexDef back = load(QStringLiteral("ACCOUNT"));
    EXPECT_EQ(back.Level, QStringLiteral("D"));
    EXPECT_FALSE(back.SecurityIndex);
    EXPECT_EQ(testFieldNames(back), QStringList{"IT:7-2-5"});
    EXPECT_EQ(back.IndexTestFields().item(QStringLiteral("IT:7-2-5"))->Literal,
              QStringLiteral("TOTAL"));
}

// The uniqueness check and the numbering both have to use the test fields of the index named in
// the entry, which the editor knows only once OK is called.
TEST_F(StandAloneEditTest, ATestFieldIsCheckedAndNumberedAgainstTheIndexsTestFields)
{
    ASSERT_NO_FATAL_FAILURE(giveAccountTestFields());
    frmIndexTestFieldEditLogic editor;
    editor.setReportProfile(profileHandle(profile_));
    editor.setFieldName(QStringLiteral("HEADING"));
    editor.setRow(3);
    editor.setColumn(2);
    editor.setLength(10);
    const auto form = editor.Load();
    ASSERT_TRUE(form.comboShown);
    TestEntry entry;
    static_cast<FieldEntry&>(entry) = form.entry;
    entry.indexName = QStringLiteral("ACCOUNT");

    // A second HEADING is refused, and the index keeps its own.
    const FieldOkAnswer twice = editor.OK(entry);
    // The same editor and entry go on after the refusal with another name, so a refused OK must
    // leave the editor usable.
    ASSERT_TRUE(twice.box);
    EXPECT_EQ(twice.box->text, QStringLiteral("Index Test Field Name must be unique."));
    EXPECT_EQ(twice.focus, FieldFocus::Name);
    EXPECT_FALSE(editor.Ok());
    // The index field's name is free for a test field.
    entry.name = QStringLiteral("ACCOUNT");
    ASSERT_FALSE(editor.OK(entry).box);
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(editor.IndexTestFieldCls()->OrderNumber, 3) << "after the index's two test fields";

    // Stored and read back from the server.
    ASSERT_NO_FATAL_FAILURE(store());
    ASSERT_NO_FATAL_FAILURE(fetch());
    const clsIndexDef back = load(QStringLiteral("ACCOUNT"));
    // Fields and test fields are separate lists, so ACCOUNT can stand in both; the new test field
    // must not appear among the index fields.
    EXPECT_EQ(fieldNames(back), QStringList{"ACCOUNT"});
    EXPECT_EQ(testFieldNames(back), (QStringList{"HEADING", "TOTAL", "ACCOUNT"}));
    const auto heading = back.IndexTestFields().item(QStringLiteral("HEADING"));
    const auto added = back.IndexTestFields().item(QStringLiteral("ACCOUNT"));
    ASSERT_TRUE(heading && added);
    // The values the server was given for HEADING have survived the update: the refused duplicate
    // had row 3, the stored one still has row 1.
    EXPECT_EQ(heading->Literal, QStringLiteral("ACCOUNT"));
    EXPECT_EQ(heading->Row, 1);
    EXPECT_EQ(added->Row, 3);
    EXPECT_EQ(added->Column, 2);
    EXPECT_EQ(added->OrderNumber, 3);
    EXPECT_EQ(back.IndexTestFields().item(QStringLiteral("TOTAL"))->OrderNumber, 2);
}

TEST_F(StandAloneEditTest, AnIndexNamedInOtherLetterCaseIsTheProfilesOwnAndNumbersNeverCollide)
{
    // ACCOUNT's stored test fields are numbered 1 and 3.
    ASSERT_NO_FATAL_FAILURE(giveAccountTestFields());
    demo_.server().inspect([](testserver::ServerState& s) {
        // Only ACCOUNT's last test field, TOTAL, changes from 2 to 3. That leaves a gap, where
        // counting the fields and adding one would give 3 a second time.
        for (testserver::Profile& profile : s.catalogue.profiles)
            for (testserver::IndexDefinition& index : profile.indexes)
                if (profile.name == "INVOICE" && index.name == "ACCOUNT")
                    index.tests.back().order = 3;
    });
    ASSERT_NO_FATAL_FAILURE(fetch());
    const std::int32_t before = definitionCount();

    frmIndexFieldEditLogic fieldEditor;
    fieldEditor.setReportProfile(profileHandle(profile_));
    (void)fieldEditor.Load();
    Entry field = fieldEntry("BRANCH", "2", "5", "4");
    field.indexName = QStringLiteral("account");
    ASSERT_FALSE(fieldEditor.OK(field).box);
    // The field takes the spelling the profile holds, not the one typed.
    EXPECT_EQ(fieldEditor.IndexFieldCls()->IndexName, QStringLiteral("ACCOUNT"));

    // Both editors write into the same profile object, so the second one works on a definition
    // that already contains BRANCH, and a single store sends both changes.
    frmIndexTestFieldEditLogic testEditor;
    testEditor.setReportProfile(profileHandle(profile_));
    (void)testEditor.Load();
    TestEntry test;
    static_cast<FieldEntry&>(test) = fieldEntry("FOOTER", "9", "1", "6");
    test.indexName = QStringLiteral("Account");
    ASSERT_FALSE(testEditor.OK(test).box);
    EXPECT_EQ(testEditor.IndexTestFieldCls()->OrderNumber, 4) << "after 1 and 3, not count + 1";

    // Stored and read back: still the profile's definitions, no second "account".
    ASSERT_NO_FATAL_FAILURE(store());
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_EQ(definitionCount(), before);
    // The lookup ignores letter case and gives the stored spelling. Had it found nothing, load
    // would have emptied the name and the comparison would fail.
    EXPECT_TRUE(load(QStringLiteral("account")).IndexName == QStringLiteral("ACCOUNT"));
    const clsIndexDef back = load(QStringLiteral("ACCOUNT"));
    EXPECT_EQ(fieldNames(back), (QStringList{"ACCOUNT", "BRANCH"}));
    EXPECT_EQ(testFieldNames(back), (QStringList{"HEADING", "TOTAL", "FOOTER"}));
    QList<std::int32_t> numbers;
    for (const auto& entry : back.IndexTestFields())
        numbers << entry.item->OrderNumber;
    // The gap stays as it was: existing fields are not renumbered, and the new one follows the
    // highest number, 3.
    EXPECT_EQ(numbers, (QList<std::int32_t>{1, 3, 4}));
}

// A profile holding ACCOUNT and, from an older client, "account" offers the name once in
// either editor's index list: it files into the first definition of that name.
TEST_F(StandAloneEditTest, AnIndexNameInAnyLetterCaseIsOfferedOnce)
{
    const QStringList before = definitionNames(*profile_).value_or(QStringList{});
    ASSERT_FALSE(before.isEmpty());
    ASSERT_NO_FATAL_FAILURE(addStrayAccount());
    // The profile really lists one definition more, so the equal lists below come from the editors
    // leaving out the repeated name and not from a missing definition.
    ASSERT_EQ(definitionNames(*profile_).value_or(QStringList{}).size(), before.size() + 1);
    frmIndexFieldEditLogic fieldEditor;
    fieldEditor.setReportProfile(profileHandle(profile_));
    EXPECT_EQ(fieldEditor.Load().indexNames, before);
    frmIndexTestFieldEditLogic testEditor;
    testEditor.setReportProfile(profileHandle(profile_));
    EXPECT_EQ(testEditor.Load().indexNames, before);
}

TEST_F(StandAloneEditTest, ARefusedWriteIsReportedAndTheEditorStaysOpen)
{
    clsIndexDef account = load(QStringLiteral("ACCOUNT"));
    // Together with the ACCOUNT field already there, F2 to F6 make six fields. The update with six
    // succeeds; the seventh, added through the editor, is the one refused.
    for (int i = 2; i <= 6; ++i) {
        auto field = std::make_shared<clsIndexField>();
        field->FieldName = QStringLiteral("F%1").arg(i);
        field->Row = field->Column = field->Length = 1;
        account.IndexFields().add(field->FieldName, field);
    }
    ASSERT_TRUE(account.Update(profileHandle(profile_)));

    frmIndexFieldEditLogic editor;
    editor.setReportProfile(profileHandle(profile_));
    (void)editor.Load();
    Entry entry = fieldEntry("SEVENTH", "1", "1", "1");
    entry.indexName = QStringLiteral("ACCOUNT");
    const FieldOkAnswer answer = editor.OK(entry);
    ASSERT_TRUE(answer.box);
    // The entry itself is acceptable, so this message comes from the failed write and not from a
    // check of the boxes. Ok stays false, which tells the caller that nothing was stored.
    EXPECT_EQ(answer.box->text, QStringLiteral("Error updating Index."));
    EXPECT_FALSE(editor.Ok());
    // The definition in the profile must still be the one with six fields, not one partly written.
    EXPECT_EQ(load(QStringLiteral("ACCOUNT")).IndexFields().size(), 6u);
}

// A profile whose list of index definitions breaks off after the first.
class BrokenDefinitionList : public ReportProfileStub<BrokenDefinitionList> {
public:
    // Holds a reference to the real profile, which keeps it alive as long as the stub needs it for
    // the first definition.
    explicit BrokenDefinitionList(com::ComPtr<qvlink::IReportProfile> real) : real_(std::move(real))
    {
    }
    // The first definition is genuine, so a reader that ignored the later failure would end up
    // with a plausible list of one name.
    com::HRESULT GetFirstIndexDefinition(com::VARIANT* item, std::int32_t* status) override
    {
        return real_->GetFirstIndexDefinition(item, status);
    }
    // Fails outright and leaves both output arguments alone. A caller must tell this from the
    // regular end of the list by the returned code.
    com::HRESULT GetNextIndexDefinition(com::VARIANT*, std::int32_t*) override
    {
        return win::E_FAIL;
    }

private:
    com::ComPtr<qvlink::IReportProfile> real_;
};

// The names offered for a new field's index are the profile's whole list: a list that breaks
// off is no list of them, and either editor closes with a box instead of offering a part.
TEST_F(StandAloneEditTest, AnIndexListThatBreaksOffClosesEitherEditorWithABox)
{
    // With a single definition a partial list could not be told from the whole one, so the profile
    // must hold at least two.
    ASSERT_GT(definitionNames(*profile_).value_or(QStringList{}).size(), 1);
    const auto broken = com::makeObject<BrokenDefinitionList>(profile_);
    // No value at all, as opposed to an empty list, which would mean a profile without
    // definitions.
    EXPECT_FALSE(definitionNames(*broken));
    frmIndexFieldEditLogic fieldEditor;
    fieldEditor.setReportProfile(profileHandle(broken));
    const auto field = fieldEditor.Load();
    EXPECT_TRUE(field.close);
    // Asserted before the text is read, since an empty optional must not be dereferenced.
    ASSERT_TRUE(field.box);
    EXPECT_EQ(field.box->text,
              QStringLiteral("The index definitions of the report profile could not be read."));
    frmIndexTestFieldEditLogic testEditor;
    testEditor.setReportProfile(profileHandle(broken));
    const auto test = testEditor.Load();
    EXPECT_TRUE(test.close);
    ASSERT_TRUE(test.box);
    EXPECT_EQ(test.box->text, field.box->text);
}

} // namespace
} // namespace desk::test
