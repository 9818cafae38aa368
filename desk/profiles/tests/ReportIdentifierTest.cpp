// The identifier record and its editor: the record's copies and its write into a profile's
// identifier (one that stands for none refuses it), and the editor's checks in their order.
#include "desk/common/BoxWidth.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/Stub.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "desk/profiles/tests/IdentificationProfile.h"
#include "desk/profiles/tests/ProfileHandles.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <QClipboard>
#include <QGuiApplication>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

using IdentifierRecordTest = IdentificationProfile;

// The copy is changed after the comparison: if it shared anything with the original, the original
// would then read OTHER and 9 instead of TITLE and 2.
TEST_F(IdentifierRecordTest, NewIsEmptyAndCopiesAreIndependent)
{
    const clsReportID empty;
    EXPECT_TRUE(empty.IDName.isEmpty());
    EXPECT_EQ(empty.Row + empty.Column + empty.Length + empty.SequenceNumber, 0);
    clsReportID original = record(QStringLiteral("TITLE"), 2, 50, 12);
    // Set apart from record(), which is given only name, row, column and length here, so that the
    // copy has a sequence number other than 0 to carry over.
    original.SequenceNumber = 7;
    clsReportID copy;
    copy.Copy(original);
    EXPECT_EQ(copy, original);
    copy.IDName = QStringLiteral("OTHER");
    copy.Row = 9;
    EXPECT_EQ(original.IDName, QStringLiteral("TITLE"));
    EXPECT_EQ(original.Row, 2);
}

// An identifier that stands for none: its name refuses, its numbers read 0 and are ignored.
class UnboundReportId : public com::Object<UnboundReportId, qvlink::IReportId> {
public:
    // With the name refused in both directions, a save that writes the name first has to stop
    // there.
    com::HRESULT get_IDName(com::BSTR*) override { return win::E_FAIL; }
    com::HRESULT put_IDName(com::BSTR) override { return win::E_FAIL; }
    QV_STUB_PROPERTY(SequenceNum, std::int32_t)
    QV_STUB_PROPERTY(Row, std::int32_t)
    QV_STUB_PROPERTY(Column, std::int32_t)
    com::HRESULT get_Length(std::int32_t* value) override { return giveNumber(value, 0); }
    // This setter accepts and counts, so a save that went on after the refused name would show up
    // in writes.
    com::HRESULT put_Length(std::int32_t) override
    {
        ++writes;
        return 0;
    }
    int writes = 0;
};

// Two saves: the first must hand back the refusal of the name as its own result, the second must
// put every value into an identifier of the profile, where a fresh record reads it again.
TEST_F(IdentifierRecordTest, SavesIntoAnIdentifierAndAnUnboundOneRefuses)
{
    const auto unbound = com::makeObject<UnboundReportId>();
    const clsReportID extra = record(QStringLiteral("EXTRA"), 4, 5, 6);
    EXPECT_EQ(extra.SaveReportID(idHandle(unbound.get())).hr(), win::E_FAIL);
    // Still 0, because the refused name ended the save before the length was reached.
    EXPECT_EQ(unbound->writes, 0);

    com::Variant item;
    std::int32_t status = -1;
    ASSERT_EQ(profile_->GetReportIdentifier(1, &item, &status), 0);
    const auto title = objectOf<qvlink::IReportId>(item);
    // The handle is used from here on, so the test ends if the variant held no such object.
    ASSERT_TRUE(title);
    clsReportID renamed = record(QStringLiteral("HEADING"), 3, 40, 9);
    renamed.SequenceNumber = 1;
    EXPECT_TRUE(renamed.SaveReportID(idHandle(title.get())).answered());
    // Read into a fresh record, so that the comparison sees what the identifier holds and not what
    // was just sent to it.
    clsReportID back;
    ASSERT_TRUE(back.Initialize(idHandle(title.get())).answered());
    EXPECT_EQ(back, renamed);
}

