// The index definition forms offscreen: the whole way through the program's openers from the
// definitions dialog into the editors and back into the profile, the name boxes' key filter
// for typed and pasted text, and at 96 and 144 DPI the rows each dialog shows, where the
// focus starts or goes after a refused OK, and the order Tab takes.
#include "desk/common/ProgramValues.h"
#include "desk/indexdefs/IndexDefOpenersInstall.h"
#include "desk/indexdefs/frmIndexDef.h"
#include "desk/indexdefs/frmIndexDefEdit.h"
#include "desk/indexdefs/frmIndexFieldEdit.h"
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "desk/indexdefs/tests/DemoProfileTest.h"
#include "desk/server/IndexDefOpeners.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Help.h"
#include "platform/ui/ListView.h"
#include "testing/QtPrinters.h"
#include "testing/RecordingServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace desk::test {
namespace {

// Adds the installed openers to the demo profile, so that a test can start at
// indexDefinitionsDialog() or indexFieldDialog() and reach the real forms behind them.
class IndexDefFormsTest : public DemoProfileTest {
protected:
    void SetUp() override
    {
        DemoProfileTest::SetUp();
        installIndexDefOpeners();
    }
};

TEST_F(IndexDefFormsTest, ANewDefinitionGoesFromTheDialogThroughTheEditorsIntoTheProfile)
{
    // The four answers are queued in the order the dialogs open: definitions dialog, definition
    // editor, field editor, test field editor. They run nested, not one after another: the click
    // on New in the first answer does not return before the second is through, and the second
    // waits in the same way for the third and fourth.
    dialogs_
        ->respond([](QDialog& shown) {
            auto& dialog = dynamic_cast<frmIndexDef&>(shown);
            EXPECT_EQ(dialog.lvIndexDefs().count(), 4);
            // List items count from 1. The dialog opens with item 1 selected, so that selection
            // has to be taken away, or Delete would remove ACCOUNT along with CUSTOMER.
            dialog.lvIndexDefs().item(2)->setSelected(true);
            dialog.lvIndexDefs().item(1)->setSelected(false);
            dialog.btnDelete().click();
            dialog.btnNew().click();
            dialog.btnOK().click();
            return dialog.result();
        })
        .respond([](QDialog& shown) {
            auto& editor = dynamic_cast<frmIndexDefEdit&>(shown);
            // isVisibleTo asks whether the box would be visible if the editor were, so the check
            // does not depend on the editor being on the screen.
            EXPECT_TRUE(editor.edtIndexName().isVisibleTo(&editor));
            type(editor.edtIndexName(), QStringLiteral("branch"));
            editor.findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
            editor.findChild<QPushButton*>(QStringLiteral("btnNewTest"))->click();
            EXPECT_EQ(editor.lvIndexFields().count(), 1);
            // Column 5 holds the test type, after the name at 0 and row, column, length and level
            // at 1 to 4.
            EXPECT_EQ(editor.lvTestFields().item(1)->subItem(5), QStringLiteral("Literal"));
            editor.btnOK().click();
            return editor.result();
        })
        .respond([](QDialog& shown) {
            auto& field = dynamic_cast<frmIndexFieldEdit&>(shown);
            // The field belongs to the definition being edited, so there is no index to choose.
            EXPECT_FALSE(field.cbIndexName().isVisibleTo(&field));
            type(field.edtFieldName(), QStringLiteral("code"));
            field.edtRow().setText(QStringLiteral("4"));
            field.edtColumn().setText(QStringLiteral("2"));
            field.edtLength().setText(QStringLiteral("6"));
            field.btnOK().click();
            return field.result();
        })
        .respond([](QDialog& shown) {
            auto& test = dynamic_cast<frmIndexTestFieldEdit&>(shown);
            type(test.edtFieldName(), QStringLiteral("mark"));
            test.edtRow().setText(QStringLiteral("1"));
            test.edtColumn().setText(QStringLiteral("1"));
            test.edtLength().setText(QStringLiteral("5"));
            // Position 3 is the literal test. Setting the position in code does not send the combo
            // box's activated signal, but setText fills the literal box whether it is enabled or
            // not.
            test.cbTestType().setCurrentIndex(3);
            test.edtLiteral().setText(QStringLiteral("TOTAL"));
            test.btnOK().click();
            return test.result();
        });
    EXPECT_TRUE(indexDefinitionsDialog()(nullptr, profileHandle(profile_)));

    // An empty IndexName from load() means that the profile has no such definition, so this
    // confirms the deletion of CUSTOMER.
    EXPECT_TRUE(load(QStringLiteral("CUSTOMER")).IndexName.isEmpty());
    // The names were typed in small letters and are found in capitals, because the name boxes
    // convert them while typing. The order number 1 was not entered anywhere; the definition
    // editor's OK assigned it.
    const clsIndexDef branch = load(QStringLiteral("BRANCH"));
    ASSERT_EQ(fieldNames(branch), QStringList{"CODE"});
    const auto code = branch.IndexFields().item(QStringLiteral("CODE"));
    EXPECT_EQ(code->Length, 6);
    EXPECT_EQ(code->OrderNumber, 1);
    ASSERT_EQ(testFieldNames(branch), QStringList{"MARK"});
    EXPECT_EQ(branch.IndexTestFields().item(QStringLiteral("MARK"))->Literal,
              QStringLiteral("TOTAL"));
}

TEST_F(IndexDefFormsTest, TheStandAloneFieldEntryPresetsTheSelectionAndFilesIntoTheIndex)
{
    dialogs_->respond([](QDialog& shown) {
        auto& field = dynamic_cast<frmIndexFieldEdit&>(shown);
        // The proposed name is made from the selection: row 7, column 40 and length 8 give
        // "IF:7-40-8".
        EXPECT_EQ(field.edtFieldName().text(), QStringLiteral("IF:7-40-8"));
        EXPECT_TRUE(field.optDetailLevel().isChecked());
        EXPECT_FALSE(field.edtRow().isEnabled());
        EXPECT_TRUE(field.cbIndexName().isVisibleTo(&field));
        // No index is preselected although the list has entries, so the user has to pick one.
        // Position 0 turns out to be ACCOUNT, as the checks on the profile show.
        EXPECT_EQ(field.cbIndexName().currentText(), QString());
        field.cbIndexName().setCurrentIndex(0);
        field.btnOK().click();
        return field.result();
    });
    EXPECT_TRUE(indexFieldDialog()(
        {nullptr, profileHandle(profile_), PageSelection{"EAST", 7, 40, 8, true}}));
    const clsIndexDef account = load(QStringLiteral("ACCOUNT"));
    // The new field joins the one ACCOUNT already had and does not replace it. Being a detail
    // field, it also makes the whole index a detail index.
    EXPECT_EQ(fieldNames(account), (QStringList{"ACCOUNT", "IF:7-40-8"}));
    EXPECT_EQ(account.Level, QStringLiteral("D"));
}

TEST_F(IndexDefFormsTest, NameBoxesTakeCapitalsAndRefuseOtherCharactersTypedOrPasted)
{
    frmIndexFieldEdit field;
    field.logic().setFieldList({});
    field.logic().setIndexName(QStringLiteral("ACCOUNT"));
    ASSERT_TRUE(field.Load());
    // The letters become capitals, the hyphen is dropped with one beep, and the blank stays, since
    // a field name may contain one.
    type(field.edtFieldName(), QStringLiteral("ab-c d"));
    EXPECT_EQ(field.edtFieldName().text(), QStringLiteral("ABC D"));
    EXPECT_EQ(beeps_->count(), 1);
    // With the cursor behind the A, the inserted text loses its colon and lands as "XY_". The
    // whole insertion adds one beep, which makes two.
    field.edtFieldName().setCursorPosition(1);
    field.edtFieldName().insert(QStringLiteral("x:y_"));
    EXPECT_EQ(field.edtFieldName().text(), QStringLiteral("AXY_BC D"));
    EXPECT_EQ(beeps_->count(), 2);
    // An index name takes no blank, as the definition editor's name box.
    type(*field.cbIndexName().lineEdit(), QStringLiteral("a b"));
    EXPECT_EQ(field.cbIndexName().currentText(), QStringLiteral("AB"));
    EXPECT_EQ(beeps_->count(), 3);
}

TEST_F(IndexDefFormsTest, TheEditorListsAnExistingIndexAndMovesTheSelectedRows)
{
    const clsIndexDef region = load(QStringLiteral("REGION AND DATE"));
    // Read before the editor starts, so that the last check can compare the caller's definition
    // with its state before the move.
    const std::int32_t dateNumber = region.IndexFields().item(QStringLiteral("DATE"))->OrderNumber;
    frmIndexDefEdit editor;
    editor.logic().setIndexCls(region);
    ASSERT_TRUE(editor.Load());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Index Definition: REGION AND DATE"));
    EXPECT_FALSE(editor.edtIndexName().isVisibleTo(&editor));
    // The demo's fields carry no detail level, so the editor makes the index a page index.
    EXPECT_TRUE(editor.chkSecurityIndex().isEnabled());
    ui::ListView& list = editor.lvIndexFields();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("DATE"));
    EXPECT_EQ(list.item(2)->subItem(2), QStringLiteral("60"));
    EXPECT_EQ(list.item(2)->subItem(4), QStringLiteral("Page"));
    EXPECT_EQ(list.item(2)->subItem(5), QStringLiteral("Numeric"));

