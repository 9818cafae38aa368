/*
 * Carries one index field between frmIndexFieldEditLogic and the widgets of a dialog. Load asks
 * the logic for a Form and copies it into the boxes; btnOK_Click gathers the boxes into an Entry
 * and closes the dialog only once the logic reports Ok. Name, index, place and level pass through
 * boxes_, while the type list, century options and sort box are handled here. Load has to run
 * before OK, because the logic reads the chosen row against the type list it built while loading.
 */
#include "desk/indexdefs/frmIndexFieldEdit.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/OptionButtons.h"
#include "desk/common/StoredText.h"
#include "desk/indexdefs/FieldEditorBoxes.h"
#include "desk/indexdefs/IndexCodes.h"

#include "desk/indexdefs/ui_frmIndexFieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace desk {

frmIndexFieldEdit::frmIndexFieldEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmIndexFieldEdit>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtFieldName, boxWidth(widths::IndexFieldName));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The last place is for a literal box, which this dialog does not have.
    boxes_ = new FieldEditorBoxes(*this, {ui_->edtFieldName, ui_->cbIndexName, ui_->lblIndexName,
                                          ui_->lblRow, ui_->edtRow, ui_->edtColumn, ui_->edtLength,
                                          ui_->optPageLevel, ui_->optDetailLevel, nullptr});
    // QComboBox emits activated for a user's choice only, not for setCurrentIndex.
    QObject::connect(ui_->cbIndexFieldType, &QComboBox::activated, this,
                     guarded(this, [this] { cbIndexFieldType_Click(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
frmIndexFieldEdit::~frmIndexFieldEdit() = default;

bool frmIndexFieldEdit::Load()
{
    const frmIndexFieldEditLogic::Form form = logic_.Load();
    if (form.close) {
        if (form.box) ui::MsgBox(form.box->text, form.box->style, form.box->title, this);
        return false;
    }
    boxes_->show(form);
    ui_->cbIndexFieldType->clear();
    ui_->cbIndexFieldType->addItems(form.type.rows());
    ui_->cbIndexFieldType->setCurrentIndex(form.type.row());
    QRadioButton* century = form.century == indexcodes::k20thCentury   ? ui_->opt20thCentury
                            : form.century == indexcodes::k21stCentury ? ui_->opt21stCentury
                                                                       : ui_->optCrossCentury;
    chooseOption(*century);
    ui_->chkSortAscending->setChecked(form.sortAscending);
    // Filling the list above emits no activated signal, so the century frame is brought into line
    // by hand, after the row is set.
    cbIndexFieldType_Click();
    return true;
}

// The century options are offered for the types with a two-digit year; the chosen option
// stays chosen while they are not.
void frmIndexFieldEdit::cbIndexFieldType_Click()
{
    ui_->frameDateProcessing->setEnabled(
        logic_.centuryEnabled(ui_->cbIndexFieldType->currentIndex()));
}

void frmIndexFieldEdit::btnOK_Click()
{
    if (refuseUnstorableText({ui_->edtFieldName, ui_->cbIndexName}, this)) return;
    frmIndexFieldEditLogic::Entry entry;
    // Fills only the FieldEntry part of the entry; the members below come from this dialog's own
    // widgets.
    static_cast<FieldEntry&>(entry) = boxes_->entry();
    entry.typeIndex = ui_->cbIndexFieldType->currentIndex();
    // The options are read even while their frame is disabled; the logic decides whether the
    // century counts for the chosen type.
    entry.century = ui_->opt20thCentury->isChecked()   ? indexcodes::k20thCentury
                    : ui_->opt21stCentury->isChecked() ? indexcodes::k21stCentury
                                                       : indexcodes::kCrossCentury;
    entry.sortAscending = ui_->chkSortAscending->isChecked();
    const FieldOkAnswer answer = logic_.OK(entry);
    if (!logic_.Ok()) {
        boxes_->refuse(answer);
        return;
    }
    accept();
}

// Escape and the title bar's close button arrive here too, since QDialog sends both to reject().
void frmIndexFieldEdit::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.Cancel(); });
    QDialog::reject();
}

// The references handed out from here on stay valid only as long as the dialog lives.
QLineEdit& frmIndexFieldEdit::edtFieldName() const
{
    return *ui_->edtFieldName;
}
QComboBox& frmIndexFieldEdit::cbIndexName() const
{
    return *ui_->cbIndexName;
}
QLineEdit& frmIndexFieldEdit::edtRow() const
{
    return *ui_->edtRow;
}
QLineEdit& frmIndexFieldEdit::edtColumn() const
{
    return *ui_->edtColumn;
}
QLineEdit& frmIndexFieldEdit::edtLength() const
{
    return *ui_->edtLength;
}
QComboBox& frmIndexFieldEdit::cbIndexFieldType() const
{
    return *ui_->cbIndexFieldType;
}
QRadioButton& frmIndexFieldEdit::optDetailLevel() const
{
    return *ui_->optDetailLevel;
}
QRadioButton& frmIndexFieldEdit::opt20thCentury() const
{
    return *ui_->opt20thCentury;
}
QCheckBox& frmIndexFieldEdit::chkSortAscending() const
{
    return *ui_->chkSortAscending;
}
QPushButton& frmIndexFieldEdit::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
