/*
 * Edits one index definition: its name, its security flag and its lists of fields and test fields.
 * The logic object holds the record and decides what is allowed; the dialog collects the selected
 * rows, calls the logic, and then fills the list again from the rows the logic holds. Adding,
 * editing and deleting in either list also refreshes the security box, while moving rows does not.
 * Load must have succeeded before the dialog is shown, and leaving without OK runs through reject,
 * so that the logic can cancel.
 */
#include "desk/indexdefs/frmIndexDefEdit.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/indexdefs/FieldEditorBoxes.h"
#include "desk/indexdefs/frmIndexFieldEdit.h"
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalDialog.h"

#include "desk/common/StoredText.h"
#include "desk/indexdefs/ui_frmIndexDefEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace desk {

namespace {

using Rows = frmIndexDefEditLogic::Rows;
using Cells = frmIndexDefEditLogic::Cells;

struct Column {
    const char* header;
    double width;
};

// The order has to match the cells that ShowIndexFieldRow returns, because fill puts cell 0 in the
// first column, cell 1 in the second and so on up to cell 7.
constexpr std::array<Column, 8> kFieldColumns{{{"Field Name", 850},
                                               {"Row", 250},
                                               {"Column", 450},
                                               {"Length", 450},
                                               {"Level", 430},
                                               {"Type", 900},
                                               {"Date Process", 900},
                                               {"Sort", 700}}};
// Tied in the same way to the cells of ShowTestFieldRow. There are eight columns here too, the
// number that fill and setUpColumns are written for.
constexpr std::array<Column, 8> kTestColumns{{{"Field Name", 850},
                                              {"Row", 300},
                                              {"Column", 450},
                                              {"Length", 450},
                                              {"Level", 430},
                                              {"Test Type", 900},
                                              {"Literal", 700},
                                              {"True", 400}}};

// Several rows may be selected at once, since Delete and the move buttons work on a set of rows.
void setUpColumns(ui::ListView& list, const std::array<Column, 8>& columns)
{
    list.setMultiSelect(true);
    for (const Column& column : columns)
        list.addColumn(QString::fromLatin1(column.header), column.width);
}

// List items count from 1 and the logic's rows from 0: with the first and third items selected the
// result is {0, 2}.
Rows selectedRows(const ui::ListView& list)
{
    Rows rows;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i)->selected()) rows.insert(i - 1);
    return rows;
}

// Builds the list anew, which drops the earlier selection, so a caller that wants rows selected
// must name them, counted from 0. setSelectedItem is called for each of them from the top down;
// for {1, 2} row 2 is the last to be set.
void fill(ui::ListView& list, const std::vector<Cells>& rows, const Rows& selected)
{
    list.removeAll();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ui::ListItem* item = list.add(QString(), rows[r][0]);
        for (int c = 1; c < 8; ++c)
            item->setSubItem(c, rows[r][static_cast<std::size_t>(c)]);
        if (selected.count(static_cast<int>(r))) {
            item->setSelected(true);
            list.setSelectedItem(item);
        }
    }
    list.fitColumnsToTexts();
}

// Turns each record into its eight texts through the given show function. Rows are dereferenced
// unchecked, so each row must hold a record; no rows give an empty list.
template <class Record, class Show>
std::vector<Cells> cellsOf(const FieldRows<Record>& rows, Show show)
{
    std::vector<Cells> cells;
    for (int row = 0; row < rows.size(); ++row)
        cells.push_back(show(*rows.at(row)));
    return cells;
}

// Edit asks for exactly one row, whatever the buttons last showed.
std::optional<int> singleRow(const ui::ListView& list)
{
    // Looks at the current item alone and returns its row counted from 0. A current item that is
    // not selected counts as no row, and the Edit handlers then do nothing.
    const ui::ListItem* item = list.selectedItem();
    if (!item || !item->selected()) return std::nullopt;
    return item->index() - 1;
}

void showRefusal(QWidget* owner, const std::optional<ui::MessageBoxRequest>& box)
{
    if (box) ui::MsgBox(box->text, box->style, box->title, owner);
}

} // namespace