    // Move Up needs a row that has another above it. DATE in item 2 has REGION above it, so the
    // button is enabled.
    list.item(2)->setSelected(true);
    auto* up = editor.findChild<QPushButton*>(QStringLiteral("btnMoveFieldUp"));
    EXPECT_TRUE(up->isEnabled());
    up->click();
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("DATE"));
    // The selection has to travel with the row, so that another click would move DATE and not the
    // field that took its old place.
    EXPECT_TRUE(list.item(1)->selected());
    EXPECT_FALSE(list.item(2)->selected());
    editor.btnOK().click();
    ASSERT_TRUE(editor.logic().Ok());
    EXPECT_EQ(editor.logic().IndexCls()->IndexFields().item(QStringLiteral("DATE"))->OrderNumber,
              1);
    EXPECT_EQ(editor.logic().IndexCls()->IndexFields().item(QStringLiteral("REGION"))->OrderNumber,
              2);
    // The editor worked on a copy.
    EXPECT_EQ(region.IndexFields().item(QStringLiteral("DATE"))->OrderNumber, dateNumber);
}

// The field editor shown, at the resolutions twips are converted with.
class FieldEditorFormTest : public DeskTest, public ::testing::WithParamInterface<int> {
protected:
    // As a member of the fixture it is set before the test body runs and holds until the fixture
    // is destroyed, so every form the test builds is laid out at this resolution.
    gdi::ScopedDpi dpi_{GetParam()};
};

