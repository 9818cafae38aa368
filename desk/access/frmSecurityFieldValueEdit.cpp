/*
 * Puts a modal form around the logic object that decides how one security field value is edited.
 * Load asks the logic how to open, then either fills the widgets or shows the reason and returns
 * false. OK hands the list choice and the typed text to the logic, copies its answer back to the
 * text box, message box and focus, and closes only when the logic reports Ok. The properties must
 * be set before Load, which reads them.
 */
#include "desk/access/frmSecurityFieldValueEdit.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/access/frmSecurityFields.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/server/RecordStoreSecurityFieldValue.h"
#include "desk/users/UserDialogs.h"
#include "platform/ui/ModalDialog.h"

#include "desk/access/ui_frmSecurityFieldValueEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 523;
}

frmSecurityFieldValueEdit::frmSecurityFieldValueEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityFieldValueEdit>())
{
    ui_->setupUi(this);
    SecurityFieldValueTraits::setWidths(*this);
    fixedDialogFrame(*this, QStringLiteral("Security Field Value"));
    selectAllOnEntry(ui_->edtValue);
    // Help is the cancel button: Esc shows the topic and leaves the dialog open.
    escapeShowsHelp(this, kHelpContext);
    onClicked(ui_->btnOk, this, [this] { btnOk_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kHelpContext); });
    onClicked(ui_->btnSecurityFields, this, [this] { btnSecurityFields_Click(); });
}

frmSecurityFieldValueEdit::~frmSecurityFieldValueEdit() = default;

bool frmSecurityFieldValueEdit::Load()
{
    const ValueEditOpening o = logic_.Load();
    // The box goes over the parent, because this dialog is not on screen while Load runs.
    if (o.message) showBox(*o.message, parentWidget());
    if (o.close) return false;
    ui_->lblFieldName->setText(logic_.FieldName());
    ui_->lblFieldName->setVisible(o.fieldFixed);
    ui_->cbSecurityFields->setVisible(!o.fieldFixed);
    ui_->btnSecurityFields->setVisible(o.fieldsOffered);
    if (!o.fieldFixed) LoadFieldNames(o.fields);
    showWhole(*ui_->edtValue, logic_.Value());
    return true;
}

// Replaces the whole choice and selects the first name, so an earlier selection is not kept. With
// no names the index is -1, which btnOk_Click passes on as no field chosen.
void frmSecurityFieldValueEdit::LoadFieldNames(const QStringList& names)
{
    ui_->cbSecurityFields->clear();
    ui_->cbSecurityFields->addItems(names);
    ui_->cbSecurityFields->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void frmSecurityFieldValueEdit::btnOk_Click()
{
    if (refuseUnstorableText({ui_->edtValue}, this)) return;
    std::optional<QString> chosen;
    if (ui_->cbSecurityFields->currentIndex() >= 0) chosen = ui_->cbSecurityFields->currentText();
    const ValueEditAnswer answer = logic_.OK(chosen, ui_->edtValue->text());
    // The box takes the text the logic compared, even when OK is refused, so the user sees what
    // was judged.
    showWhole(*ui_->edtValue, answer.value);
    if (answer.message) showBox(*answer.message, this);
    if (answer.focus == ValueEditAnswer::Focus::Fields) ui_->cbSecurityFields->setFocus();
    if (answer.focus == ValueEditAnswer::Focus::Value) ui_->edtValue->setFocus();
    if (logic_.Ok()) accept();
}

void frmSecurityFieldValueEdit::btnSecurityFields_Click()
{
    frmSecurityFields fields(this);
    fields.setServer(logic_.server());
    if (!fields.Load()) return;
    ui::runModal(fields);
    if (!fields.Ok()) return;
    const auto names = securityFieldNames(logic_.server());
    // A list that could not be read empties the choice rather than leaving names that may since
    // have been deleted.
    LoadFieldNames(names.value_or(QStringList{}));
    if (!names) showBox(securityFieldListFailure(connectionOf(logic_.server())), this);
}

QComboBox& frmSecurityFieldValueEdit::cbSecurityFields() const
{
    return *ui_->cbSecurityFields;
}
QLineEdit& frmSecurityFieldValueEdit::edtValue() const
{
    return *ui_->edtValue;
}

} // namespace desk