// An identifier whose name and row answer and whose column does not: the record is read
// whole or not at all, and a write stops at the first one refused.
class HalfReportId : public com::Object<HalfReportId, qvlink::IReportId> {
public:
    // The text differs from the TITLE of the record used in the test, so a name taken over from a
    // failed read is noticed.
    com::HRESULT get_IDName(com::BSTR* value) override
    {
        return giveText(value, QStringLiteral("PARTIAL"));
    }
    com::HRESULT put_IDName(com::BSTR) override { return 0; }
    com::HRESULT get_Row(std::int32_t* value) override { return giveNumber(value, 8); }
    com::HRESULT put_Row(std::int32_t) override { return 0; }
    // The failure sits in the middle: name and row have answered by now, and length and sequence
    // number would still answer if asked. A reader that skipped the error would end with PARTIAL,
    // row 8, length 3 and number 2.
    com::HRESULT get_Column(std::int32_t*) override { return win::E_FAIL; }
    com::HRESULT put_Column(std::int32_t) override { return win::E_FAIL; }
    com::HRESULT get_Length(std::int32_t* value) override { return giveNumber(value, 3); }
    // Only the length and sequence number setters count. Both are to be written after the column,
    // so any count means the save passed the refusal; the accepted name and row leave it at 0.
    com::HRESULT put_Length(std::int32_t) override
    {
        ++writes;
        return 0;
    }
    com::HRESULT get_SequenceNum(std::int32_t* value) override { return giveNumber(value, 2); }
    com::HRESULT put_SequenceNum(std::int32_t) override
    {
        ++writes;
        return 0;
    }
    int writes = 0;
};

TEST_F(IdentifierRecordTest, AReadOrWriteThatFailsPartWayIsTheResult)
{
    const auto half = com::makeObject<HalfReportId>();
    const clsReportID original = record(QStringLiteral("TITLE"), 2, 50, 12);
    // Starts as a copy of a filled record, since an empty one could not show whether its earlier
    // values survive. A read that assigned field by field would leave PARTIAL and 8 where TITLE
    // and 2 stood.
    clsReportID read = original;
    const ServerResult reading = read.Initialize(idHandle(half.get()));
    EXPECT_EQ(reading.outcome(), ServerOutcome::NotReceived);
    EXPECT_EQ(read, original) << "a record read in part replaced the original";

    const ServerResult writing = original.SaveReportID(idHandle(half.get()));
    // The code is the one put_Column gave, handed through although name and row had been accepted
    // before it.
    EXPECT_EQ(writing.hr(), win::E_FAIL);
    EXPECT_EQ(half->writes, 0) << "writes went on after one was refused";
}

// Adds to the base fixture a list with two names already taken, TITLE and REGION, against which
// the editors check a new name.
class IdentifierEditorTest : public IdentificationProfile {
protected:
    void SetUp() override
    {
        IdentificationProfile::SetUp();
        clsReportID title = record(QStringLiteral("TITLE"), 2, 50, 12);
        title.SequenceNumber = 1;
        list_.add(title);
        list_.add(record(QStringLiteral("REGION")));
    }
    // Editors are given its address, so it has to outlive them; as a fixture member it outlives
    // the editors local to each test.
    ReportIDList list_;
};