// With 1440 twips to the inch, a pixel is 15 twips at 96 DPI and 10 at 144, so the two runs
// convert the same layout differently.
INSTANTIATE_TEST_SUITE_P(Dpi, FieldEditorFormTest, ::testing::Values(96, 144));

TEST_P(FieldEditorFormTest, ARefusedOkShowsItsBoxAndPutsTheFocusWhereTheUserMustType)
{
    frmIndexFieldEdit field;
    field.logic().setFieldList({QStringLiteral("A")});
    field.logic().setIndexName(QStringLiteral("ACCOUNT"));
    ASSERT_TRUE(field.Load());
    field.show();
    field.activateWindow();
    // Keyboard focus is only reported for an active window, so the checks on focusWidget() have to
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    EXPECT_FALSE(field.cbIndexName().isVisible());
    EXPECT_EQ(field.windowTitle(), QStringLiteral("New Index Field"));
    EXPECT_EQ(field.edtRow().text(), QStringLiteral("0"));
    EXPECT_FALSE(field.opt20thCentury().isEnabled());

    field.cbIndexFieldType().setCurrentIndex(2);
    // Qt sends activated only when the user chooses an entry, not when code sets the index. The
    // form enables the century options in answer to it, so the test sends it itself.
    Q_EMIT field.cbIndexFieldType().activated(2);
    EXPECT_TRUE(field.opt20thCentury().isEnabled());

    type(field.edtFieldName(), QStringLiteral("b"));
    // The answer has to be queued before the click, because the box comes up while the click is
    // still being handled.
    boxes_->answer(ui::vbOK);
    field.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    // The name "b" is filled in and does not clash with the listed "A", so the check gets as far
    // as the row. The row box still shows its initial 0, which counts as no row.
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Row is required for page level Index Field."));
    EXPECT_EQ(QApplication::focusWidget(), &field.edtRow());
    EXPECT_FALSE(field.logic().Ok());
}

