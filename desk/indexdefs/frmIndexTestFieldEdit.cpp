/*
 * Moves one test field between the dialog's widgets and frmIndexTestFieldEditLogic, which makes
 * the decisions. Load fills the widgets from the logic's Form; btnOK_Click reads them back into an
 * Entry, which the logic accepts or refuses. The boxes for name, index, place and level are filled
 * and read through boxes_, the test type, literal and truth flag directly. The chosen test type
 * governs whether the literal can be typed, so cbTestType_Click runs after a user's choice and
 * again at the end of Load.
 */
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/indexdefs/FieldEditorBoxes.h"
#include "desk/indexdefs/IndexCodes.h"

#include "desk/common/StoredText.h"
#include "desk/indexdefs/ui_frmIndexTestFieldEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace desk {

frmIndexTestFieldEdit::frmIndexTestFieldEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmIndexTestFieldEdit>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtFieldName, boxWidth(widths::TestFieldName));
    setBoxWidth(*ui_->edtLiteral, boxWidth(widths::TestLiteral));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The literal box is handed over as well, because the logic can refuse an entry with
    // FieldFocus::Literal and that answer goes to boxes_.
    boxes_ = new FieldEditorBoxes(*this, {ui_->edtFieldName, ui_->cbIndexName, ui_->lblIndexName,
                                          ui_->lblRow, ui_->edtRow, ui_->edtColumn, ui_->edtLength,
                                          ui_->optPageLevel, ui_->optDetailLevel, ui_->edtLiteral});
    QObject::connect(ui_->cbTestType, &QComboBox::activated, this,
                     guarded(this, [this] { cbTestType_Click(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

// The Ui class is only declared in the header, so the unique_ptr can be destroyed only from here.
frmIndexTestFieldEdit::~frmIndexTestFieldEdit() = default;

bool frmIndexTestFieldEdit::Load()
{
    const frmIndexTestFieldEditLogic::Form form = logic_.Load();
    if (form.close) return false;
    boxes_->show(form);
    showWhole(*ui_->edtLiteral, form.literal);
    ui_->cbTestType->clear();
    ui_->cbTestType->addItems(form.type.rows());
    ui_->cbTestType->setCurrentIndex(form.type.row());
    ui_->chkTrueTest->setChecked(form.trueTest);
    // Needs the row set above: setCurrentIndex does not emit activated, and the literal box would
    // otherwise keep the state it had before.
    cbTestType_Click();
    return true;
}

// The literal box keeps its text while it is disabled.
void frmIndexTestFieldEdit::cbTestType_Click()
{
    const bool literal = logic_.literalEnabled(ui_->cbTestType->currentIndex());
    ui_->edtLiteral->setEnabled(literal);
    ui_->lblLiteral->setEnabled(literal);
}

void frmIndexTestFieldEdit::btnOK_Click()
{
    // Comes before anything is collected, so refused text never reaches the logic and the dialog
    // stays open.
    if (refuseUnstorableText({ui_->edtFieldName, ui_->edtLiteral}, this)) return;
    frmIndexTestFieldEditLogic::Entry entry;
    static_cast<FieldEntry&>(entry) = boxes_->entry();
    entry.typeIndex = ui_->cbTestType->currentIndex();
    // Taken even from a disabled box; the logic uses it for the literal test only.
    entry.literal = ui_->edtLiteral->text();
    entry.trueTest = ui_->chkTrueTest->isChecked();
    const FieldOkAnswer answer = logic_.OK(entry);
    // Ok, not the answer, decides: it is false after Load and turns true only when the entry has
    // been written.
    if (!logic_.Ok()) {
        boxes_->refuse(answer);
        return;
    }
    accept();
}

// Cancel, Escape and the title bar's close button all end here, the last two by way of QDialog.
void frmIndexTestFieldEdit::reject()
{
    // The dialog closes even when its own cleanup failed.
    runCommand(this, [&] { logic_.Cancel(); });
    QDialog::reject();
}

// Each accessor from here on returns a widget that belongs to the dialog and goes away with it.
QLineEdit& frmIndexTestFieldEdit::edtFieldName() const
{
    return *ui_->edtFieldName;
}
QComboBox& frmIndexTestFieldEdit::cbIndexName() const
{
    return *ui_->cbIndexName;
}
QLineEdit& frmIndexTestFieldEdit::edtRow() const
{
    return *ui_->edtRow;
}
QLineEdit& frmIndexTestFieldEdit::edtColumn() const
{
    return *ui_->edtColumn;
}
QLineEdit& frmIndexTestFieldEdit::edtLength() const
{
    return *ui_->edtLength;
}
QComboBox& frmIndexTestFieldEdit::cbTestType() const
{
    return *ui_->cbTestType;
}
QLineEdit& frmIndexTestFieldEdit::edtLiteral() const
{
    return *ui_->edtLiteral;
}
QRadioButton& frmIndexTestFieldEdit::optDetailLevel() const
{
    return *ui_->optDetailLevel;
}
QCheckBox& frmIndexTestFieldEdit::chkTrueTest() const
{
    return *ui_->chkTrueTest;
}
QPushButton& frmIndexTestFieldEdit::btnOK() const
{
    return *ui_->btnOK;
}

} // namespace desk