// Runs the editor's logic without a dialog: first a table of typed values, then a new record
// without a list, then a record whose own values lie outside the limits.
TEST_F(IdentifierEditorTest, ChecksInOrderAndReadsNumbersWholeOrSaysWhy)
{
    struct Case {
        const char* name;
        const char* row;
        const char* column;
        const char* length;
        const char* message; // "" when accepted
        // Compared only for a refusal. Accepted rows carry Box::Name as a filler, because the loop
        // goes on before reading it.
        frmReportIDEditLogic::Box focus;
    };
    using Box = frmReportIDEditLogic::Box;
    // Each row keeps the values before the tested one valid, so the message belongs to the first
    // check that fails: with 0 in all three numbers only the row is reported. "region" clashes
    // with REGION, so case does not make a name unique. Text that is no usable number gets its
    // reason in front of the box's message, while a readable number out of range, such as length
    // 51, gets the box's message alone.
    const Case cases[] = {
        {"", "1", "1", "1", "Report ID Name is required.", Box::Name},
        {"region", "1", "1", "1", "Report ID Name must be unique.", Box::Name},
        {"NEWID", "0", "0", "0", "Invalid Row value.", Box::Row},
        {"NEWID", "2147483648", "1", "1",
         "\"2147483648\" is larger than any number taken (2147483647). Invalid Row value.",
         Box::Row},
        {"NEWID", "0.4", "1", "1", "\"0.4\" is not a whole number. Invalid Row value.", Box::Row},
        {"NEWID", "2.5", "1", "1", "\"2.5\" is not a whole number. Invalid Row value.", Box::Row},
        {"NEWID", "1 2", "1", "1", "\"1 2\" is not a number. Invalid Row value.", Box::Row},
        {"NEWID", "3-1", "1", "1", "\"3-1\" is not a number. Invalid Row value.", Box::Row},
        {"NEWID", "-1", "1", "1", "\"-1\" is a negative number. Invalid Row value.", Box::Row},
        {"NEWID", "1", "", "1", "No number was typed. Invalid Column value.", Box::Column},
        {"NEWID", "1", "12abc", "1", "\"12abc\" is not a number. Invalid Column value.",
         Box::Column},
        {"NEWID", "1", "1.2.3", "1", "\"1.2.3\" is not a number. Invalid Column value.",
         Box::Column},
        {"NEWID", "1", "99999999999", "1",
         "\"99999999999\" is larger than any number taken (2147483647). Invalid Column value.",
         Box::Column},
        {"NEWID", "1", "1", "3.5",
         "\"3.5\" is not a whole number. Specify a Length between 1 and 50", Box::Length},
        {"NEWID", "1", "1", "51", "Specify a Length between 1 and 50", Box::Length},
        {"NEWID", "1", "1", "0", "Specify a Length between 1 and 50", Box::Length},
        {"NEWID", "1", "1", "50", "", Box::Name},
        // The profile holds row, column and length in 16 bits: what passes them is refused,
        // never wrapped (40000 would be stored as -25536, 70000 as 4464).
        {"NEWID", "40000", "1", "1", "Row holds at most 32767.", Box::Row},
        {"NEWID", "1", "70000", "1", "Column holds at most 32767.", Box::Column},
        {"NEWID", "32768", "1", "1", "Row holds at most 32767.", Box::Row},
        {"NEWID", "32767", "32767", "50", "", Box::Name},
        // A name one character longer than the record's 20 (pasted past the box's limit).
        {"ABCDEFGHIJKLMNOPQRSTU", "1", "1", "1", "Report ID Name holds at most 20 characters.",
         Box::Name},
        {"ABCDEFGHIJKLMNOPQRST", "1", "1", "1", "", Box::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.row + "/" + c.column + "/" + c.length);
        // A new editor for each case, so that an earlier accepted OK cannot leave its flag or
        // record behind.
        frmReportIDEditLogic editor;
        editor.setReportIDList(&list_);
        editor.Load();
        // OK gives back nothing when it accepts, and otherwise the message to show together with
        // the box that should get the focus.
        const auto refused =
            editor.OK(QString::fromLatin1(c.name), QString::fromLatin1(c.row),
                      QString::fromLatin1(c.column), QString::fromLatin1(c.length));
        if (*c.message == 0) {
            EXPECT_FALSE(refused);
            EXPECT_TRUE(editor.Ok());
            continue;
        }
        // The refusal is dereferenced below, so an unexpected acceptance has to end the test here.
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->box.text, QString::fromLatin1(c.message));
        EXPECT_EQ(refused->focus, c.focus);
        // Only the length refusals bring a title of their own; for name, row and column it stays
        // empty.
        EXPECT_EQ(refused->box.title,
                  c.focus == Box::Length ? QStringLiteral("Invalid Length value") : QString());
        EXPECT_FALSE(editor.Ok());
        // A refusal leaves the result record empty, even where the name itself had passed.
        EXPECT_TRUE(editor.ReportID().IDName.isEmpty());
    }

    // No list is set here: a name is then accepted without anything to compare it with.
    frmReportIDEditLogic editor;
    editor.Load();
    EXPECT_EQ(editor.Caption(), QStringLiteral("New Report ID"));
    EXPECT_EQ(editor.RowText(), QStringLiteral("0"));
    // Spaces around a number and leading zeros are allowed, so both texts read as 2, whereas the
    // space inside "1 2" in the table is refused.
    ASSERT_FALSE(editor.OK(QStringLiteral("ANY"), QStringLiteral(" 2 "), QStringLiteral("02"),
                           QStringLiteral("3")));
    EXPECT_EQ(editor.ReportID().Row, 2);
    EXPECT_EQ(editor.ReportID().Column, 2);

    // A record whose numbers the dialog would refuse if typed goes back as it held them when
    // nobody touched them.
    frmReportIDEditLogic edited;
    // All three numbers break a limit: row 40000 is above 32767, column 0 is refused when typed,
    // and length 60 is above 50.
    clsReportID odd = record(QStringLiteral("ODD"), 40000, 0, 60);
    edited.setReportID(odd);
    edited.Load();
    // Untouched means that OK receives the very texts the editor produced on Load.
    ASSERT_FALSE(edited.OK(QStringLiteral("ODD"), edited.RowText(), edited.ColumnText(),
                           edited.LengthText()));
    EXPECT_EQ(edited.ReportID().Row, 40000);
    EXPECT_EQ(edited.ReportID().Column, 0);
    EXPECT_EQ(edited.ReportID().Length, 60);
    EXPECT_EQ(editor.ReportID().SequenceNumber, 0);
}