// A stored type the list lacks is the row chosen, shown as what it is; OK stores it back.
TEST_P(FieldEditorFormTest, AnUnknownTypeIsShownAsItIsAndOkKeepsIt)
{
    auto stored = std::make_shared<clsIndexField>();
    stored->FieldName = QStringLiteral("A");
    // Valid positions keep the row, column and length checks out of the way, so OK can only be
    // judged on how it treats the unknown type.
    stored->Row = stored->Column = stored->Length = 1;
    stored->FieldType = 99;
    stored->DateProcess = 7;
    frmIndexFieldEdit field;
    // The list contains the field's own name, and OK must still pass: a field under edit is not a
    // duplicate of itself.
    field.logic().setFieldList({QStringLiteral("A")});
    field.logic().setIndexFieldCls(stored);
    ASSERT_TRUE(field.Load());
    EXPECT_EQ(field.cbIndexFieldType().currentText(), QStringLiteral("unknown (99)"));
    field.btnOK().click();
    ASSERT_TRUE(field.logic().Ok());
    EXPECT_EQ(stored->FieldType, 99);
    EXPECT_EQ(stored->DateProcess, 7);
}

// The dialogs shown over the demo profile, at the resolutions twips are converted with.
class IndexDefDialogsFormTest : public DemoProfileTest, public ::testing::WithParamInterface<int> {
protected:
    // The ASSERT ends only this helper. A test whose window does not become active is marked as
    // failed but goes on with its next line.
    static void showActive(QDialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // The result of findChild is dereferenced directly, so the name must be the object name of a
    // label that exists in the dialog. The same holds for button() below.
    static QLabel& label(const QDialog& dialog, const char* name)
    {
        return *dialog.findChild<QLabel*>(QString::fromLatin1(name));
    }
    static QPushButton& button(const QDialog& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, IndexDefDialogsFormTest, ::testing::Values(96, 144));

TEST_P(IndexDefDialogsFormTest, TheDefinitionsDialogStartsInTheListAndHelpUsesTheProgramsPath)
{
    frmIndexDef dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.lvIndexDefs());
    EXPECT_TRUE(dialog.lvIndexDefs().item(1)->selected());
    // Edit and Delete are among the stops because the first row is selected from the start; Tab
    // passes over disabled buttons.
    EXPECT_EQ(tabOrder(), (QStringList{"lvIndexDefs", "btnNew", "btnEdit", "btnDelete", "btnOK",
                                       "btnCancel", "btnHelp"}));

    // The help file is found where the start procedure put its path, not by its bare name.
    const QString kept = SubMain::Program().HelpFilePath;
    // The path is a value of the whole program. It is put back right after the click and before
    // the first ASSERT, so a failing check cannot leave the test path behind for later tests.
    SubMain::WritableProgram().HelpFilePath = QStringLiteral("/opt/quivra/setup/quiv.hlp");
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    button(dialog, "btnHelp").click();
    SubMain::WritableProgram().HelpFilePath = kept;
    ASSERT_EQ(help->requests().size(), 1u);
    EXPECT_EQ(help->requests()[0].helpFile, QStringLiteral("/opt/quivra/setup/quiv.hlp"));
    EXPECT_EQ(help->requests()[0].command, ui::cdlHelpContext);
    EXPECT_EQ(help->requests()[0].context, 405);
    dialog.hide();
}

TEST_P(IndexDefDialogsFormTest, TheDefinitionEditorShowsTheNameBoxForANewIndexAndTabsPastWhatIsOff)
{
    frmIndexDefEdit editor;
    editor.logic().setIndexList({QStringLiteral("ACCOUNT")});
    ASSERT_TRUE(editor.Load());
    showActive(editor);
    EXPECT_TRUE(editor.edtIndexName().isVisible());
    EXPECT_FALSE(label(editor, "lblIndexName").isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &editor.edtIndexName());
    // Both lists are empty, so the buttons that edit, delete or move a row are disabled and
    // missing from the order. Only the two New buttons remain beside the lists.
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtIndexName", "chkSecurityIndex", "lvIndexFields", "btnNew",
                           "lvTestFields", "btnNewTest", "btnOK", "btnCancel"}));

    type(editor.edtIndexName(), QStringLiteral("branch"));
    boxes_->answer(ui::vbOK);
    editor.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("At least one Index Field must be defined."));
    // The name BRANCH is unused, so the refusal is about the missing field, and the focus goes to
    // the button that adds one.
    EXPECT_EQ(QApplication::focusWidget(), &button(editor, "btnNew"));
    editor.hide();
}