frmIndexDefEdit::frmIndexDefEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmIndexDefEdit>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtIndexName, boxWidth(widths::IndexName));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    installNameKeys(ui_->edtIndexName, false);
    setUpColumns(*ui_->lvIndexFields, kFieldColumns);
    setUpColumns(*ui_->lvTestFields, kTestColumns);
    for (QPushButton* up : {ui_->btnMoveFieldUp, ui_->btnMoveTestUp}) {
        up->setText(QString());
        up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    }
    for (QPushButton* down : {ui_->btnMoveFieldDown, ui_->btnMoveTestDown}) {
        down->setText(QString());
        down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    }
    // Binds a button to a member function through onClicked, so the handlers below share one
    // signature: no arguments and no result.
    const auto click = [this](QPushButton* button, void (frmIndexDefEdit::*handler)()) {
        onClicked(button, this, [this, handler] { (this->*handler)(); });
    };
    click(ui_->btnNew, &frmIndexDefEdit::btnNew_Click);
    click(ui_->btnEdit, &frmIndexDefEdit::btnEdit_Click);
    click(ui_->btnDelete, &frmIndexDefEdit::btnDelete_Click);
    click(ui_->btnMoveFieldUp, &frmIndexDefEdit::btnMoveFieldUp_Click);
    click(ui_->btnMoveFieldDown, &frmIndexDefEdit::btnMoveFieldDown_Click);
    click(ui_->btnNewTest, &frmIndexDefEdit::btnNewTest_Click);
    click(ui_->btnEditTest, &frmIndexDefEdit::btnEditTest_Click);
    click(ui_->btnDeleteTest, &frmIndexDefEdit::btnDeleteTest_Click);
    click(ui_->btnMoveTestUp, &frmIndexDefEdit::btnMoveTestUp_Click);
    click(ui_->btnMoveTestDown, &frmIndexDefEdit::btnMoveTestDown_Click);
    click(ui_->btnOK, &frmIndexDefEdit::btnOK_Click);
    // Cancel goes to this class's reject, not straight to QDialog, so the logic's Cancel runs
    // first.
    click(ui_->btnCancel, &frmIndexDefEdit::reject);
    ui_->lvIndexFields->onItemClick =
        guarded(this, [this](ui::ListItem*) { EnableFieldButtons(); });
    ui_->lvTestFields->onItemClick = guarded(this, [this](ui::ListItem*) { EnableTestButtons(); });
    selectCurrentRow(*ui_->lvIndexFields);
    selectCurrentRow(*ui_->lvTestFields);
    // The selection can change without a click on an item, for example from the keyboard, so the
    // buttons follow this signal as well as the item click above.
    QObject::connect(ui_->lvIndexFields, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { EnableFieldButtons(); }));
    QObject::connect(ui_->lvTestFields, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { EnableTestButtons(); }));
    ui_->lvIndexFields->onDblClick = guarded(this, [this] { btnEdit_Click(); });
    ui_->lvTestFields->onDblClick = guarded(this, [this] { btnEditTest_Click(); });
    // This signal also fires when code changes the box, which is why showSecurity blocks it while
    // it sets the state.
    QObject::connect(ui_->chkSecurityIndex, &QCheckBox::toggled, this,
                     guarded(this, [this](bool checked) { logic_.setSecurityChecked(checked); }));
}

// The header's unique_ptr needs the full Ui type to delete it, and that type is included here.
frmIndexDefEdit::~frmIndexDefEdit() = default;

// A box from the logic means the definition cannot be edited: it is shown and false tells the
// caller not to run the dialog. Otherwise the name is an edit box for a new index and a plain
// label for an existing one.
bool frmIndexDefEdit::Load()
{
    const frmIndexDefEditLogic::LoadAnswer load = logic_.Load();
    if (load.box) {
        showRefusal(this, load.box);
        return false;
    }
    setWindowTitle(load.caption);
    ui_->edtIndexName->setVisible(load.newIndex);
    ui_->lblIndexName->setVisible(!load.newIndex);
    ui_->lblIndexName->setText(load.nameLabel);
    fillFieldList();
    fillTestList();
    showSecurity();
    return true;
}

void frmIndexDefEdit::fillFieldList()
{
    fill(*ui_->lvIndexFields, cellsOf(logic_.fieldRows(), &frmIndexDefEditLogic::ShowIndexFieldRow),
         {});
}

void frmIndexDefEdit::fillTestList()
{
    fill(*ui_->lvTestFields, cellsOf(logic_.testRows(), &frmIndexDefEditLogic::ShowTestFieldRow),
         {});
}