TEST_F(IdentifierEditorTest, EditingKeepsItsOwnNameAndNumberAndLeavesTheCallersRecord)
{
    // Dereferenced into a record of its own, so the editor is not working on the entry in the
    // list.
    const clsReportID title = *list_.find(QStringLiteral("TITLE"));
    frmReportIDEditLogic editor;
    editor.setReportIDList(&list_);
    editor.setReportID(title);
    editor.Load();
    EXPECT_EQ(editor.Caption(), QStringLiteral("Edit Report ID: TITLE"));
    EXPECT_EQ(editor.ColumnText(), QStringLiteral("50"));
    // TITLE is in the list, yet it passes: the name the record came with does not count as a
    // duplicate of itself.
    ASSERT_FALSE(editor.OK(QStringLiteral("TITLE"), QStringLiteral("4"), QStringLiteral("50"),
                           QStringLiteral("12")));
    EXPECT_EQ(editor.ReportID().Row, 4);
    // There is no text for this number in OK; it comes from the record that was set before Load.
    EXPECT_EQ(editor.ReportID().SequenceNumber, 1);
    // The list still has row 2 while the editor's result has 4: accepting an edit does not write
    // it back into the list.
    EXPECT_EQ(list_.find(QStringLiteral("TITLE"))->Row, 2);
}

// An identifier at the limits of its record (a name of 20 characters, row and column at the
// 16 bits the profile keeps, the longest length) is shown whole and an untouched OK gives it
// back as loaded; one character or one unit more, typed, is refused.
TEST_F(IdentifierEditorTest, AnIdentifierAtItsWidthComesBackWholeAndOneMoreIsRefused)
{
    clsReportID widest;
    widest.IDName = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    widest.Row = 32767;
    widest.Column = 32767;
    widest.Length = 50;
    // No box shows this number, so the comparison after OK also proves that it passes through the
    // dialog.
    widest.SequenceNumber = 7;
    frmReportIDEdit dialog;
    dialog.logic().setReportIDList(&list_);
    dialog.logic().setReportID(widest);
    dialog.Load();
    EXPECT_EQ(dialog.edtFieldName().text(), widest.IDName);
    EXPECT_EQ(dialog.edtRow().text(), QStringLiteral("32767"));
    dialog.btnOK().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.logic().ReportID(), widest);

    frmReportIDEdit again;
    again.logic().setReportID(widest);
    again.Load();
    // Puts the cursor behind the last character with nothing selected; with a selection the typed
    // letter would replace text and fit.
    again.edtFieldName().end(false);
    type(again.edtFieldName(), QStringLiteral("U"));
    EXPECT_EQ(again.edtFieldName().text(), widest.IDName) << "the 21st character is refused";
    // As many digits as the accepted 32767, so its size is what gets it refused, not its width.
    again.edtRow().setText(QStringLiteral("32768"));
    // The answer is set before the click because the message box comes up while the click is being
    // handled.
    boxes_->answer(ui::vbOK);
    again.btnOK().click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Row holds at most 32767."));
    // 0 is the result of a dialog that was not accepted.
    EXPECT_EQ(again.result(), 0);
}