TEST_P(IndexDefDialogsFormTest,
       TheDefinitionEditorShowsAnExistingIndexByNameAndOffersWhatARowAllows)
{
    frmIndexDefEdit editor;
    editor.logic().setIndexCls(load(QStringLiteral("REGION AND DATE")));
    ASSERT_TRUE(editor.Load());
    showActive(editor);
    EXPECT_FALSE(editor.edtIndexName().isVisible());
    EXPECT_TRUE(label(editor, "lblIndexName").isVisible());
    EXPECT_EQ(label(editor, "lblIndexName").text(), QStringLiteral("REGION AND DATE"));
    // The name is only a label for an existing index, so the focus starts at the first control
    // that can take it.
    EXPECT_EQ(QApplication::focusWidget(), &editor.chkSecurityIndex());
    // Tab enters the fields list on its first row, drawn as current and so chosen: Edit,
    // Delete and Move Down, never Move Up.
    EXPECT_EQ(tabOrder(), (QStringList{"chkSecurityIndex", "lvIndexFields", "btnNew", "btnEdit",
                                       "btnDelete", "btnMoveFieldDown", "lvTestFields",
                                       "btnNewTest", "btnOK", "btnCancel"}));

    // The last row selected: Edit, Delete and Move Up, never Move Down.
    editor.lvIndexFields().clearSelection();
    // Walking through the order above left the first row chosen. Without clearing it first, both
    // rows could be selected and the buttons would not be those of the last row alone.
    editor.lvIndexFields().item(2)->setSelected(true);
    editor.lvIndexFields().setFocus();
    // The walk starts at the control with the focus and goes round once, which is why
    // chkSecurityIndex comes last here and first above.
    EXPECT_EQ(tabOrder(), (QStringList{"lvIndexFields", "btnNew", "btnEdit", "btnDelete",
                                       "btnMoveFieldUp", "lvTestFields", "btnNewTest", "btnOK",
                                       "btnCancel", "chkSecurityIndex"}));
    editor.hide();
}

