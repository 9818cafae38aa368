/*
 * Shows a profile's index definitions in a list and passes the user's commands to the logic
 * object, which owns the rows. New and Edit run the definition editor as a modal dialog and hand
 * its record to the logic only after it was accepted. After each change the list is rebuilt from
 * the logic's rows, so the list keeps no data of its own. List items count from 1 and the logic's
 * rows from 0, and the handlers convert between them.
 */
#include "desk/indexdefs/frmIndexDef.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/indexdefs/frmIndexDefEdit.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalDialog.h"

#include "desk/indexdefs/ui_frmIndexDef.h"

#include <QPushButton>

namespace desk {

namespace {

void showBox(QWidget* owner, const std::optional<ui::MessageBoxRequest>& box)
{
    if (box) ui::MsgBox(box->text, box->style, box->title, owner);
}

} // namespace

frmIndexDef::frmIndexDef(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::frmIndexDef>())
{
    ui_->setupUi(this);
    // These flags replace the dialog's default ones, so the window has a fixed size and a title
    // bar with a close button and nothing more.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui_->lvIndexDefs->setMultiSelect(true);
    selectCurrentRow(*ui_->lvIndexDefs);
    ui_->lvIndexDefs->addColumn(QStringLiteral("Index"), 1400);
    ui_->lvIndexDefs->addColumn(QStringLiteral("Level"), 600);
    ui_->lvIndexDefs->onDblClick = guarded(this, [this] { btnEdit_Click(); });
    onClicked(ui_->btnNew, this, [this] { btnNew_Click(); });
    onClicked(ui_->btnEdit, this, [this] { btnEdit_Click(); });
    onClicked(ui_->btnDelete, this, [this] { btnDelete_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
}

// Defined here because the header only declares Ui::frmIndexDef, and the unique_ptr needs the full
// type to delete it.
frmIndexDef::~frmIndexDef() = default;

bool frmIndexDef::Load()
{
    if (!logic_.Load()) {
        showBox(this, logic_.LoadFailure());
        return false;
    }
    fill(0);
    return true;
}

// Takes a row counted from 0; a number that matches no row, such as the -1 used after a delete,
// leaves the new list without a selection.
void frmIndexDef::fill(int selected)
{
    ui::ListView& list = *ui_->lvIndexDefs;
    list.removeAll();
    const auto& rows = logic_.rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ui::ListItem* item = list.add(QString(), rows[r].name);
        item->setSubItem(1, rows[r].level);
        if (static_cast<int>(r) == selected) {
            item->setSelected(true);
            list.setSelectedItem(item);
        }
    }
    list.fitColumnsToTexts();
}

void frmIndexDef::btnNew_Click()
{
    if (const auto refused = logic_.newRefusal()) return showBox(this, refused);
    frmIndexDefEdit editor(this);
    editor.logic().setIndexList(logic_.IndexList());
    if (!editor.Load() || ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    logic_.added(editor.logic().IndexCls());
    fill(static_cast<int>(logic_.rows().size()) - 1);
}

void frmIndexDef::btnEdit_Click()
{
    const ui::ListItem* item = ui_->lvIndexDefs->selectedItem();
    // The list can have a current item that is not selected, so both are checked before the row is
    // used.
    if (!item || !item->selected()) return;
    const int row = item->index() - 1;
    const auto start = logic_.startEdit(row);
    if (!start.record) return showBox(this, start.box);
    frmIndexDefEdit editor(this);
    editor.logic().setIndexCls(*start.record);
    if (!editor.Load() || ui::runModal(editor) != QDialog::Accepted || !editor.logic().Ok()) return;
    // A definition only looked at is no change of the profile.
    if (!editor.logic().changed()) return;
    logic_.edited(row, editor.logic().IndexCls());
    fill(row);
}

void frmIndexDef::btnDelete_Click()
{
    frmIndexDefLogic::Rows selected;
    for (int i = 1; i <= ui_->lvIndexDefs->count(); ++i)
        if (ui_->lvIndexDefs->item(i)->selected()) selected.insert(i - 1);
    logic_.Delete(selected);
    fill(-1);
}

void frmIndexDef::btnOK_Click()
{
    // The box is shown whether or not the logic agreed to close; Ok alone decides if the dialog is
    // accepted, and otherwise it stays open.
    showBox(this, logic_.OK());
    if (logic_.Ok()) accept();
}

void frmIndexDef::btnHelp_Click()
{
    const ui::HelpRequest help = frmIndexDefLogic::Help();
    ui::CommonDialog dialog(this);
    dialog.HelpFile = help.helpFile;
    dialog.HelpCommand = help.command;
    dialog.HelpContext = help.context;
    dialog.ShowHelp();
}

ui::ListView& frmIndexDef::lvIndexDefs() const
{
    return *ui_->lvIndexDefs;
}
QPushButton& frmIndexDef::btnNew() const
{
    return *ui_->btnNew;
}
QPushButton& frmIndexDef::btnEdit() const
{
    return *ui_->btnEdit;
}
QPushButton& frmIndexDef::btnDelete() const
{
    return *ui_->btnDelete;
}
QPushButton& frmIndexDef::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
