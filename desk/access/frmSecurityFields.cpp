/*
 * Connects the widgets of the security field list, and of the editor for a single field, to the
 * logic objects that hold the data and make the decisions. New and Edit run the editor modally and
 * hand its answer to the list's logic, while Delete hands over row numbers. These three change
 * only the logic's rows and its pending set; nothing is sent until OK runs Apply. The list is
 * filled in the order of logic_.rows(), and a position in the widget is passed back as an index
 * into those rows, so the two must stay in step.
 */
#include "desk/access/frmSecurityFields.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/StoredText.h"
#include "desk/server/RecordStoreSecurityField.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmSecurityFieldEdit.h"
#include "desk/access/ui_frmSecurityFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace desk {

namespace {

constexpr std::int32_t kFieldsHelpContext = 522;
constexpr std::int32_t kFieldHelpContext = 521;

void fixedDialog(QDialog& dialog, const QString& caption, std::int32_t help)
{
    fixedDialogFrame(dialog, caption);
    // Help is the cancel button: Esc shows the topic and leaves the dialog open.
    escapeShowsHelp(&dialog, help);
}

} // namespace

frmSecurityFields::frmSecurityFields(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityFields>())
{
    ui_->setupUi(this);
    fixedDialog(*this, QStringLiteral("Security Fields"), kFieldsHelpContext);
    selectCurrentRow(*ui_->lvSecurityFields);
    QObject::connect(ui_->lvSecurityFields, &QTreeWidget::itemSelectionChanged, this,
                     guarded(this, [this] { UpdateFieldButtons(); }));
    QObject::connect(ui_->lvSecurityFields, &QTreeWidget::itemDoubleClicked, this,
                     guarded(this, [this] { btnEdit_Click(); }));
    onClicked(ui_->btnNew, this, [this] { btnNew_Click(); });
    onClicked(ui_->btnEdit, this, [this] { btnEdit_Click(); });
    onClicked(ui_->btnDelete, this, [this] { btnDelete_Click(); });
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    // Cancel sends nothing: the pending changes live in logic_ and are simply not applied.
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kFieldsHelpContext); });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmSecurityFields::~frmSecurityFields() = default;

bool frmSecurityFields::Load()
{
    // Declared outside the block so that the busy cursor is gone before the box is shown.
    std::optional<ui::MessageBoxRequest> closing;
    {
        const ui::BusyCursor busy;
        closing = logic_.Load();
    }
    if (closing) {
        // The box goes over the parent because this dialog is not on screen yet.
        showBox(*closing, parentWidget());
        return false;
    }
    showRows();
    return true;
}

void frmSecurityFields::showRows()
{
    std::vector<QStringList> rows;
    for (const SecurityFieldRow& row : logic_.rows())
        rows.push_back({row.name, row.description});
    fillRows(*ui_->lvSecurityFields, rows);
    UpdateFieldButtons();
}

void frmSecurityFields::UpdateFieldButtons()
{
    enableOnSelection(*ui_->lvSecurityFields, *ui_->btnEdit, *ui_->btnDelete);
}

void frmSecurityFields::btnNew_Click()
{
    frmSecurityFieldEdit editor(this);
    // The names come from the rows as edited so far: a field added but not yet sent counts as
    // taken, and one deleted here may be named again. The editor's Load refuses a new field when
    // this list was never set.
    editor.logic().setSecurityFieldColl(logic_.names());
    if (!editor.Load()) return;
    ui::runModal(editor);
    if (!editor.Ok()) return;
    logic_.Added(editor.logic().SecurityFieldName(), editor.logic().Description());
    showRows();
}

void frmSecurityFields::btnEdit_Click()
{
    QTreeWidget& list = *ui_->lvSecurityFields;
    QTreeWidgetItem* current = list.currentItem();
    // The tree can have a current item that is not selected, for instance after the selection is
    // cleared, so both are checked before editing.
    if (!current || !current->isSelected()) return;
    const auto row = static_cast<std::size_t>(list.indexOfTopLevelItem(current));
    frmSecurityFieldEdit editor(this);
    // A name that is not empty makes the editor treat the field as an existing one, so only its
    // description can change.
    editor.logic().setSecurityFieldName(current->text(0));
    editor.logic().setDescription(current->text(1));
    if (!editor.Load()) return;
    ui::runModal(editor);
    if (!editor.Ok()) return;
    logic_.Edited(row, editor.logic().Description());
    // The logic has already changed its own row; updating this one cell keeps the widget equal to
    // it without refilling the list.
    current->setText(1, editor.logic().Description());
}