TEST_P(IndexDefDialogsFormTest, TabEntersEachGroupOfOptionsAtItsChoice)
{
    auto date = std::make_shared<clsIndexField>();
    date->FieldName = QStringLiteral("DATE");
    date->IndexName = QStringLiteral("REGION AND DATE");
    // Detail level disables the row box, which is why edtRow is missing from the order below.
    date->Level = QStringLiteral("D");
    date->Column = 60;
    date->Length = 8;
    date->FieldType = 3;
    // Value 1 is the 20th century choice. Tab enters a group of radio buttons at the checked one,
    // so each of the two groups appears once, as optDetailLevel and opt20thCentury.
    date->DateProcess = 1;
    frmIndexFieldEdit field;
    field.logic().setFieldList({QStringLiteral("DATE")});
    field.logic().setIndexFieldCls(date);
    ASSERT_TRUE(field.Load());
    showActive(field);
    EXPECT_FALSE(field.cbIndexName().isVisible());
    EXPECT_EQ(label(field, "lblIndexName").text(), QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(QApplication::focusWidget(), &field.edtFieldName());
    EXPECT_EQ(tabOrder(), (QStringList{"edtFieldName", "edtColumn", "edtLength", "cbIndexFieldType",
                                       "optDetailLevel", "opt20thCentury", "chkSortAscending",
                                       "btnOK", "btnCancel"}));
    field.hide();
}

TEST_P(IndexDefDialogsFormTest, TheTestFieldEditorOffersTheLiteralForTheLiteralTestOnly)
{
    frmIndexTestFieldEdit test;
    test.logic().setFieldList({});
    test.logic().setIndexName(QStringLiteral("ACCOUNT"));
    ASSERT_TRUE(test.Load());
    showActive(test);
    EXPECT_EQ(test.windowTitle(), QStringLiteral("New Index Test Field"));
    EXPECT_FALSE(test.cbIndexName().isVisible());
    EXPECT_TRUE(label(test, "lblIndexName").isVisible());
    EXPECT_EQ(label(test, "lblIndexName").text(), QStringLiteral("ACCOUNT"));
    EXPECT_EQ(QApplication::focusWidget(), &test.edtFieldName());
    // The literal box is not a stop yet, because the type first shown is not the literal test.
    // Page level is the initial choice, so the row box is enabled and part of the order.
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtFieldName", "edtRow", "edtColumn", "edtLength", "cbTestType",
                           "optPageLevel", "chkTrueTest", "btnOK", "btnCancel"}));

    test.cbTestType().setCurrentIndex(3);
    // Sent by hand for the same reason as in the field editor: setting the index in code does not
    // tell the form that the user chose a type.
    Q_EMIT test.cbTestType().activated(3);
    EXPECT_TRUE(test.edtLiteral().isEnabled());
    type(test.edtFieldName(), QStringLiteral("mark"));
    // With the name and all three numbers given, the empty literal is the only thing left for OK
    // to refuse.
    for (QLineEdit* box : {&test.edtRow(), &test.edtColumn(), &test.edtLength()})
        box->setText(QStringLiteral("1"));
    boxes_->answer(ui::vbOK);
    test.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Literal is required for literal test."));
    EXPECT_EQ(QApplication::focusWidget(), &test.edtLiteral());
    test.hide();
}

TEST_P(IndexDefDialogsFormTest, TheStandAloneTestFieldEditorOffersTheIndexesAndNoRowAtDetailLevel)
{
    frmIndexTestFieldEdit test;
    test.logic().setReportProfile(profileHandle(profile_));
    // The level decides about the row box: although row 7 is set below, the box is disabled and
    // left out of the tab order.
    test.logic().setLevel(QStringLiteral("D"));
    test.logic().setFieldName(QStringLiteral("IT:7-40-8"));
    test.logic().setRow(7);
    test.logic().setColumn(40);
    test.logic().setLength(8);
    ASSERT_TRUE(test.Load());
    showActive(test);
    EXPECT_TRUE(test.cbIndexName().isVisible());
    EXPECT_FALSE(label(test, "lblIndexName").isVisible());
    EXPECT_FALSE(test.edtRow().isEnabled());
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtFieldName", "cbIndexName", "edtColumn", "edtLength", "cbTestType",
                           "optDetailLevel", "chkTrueTest", "btnOK", "btnCancel"}));

    boxes_->answer(ui::vbOK);
    // The preset name and position are complete, but no index has been chosen. The refusal
    // therefore concerns the index name and puts the focus on its combo box.
    test.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Index Name is required."));
    EXPECT_EQ(QApplication::focusWidget(), &test.cbIndexName());
    test.hide();
}

} // namespace
} // namespace desk::test