// Called after every step that adds, edits or deletes a field or test field, so the box shows what
// the logic now answers. Without the blocker, setChecked would send the state back to
// setSecurityChecked as though the user had clicked.
void frmIndexDefEdit::showSecurity()
{
    const QSignalBlocker quiet(ui_->chkSecurityIndex);
    ui_->chkSecurityIndex->setChecked(logic_.securityChecked());
    ui_->chkSecurityIndex->setEnabled(logic_.securityEnabled());
}

// The button states follow from the selected rows and the number of rows alone, so this can be run
// at any time and as often as needed.
void frmIndexDefEdit::EnableFieldButtons()
{
    const auto buttons = frmIndexDefEditLogic::buttonsFor(selectedRows(*ui_->lvIndexFields),
                                                          ui_->lvIndexFields->count());
    ui_->btnMoveFieldUp->setEnabled(buttons.moveUp);
    ui_->btnMoveFieldDown->setEnabled(buttons.moveDown);
    ui_->btnDelete->setEnabled(buttons.remove);
    ui_->btnEdit->setEnabled(buttons.edit);
}

void frmIndexDefEdit::EnableTestButtons()
{
    const auto buttons = frmIndexDefEditLogic::buttonsFor(selectedRows(*ui_->lvTestFields),
                                                          ui_->lvTestFields->count());
    ui_->btnMoveTestUp->setEnabled(buttons.moveUp);
    ui_->btnMoveTestDown->setEnabled(buttons.moveDown);
    ui_->btnDeleteTest->setEnabled(buttons.remove);
    ui_->btnEditTest->setEnabled(buttons.edit);
}

