#include "platform/mail/MailHandOff.h"

#include "platform/mail/Addresses.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/mail/ComposeDialog.h"
#include "platform/mail/MailCommand.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/SendProgressWindow.h"
#include "platform/mail/SmtpTransport.h"
#include "platform/ui/ModalDialog.h"

#include <mutex>

namespace mail {

namespace {

struct RememberedPassword {
    std::mutex mutex;
    QString user;
    QString password;
};

RememberedPassword& remembered()
{
    static RememberedPassword instance;
    return instance;
}

QString rememberedPasswordFor(const QString& user)
{
    RememberedPassword& r = remembered();
    std::lock_guard lock(r.mutex);
    return r.user == user ? r.password : QString();
}

void remember(const QString& user, const QString& password)
{
    RememberedPassword& r = remembered();
    std::lock_guard lock(r.mutex);
    r.user = user;
    r.password = password;
}

// The sender goes into the envelope and the header as a typed address does, so it is held
// to the same rule: a line break in the setting would be a further mail command. Empty when
// the sender can be used, else why not.
QString senderProblem(const QString& sender)
{
    if (isValidAddress(sender)) return {};
    return QStringLiteral("The sender '%1' is not a mail address: correct the \"Sender\" setting.")
        .arg(sender);
}

SendResult sendConfirmed(const MailSettings& settings, const QString& sender,
                         const Message& message, const QString& password, QWidget* owner)
{
    if (const QString invalid = firstInvalidAddress(message.to + message.cc); !invalid.isEmpty())
        return SendResult::failed(notAnAddressText(invalid));
    const QString from = wireAddress(sender);
    Message wire = message;
    wire.to = wireAddresses(message.to);
    wire.cc = wireAddresses(message.cc);
    MimeResult mime = buildMimeMessage(wire, from);
    if (!mime.error.isEmpty()) return SendResult::failed(mime.error);
    SendResult result = sendWithProgress(owner, mime.bytes.size(), [&](SendProgress& progress) {
        if (settings.transport == Transport::Sendmail)
            return sendBySendmail(settings.sendmail, mime.bytes, &progress);
        return sendBySmtp(settings.smtpServer, {settings.smtpUser, password}, from,
                          wire.to + wire.cc, mime.bytes, {}, &progress);
    });
    // Only the server's refusal of the login says the password is wrong: a send cancelled, cut
    // off or refused for another reason keeps it for the next try.
    if (settings.transport == Transport::Smtp && !settings.smtpUser.isEmpty()) {
        if (result.failure == SendFailure::LoginRefused)
            forgetSmtpPassword();
        else
            remember(settings.smtpUser, password);
    }
    return result;
}

} // namespace

SendResult sendMail(MailPath path, const Message& draft, QWidget* owner)
{
    const MailSettings settings = readMailSettings();
    // The user should not fill in a message that cannot go.
    if (const QString problem = unreadableAttachment(draft); !problem.isEmpty())
        return SendResult::failed(problem);
    if (path == MailPath::DesktopClient) {
        AttachmentCopies copies = copyForComposer(draft.attachments);
        if (!copies.error.isEmpty()) return SendResult::failed(copies.error);
        Message handed = draft;
        handed.attachments = std::move(copies.paths);
        qint64 composer = 0;
        SendResult result = composeInDesktopClient(settings.composer, handed, &composer);
        if (result.ok()) markHandedOver(copies.folder, composer);
        return result;
    }
    // Nor a message that no sender could send: the setting is told before the user writes.
    const QString sender = senderAddress(settings);
    if (const QString problem = senderProblem(sender); !problem.isEmpty())
        return SendResult::failed(problem);
    const bool askPassword = settings.transport == Transport::Smtp && !settings.smtpUser.isEmpty();
    ComposeDialog dialog(owner);
    dialog.load(draft, askPassword, rememberedPasswordFor(settings.smtpUser));
    if (ui::runModal(dialog) != QDialog::Accepted) return SendResult::cancelled();
    return sendConfirmed(settings, sender, dialog.message(), dialog.password(), owner);
}

void forgetSmtpPassword()
{
    remember({}, {});
}

} // namespace mail