// A value pasted past a box's width is refused whole, as a key typed past it is; one set
// from code is kept whole and refused at OK. Neither is cut to the width and stored
// ("32768" as 32, a 21st character dropped).
TEST_F(IdentifierEditorTest, AValuePastOrSetPastABoxsWidthIsRefusedNeverCut)
{
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    frmReportIDEdit dialog;
    dialog.logic().setReportIDList(&list_);
    // A valid row, column, length and name are laid down first, so that each later refusal comes
    // from the one value under test.
    dialog.logic().setRow(3);
    dialog.Load();
    dialog.edtColumn().setText(QStringLiteral("5"));
    dialog.edtLength().setText(QStringLiteral("12"));
    dialog.edtFieldName().setText(QStringLiteral("AMOUNT"));
    QGuiApplication::clipboard()->setText(QStringLiteral("32768"));
    // Everything is selected so that the paste has the full width free: "12" already fills the two
    // places of the length, and a paste into a full box would prove nothing.
    dialog.edtLength().selectAll();
    dialog.edtLength().paste();
    EXPECT_EQ(dialog.edtLength().text(), QStringLiteral("12")) << "the paste is refused whole";
    QGuiApplication::clipboard()->setText(longName);
    dialog.edtFieldName().selectAll();
    dialog.edtFieldName().paste();
    EXPECT_EQ(dialog.edtFieldName().text(), QStringLiteral("AMOUNT"));

    // Pairs a pointer to the dialog's accessor with a value too wide for that box and the message
    // OK must give for it.
    const struct {
        QLineEdit& (frmReportIDEdit::*box)() const;
        QString value;
        const char* refusal;
    } fromCode[] = {
        {&frmReportIDEdit::edtLength, QStringLiteral("32768"), "Specify a Length between 1 and 50"},
        {&frmReportIDEdit::edtFieldName, longName, "Report ID Name holds at most 20 characters."},
    };
    for (const auto& c : fromCode) {
        QLineEdit& box = (dialog.*c.box)();
        // Kept to be put back at the end of the round; a wrong value left in the box would make
        // the final OK fail.
        const QString before = box.text();
        box.setText(c.value);
        EXPECT_EQ(box.text(), c.value) << "kept whole";
        boxes_->answer(ui::vbOK);
        dialog.btnOK().click();
        ASSERT_FALSE(boxes_->boxes().empty());
        // The latest box is the one to look at, since those of earlier rounds are still in the
        // list.
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.refusal));
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_FALSE(dialog.logic().Ok());
        box.setText(before);
    }
    // The cause gone, OK stores what the boxes hold.
    dialog.btnOK().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.logic().ReportID().Length, 12);
    EXPECT_EQ(dialog.logic().ReportID().IDName, QStringLiteral("AMOUNT"));
}

// Checks the filters of the boxes on a dialog without a list or a loaded record; only the row is
// preset.
TEST_F(IdentifierEditorTest, BoxesFilterTypedAndPastedTextAndCancelChangesNothing)
{
    frmReportIDEdit dialog;
    dialog.logic().setRow(3);
    dialog.Load();
    EXPECT_EQ(dialog.edtRow().text(), QStringLiteral("3"));
    dialog.edtFieldName().clear();
    // Letters are raised to capitals, the digit and the underscore pass, and the hyphen is dropped
    // with the single beep counted below.
    type(dialog.edtFieldName(), QStringLiteral("ab-c_1"));
    EXPECT_EQ(dialog.edtFieldName().text(), QStringLiteral("ABC_1"));
    EXPECT_EQ(beeps_->count(), 1);
    // Without the selection the loaded 3 would stay in the box beside the inserted text.
    dialog.edtRow().selectAll();
    dialog.edtRow().insert(QStringLiteral("-7x"));
    // Signals the edit explicitly with the box's current text; afterwards the minus and the x are
    // gone and 7 is left.
    Q_EMIT dialog.edtRow().textEdited(dialog.edtRow().text());
    EXPECT_EQ(dialog.edtRow().text(), QStringLiteral("7"));
    // Two characters are enough for 50 but also admit 51 to 99, so the range check at OK is still
    // needed.
    EXPECT_EQ(boxLimit(dialog.edtLength()), 2);
    EXPECT_EQ(boxLimit(dialog.edtFieldName()), 20);
    dialog.btnCancel().click();
    // The row was changed to 7 before the click, yet cancelling does not mark the edit as
    // accepted.
    EXPECT_FALSE(dialog.logic().Ok());
}

} // namespace
} // namespace desk::test
