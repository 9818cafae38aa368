/*
 * Lets the user edit a mail draft and hands back the result. load keeps the whole draft and fills
 * the fields; message lays the typed text over that copy, so whatever has no editable field, such
 * as the attachment paths, comes back unchanged. Send accepts the dialog only when problem finds
 * nothing.
 */
#include "platform/mail/ComposeDialog.h"

#include "platform/mail/Addresses.h"
#include "platform/mail/ui_ComposeDialog.h"

#include <QFileInfo>

namespace mail {

ComposeDialog::ComposeDialog(QWidget* owner) : QDialog(owner), ui_(new Ui::ComposeDialog)
{
    ui_->setupUi(this);
    connect(ui_->btnSend, &QPushButton::clicked, this, &ComposeDialog::send);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where Ui::ComposeDialog is complete, because the unique_ptr must be able to delete
// it.
ComposeDialog::~ComposeDialog() = default;

void ComposeDialog::load(const Message& draft, bool askPassword, const QString& password)
{
    draft_ = draft;
    ui_->edtTo->setText(draft.to.join(QLatin1String(", ")));
    ui_->edtCc->setText(draft.cc.join(QLatin1String(", ")));
    ui_->edtSubject->setText(draft.subject);
    ui_->edtBody->setPlainText(draft.body);
    // addItem appends, so a second load would otherwise keep the earlier names.
    ui_->lbAttachments->clear();
    for (const QString& path : draft.attachments)
        ui_->lbAttachments->addItem(QFileInfo(path).fileName());
    askPassword_ = askPassword;
    ui_->lblPassword->setVisible(askPassword);
    ui_->edtPassword->setVisible(askPassword);
    ui_->edtPassword->setText(askPassword ? password : QString());
    ui_->lblProblem->clear();
}

Message ComposeDialog::message() const
{
    Message result = draft_;
    result.to = splitAddresses(ui_->edtTo->text());
    result.cc = splitAddresses(ui_->edtCc->text());
    result.subject = ui_->edtSubject->text();
    result.body = ui_->edtBody->toPlainText();
    return result;
}

QString ComposeDialog::password() const
{
    return askPassword_ ? ui_->edtPassword->text() : QString();
}

QString ComposeDialog::problem() const
{
    const Message typed = message();
    if (typed.to.isEmpty()) return QStringLiteral("Enter at least one recipient.");
    // To is searched before Cc, and only the first bad address is reported.
    const QString invalid = firstInvalidAddress(typed.to + typed.cc);
    if (!invalid.isEmpty()) return notAnAddressText(invalid);
    return {};
}

void ComposeDialog::send()
{
    const QString why = problem();
    // Set even when empty, which wipes the message of an earlier attempt.
    ui_->lblProblem->setText(why);
    if (why.isEmpty()) accept();
}

} // namespace mail
