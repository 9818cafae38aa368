#pragma once
// The mail hand-off: one message, with its attachments, given to the user to send.
//
// The desktop-client path starts the configured composer with the message; the dialog
// path shows the compose dialog and sends what the user confirms by SMTP or through a
// sendmail-compatible command, as the machine settings say (MailSettings.h). The caller
// may delete or replace its attachment files as soon as sendMail returns: the dialog path
// has read them by then, and the composer gets copies of its own (AttachmentCopies.h).
#include "platform/mail/Message.h"
#include "platform/mail/SendResult.h"

class QWidget;

namespace mail {

enum class MailPath { DesktopClient, Dialog };

SendResult sendMail(MailPath path, const Message& draft, QWidget* owner = nullptr);

// The SMTP password the user gave is kept in this process's memory, so the next dialog
// offers it again; only a login the server refused forgets it (a cancelled or failed send
// keeps it).
void forgetSmtpPassword();

} // namespace mail