void frmSecurityFields::btnDelete_Click()
{
    QTreeWidget& list = *ui_->lvSecurityFields;
    if (list.selectedItems().isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Deleting Security Fields will fail if the Security Field is\r"
                                  "currently being used by a Security Index.\r"
                                  "Are you sure you want to delete the selected Security Fields?"),
                   ui::vbOKCancel, QString(), this) != ui::vbOK)
        return;
    // The row numbers all refer to the list as it stands before the deletion; the logic copes with
    // their shifting and the list is refilled afterwards.
    logic_.Deleted(selectedRows(list));
    showRows();
}

void frmSecurityFields::btnOK_Click()
{
    // Must come before Apply: until an asker is set, the logic answers each question with Cancel
    // and shows nothing.
    logic_.setAsk(askingOver(this));
    saveAndClose(*this, [this] { return logic_.Apply(); });
    // A refused change left the pending set and its row shows what the server holds.
    if (result() != QDialog::Accepted) {
        showRows();
        UpdateFieldButtons();
    }
}

QTreeWidget& frmSecurityFields::lvSecurityFields() const
{
    return *ui_->lvSecurityFields;
}

frmSecurityFieldEdit::frmSecurityFieldEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityFieldEdit>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtFieldName, boxWidth(widths::SecurityFieldName));
    SecurityFieldTraits::setWidths(*this);
    fixedDialog(*this, QStringLiteral("Security Field"), kFieldHelpContext);
    // Names are capitals, digits and the underscore, typed or pasted.
    installCodeBox(ui_->edtFieldName, true);
    for (QLineEdit* box : {ui_->edtFieldName, ui_->edtDescription})
        selectAllOnEntry(box);
    onClicked(ui_->btnOk, this, [this] { btnOk_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kFieldHelpContext); });
}

frmSecurityFieldEdit::~frmSecurityFieldEdit() = default;

bool frmSecurityFieldEdit::Load()
{
    if (const auto closing = logic_.Load()) {
        showBox(*closing, parentWidget());
        return false;
    }
    const bool isNew = logic_.isNew();
    // Exactly one of the two name widgets is visible. The name is the key of the pending record,
    // so it can be typed for a new field but is only shown for an existing one.
    ui_->edtFieldName->setVisible(isNew);
    ui_->lblFieldName->setVisible(!isNew);
    ui_->lblFieldName->setText(logic_.SecurityFieldName());
    showWhole(*ui_->edtDescription, isNew ? QString() : logic_.Description());
    return true;
}

void frmSecurityFieldEdit::btnOk_Click()
{
    // Runs before the logic sees the text, so a refusal here leaves the logic's name, description
    // and Ok unchanged.
    if (refuseUnstorableText({ui_->edtFieldName, ui_->edtDescription}, this)) return;
    const FieldEditAnswer answer =
        logic_.OK(ui_->edtFieldName->text(), ui_->edtDescription->text());
    // Shows the name as the logic cleaned it, even when it is then refused. For an existing field
    // the answer carries no name. isNew() is decided in Load, so it still holds after OK has
    // stored the new name.
    if (logic_.isNew()) ui_->edtFieldName->setText(answer.name);
    if (answer.message) {
        showBox(*answer.message, this);
        // Both refusals concern the name and arise only for a new field, when the name box is
        // visible.
        ui_->edtFieldName->setFocus();
        return;
    }
    accept();
}

QLineEdit& frmSecurityFieldEdit::edtFieldName() const
{
    return *ui_->edtFieldName;
}
QLineEdit& frmSecurityFieldEdit::edtDescription() const
{
    return *ui_->edtDescription;
}

} // namespace desk