// The logic is asked first, so a refusal comes before the user has typed anything. The editor
// receives the names already in use and the definition's level and name. If addField then turns
// the new record down, a box says so and the list stays as it was.
void frmIndexDefEdit::btnNew_Click()
{
    if (const auto refused = logic_.newFieldRefusal()) return showRefusal(this, refused);
    frmIndexFieldEdit editor(this);
    editor.logic().setFieldList(logic_.fieldNames());
    editor.logic().setLevel(logic_.IndexCls()->Level);
    editor.logic().setIndexName(logic_.IndexCls()->IndexName);
    if (!editor.Load() || ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    if (!logic_.addField(editor.logic().IndexFieldCls()))
        return showRefusal(this, ui::MessageBoxRequest{QStringLiteral("Error adding Index Field."),
                                                       ui::vbOKOnly, QString()});
    fillFieldList();
    showSecurity();
}

void frmIndexDefEdit::btnEdit_Click()
{
    const auto row = singleRow(*ui_->lvIndexFields);
    if (!row) return;
    const auto field = logic_.fieldRows().at(*row);
    // Copied before the editor runs, because the user may rename the field there. The logic is
    // afterwards told only the row and this earlier name, as the editor works on the record it was
    // given.
    const QString oldName = field->FieldName;
    frmIndexFieldEdit editor(this);
    editor.logic().setFieldList(logic_.fieldNames());
    editor.logic().setIndexFieldCls(field);
    if (!editor.Load() || ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    logic_.fieldEdited(*row, oldName);
    // The edited row is selected again, so the user can go on with it.
    fill(*ui_->lvIndexFields, cellsOf(logic_.fieldRows(), &frmIndexDefEditLogic::ShowIndexFieldRow),
         Rows{*row});
    showSecurity();
}

void frmIndexDefEdit::btnDelete_Click()
{
    // The rows are read from the list before it is filled again, since filling clears the
    // selection. Afterwards nothing is selected.
    logic_.deleteFields(selectedRows(*ui_->lvIndexFields));
    fillFieldList();
    showSecurity();
}

// The logic answers with the rows where the moved fields now stand, and these are selected. If {1,
// 2} moves to {0, 1}, rows 0 and 1 are selected, and a second click moves the same fields on.
void frmIndexDefEdit::btnMoveFieldUp_Click()
{
    ui_->lvIndexFields->setFocus();
    const Rows moved = logic_.moveFieldsUp(selectedRows(*ui_->lvIndexFields));
    fill(*ui_->lvIndexFields, cellsOf(logic_.fieldRows(), &frmIndexDefEditLogic::ShowIndexFieldRow),
         moved);
}

void frmIndexDefEdit::btnMoveFieldDown_Click()
{
    ui_->lvIndexFields->setFocus();
    const Rows moved = logic_.moveFieldsDown(selectedRows(*ui_->lvIndexFields));
    fill(*ui_->lvIndexFields, cellsOf(logic_.fieldRows(), &frmIndexDefEditLogic::ShowIndexFieldRow),
         moved);
}

// Works as btnNew_Click does for index fields, with the names of the test fields as the list
// handed to the editor.
void frmIndexDefEdit::btnNewTest_Click()
{
    if (const auto refused = logic_.newTestFieldRefusal()) return showRefusal(this, refused);
    frmIndexTestFieldEdit editor(this);
    editor.logic().setFieldList(logic_.testFieldNames());
    editor.logic().setLevel(logic_.IndexCls()->Level);
    editor.logic().setIndexName(logic_.IndexCls()->IndexName);
    if (!editor.Load() || ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    if (!logic_.addTestField(editor.logic().IndexTestFieldCls()))
        return showRefusal(this,
                           ui::MessageBoxRequest{QStringLiteral("Error adding Index Test Field."),
                                                 ui::vbOKOnly, QString()});
    fillTestList();
    showSecurity();
}

void frmIndexDefEdit::btnEditTest_Click()
{
    const auto row = singleRow(*ui_->lvTestFields);
    if (!row) return;
    const auto field = logic_.testRows().at(*row);
    // Kept for the same reason as in btnEdit_Click: testFieldEdited needs the name the record had
    // before the editor could change it.
    const QString oldName = field->FieldName;
    frmIndexTestFieldEdit editor(this);
    editor.logic().setFieldList(logic_.testFieldNames());
    editor.logic().setIndexTestFieldCls(field);
    if (!editor.Load() || ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    logic_.testFieldEdited(*row, oldName);
    fill(*ui_->lvTestFields, cellsOf(logic_.testRows(), &frmIndexDefEditLogic::ShowTestFieldRow),
         Rows{*row});
    showSecurity();
}

void frmIndexDefEdit::btnDeleteTest_Click()
{
    logic_.deleteTestFields(selectedRows(*ui_->lvTestFields));
    fillTestList();
    showSecurity();
}

// Focus goes from the button to the list, and the moved test fields stay selected at their new
// rows.
void frmIndexDefEdit::btnMoveTestUp_Click()
{
    ui_->lvTestFields->setFocus();
    const Rows moved = logic_.moveTestsUp(selectedRows(*ui_->lvTestFields));
    fill(*ui_->lvTestFields, cellsOf(logic_.testRows(), &frmIndexDefEditLogic::ShowTestFieldRow),
         moved);
}

void frmIndexDefEdit::btnMoveTestDown_Click()
{
    ui_->lvTestFields->setFocus();
    const Rows moved = logic_.moveTestsDown(selectedRows(*ui_->lvTestFields));
    fill(*ui_->lvTestFields, cellsOf(logic_.testRows(), &frmIndexDefEditLogic::ShowTestFieldRow),
         moved);
}

void frmIndexDefEdit::btnOK_Click()
{
    // Text that cannot be stored is refused before the logic sees the name, and the dialog stays
    // open.
    if (refuseUnstorableText({ui_->edtIndexName}, this)) return;
    const auto answer = logic_.OK(ui_->edtIndexName->text());
    // Ok decides whether the dialog closes, not the presence of a box. The focus is set after the
    // message, on the name box or on the New button, where the user can put the matter right.
    if (!logic_.Ok()) {
        showRefusal(this, answer.box);
        if (answer.focus == frmIndexDefEditLogic::Focus::IndexName) ui_->edtIndexName->setFocus();
        if (answer.focus == frmIndexDefEditLogic::Focus::NewField) ui_->btnNew->setFocus();
        return;
    }
    accept();
}

// Qt also calls this for the Escape key and the close button of the title bar, so the logic's
// Cancel runs on those ways out too.
void frmIndexDefEdit::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.Cancel(); });
    QDialog::reject();
}

// This and the accessors below return widgets owned by the dialog, so the references are good only
// while the dialog exists.
QLineEdit& frmIndexDefEdit::edtIndexName() const
{
    return *ui_->edtIndexName;
}
QCheckBox& frmIndexDefEdit::chkSecurityIndex() const
{
    return *ui_->chkSecurityIndex;
}
ui::ListView& frmIndexDefEdit::lvIndexFields() const
{
    return *ui_->lvIndexFields;
}
ui::ListView& frmIndexDefEdit::lvTestFields() const
{
    return *ui_->lvTestFields;
}
QPushButton& frmIndexDefEdit::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
