/*
 * Shows one owner's security field values and collects edits to them, which reach the server only
 * at OK. Add and Change run the value editor and report its result to the logic, while Remove
 * reports the selected positions. The list widget and the logic's rows are kept in the same order,
 * because a row is identified to the logic by its position alone. Cancel therefore drops whatever
 * was edited, as nothing has been sent.
 */
#include "desk/access/frmSecurityFieldValues.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/access/frmSecurityFieldValueEdit.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmSecurityFieldValues.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 504;
}

frmSecurityFieldValues::frmSecurityFieldValues(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityFieldValues>())
{
    ui_->setupUi(this);
    fixedDialogFrame(*this, QStringLiteral("Security Field Values"));
    selectCurrentRow(*ui_->lvSecurityFields);
    QObject::connect(ui_->lvSecurityFields, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { UpdateValueButtons(); }));
    QObject::connect(ui_->lvSecurityFields, &QTreeWidget::itemDoubleClicked, this,
                     guarded(this, [this] { btnChange_Click(); }));
    onClicked(ui_->btnAdd, this, [this] { btnAdd_Click(); });
    onClicked(ui_->btnChange, this, [this] { btnChange_Click(); });
    onClicked(ui_->btnRemove, this, [this] { btnRemove_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kHelpContext); });
}

frmSecurityFieldValues::~frmSecurityFieldValues() = default;

bool frmSecurityFieldValues::Load()
{
    const auto o = openedBy(parentWidget(), [this] { return logic_.Load(); });
    if (!o) return false;
    ui_->lblFieldOwnerLabel->setText(o->ownerLabel);
    ui_->lblFieldOwner->setText(o->owner);
    showRows();
    return true;
}

// Rebuilds the list from the logic's rows, which brings the positions of both back in step after
// rows were erased or added there.
void frmSecurityFieldValues::showRows()
{
    std::vector<QStringList> rows;
    for (const FieldValueRow& row : logic_.rows())
        rows.push_back({row.field, row.value});
    fillRows(*ui_->lvSecurityFields, rows);
    UpdateValueButtons();
}

void frmSecurityFieldValues::UpdateValueButtons()
{
    enableOnSelection(*ui_->lvSecurityFields, *ui_->btnChange, *ui_->btnRemove);
}

void frmSecurityFieldValues::btnAdd_Click()
{
    frmSecurityFieldValueEdit editor(this);
    editor.setServer(logic_.server());
    // These are the rows as now shown, pending edits included. A pair added a moment ago is
    // refused as a duplicate, and one just removed can be added again.
    editor.setSecurityFieldValueColl(logic_.rowRecords());
    if (!editor.Load()) return;
    ui::runModal(editor);
    if (!editor.Ok()) return;
    // The logic appends the pair to its rows and the list appends an item, so both get the same
    // last position.
    logic_.Added(editor.FieldName(), editor.Value());
    ui_->lvSecurityFields->addTopLevelItem(
        new QTreeWidgetItem(QStringList{editor.FieldName(), editor.Value()}));
}

// Serves the Change button and a double click. Giving the editor a field name makes the field
// fixed, so only the value can differ afterwards and only column 1 is updated.
void frmSecurityFieldValues::btnChange_Click()
{
    QTreeWidget& list = *ui_->lvSecurityFields;
    QTreeWidgetItem* current = list.currentItem();
    // The current item can be unselected, and then there is nothing to change.
    if (!current || !current->isSelected()) return;
    const auto row = static_cast<std::size_t>(list.indexOfTopLevelItem(current));
    frmSecurityFieldValueEdit editor(this);
    editor.setServer(logic_.server());
    editor.setSecurityFieldValueColl(logic_.rowRecords());
    editor.setFieldName(current->text(0));
    editor.setValue(current->text(1));
    if (!editor.Load()) return;
    ui::runModal(editor);
    if (!editor.Ok()) return;
    logic_.Changed(row, editor.Value());
    current->setText(1, editor.Value());
}

void frmSecurityFieldValues::btnRemove_Click()
{
    QTreeWidget& list = *ui_->lvSecurityFields;
    if (list.selectedItems().isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to remove the selected Security Field "
                                  "Values?"),
                   ui::vbOKCancel, QString(), this) != ui::vbOK)
        return;
    // All positions go over in one call, as they were before any removal. Removing rows 0 and 2
    // one call at a time would shift old row 2 to position 1 after the first call. The list is
    // then refilled, since the rows that remain have moved up.
    logic_.Removed(selectedRows(list));
    showRows();
}

void frmSecurityFieldValues::btnOK_Click()
{
    // Must come before Apply, which may ask whether to go on when the owner was deleted and made
    // anew; the question then appears over this dialog.
    logic_.setAsk(askingOver(this));
    saveAndClose(*this, [this] { return logic_.Apply(); });
    // A refused change left the pending set and its row shows what the server holds.
    if (result() != QDialog::Accepted) {
        showRows();
        UpdateValueButtons();
    }
}

QLabel& frmSecurityFieldValues::lblFieldOwnerLabel() const
{
    return *ui_->lblFieldOwnerLabel;
}
QTreeWidget& frmSecurityFieldValues::lvSecurityFields() const
{
    return *ui_->lvSecurityFields;
}
QPushButton& frmSecurityFieldValues::btnChange() const
{
    return *ui_->btnChange;
}
QPushButton& frmSecurityFieldValues::btnRemove() const
{
    return *ui_->btnRemove;
}

} // namespace desk
