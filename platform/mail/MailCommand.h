#pragma once
// The two programs the hand-off may start, each with an argument list, never a shell
// command line: the desktop's mail composer and a sendmail-compatible command.
#include "platform/mail/Message.h"
#include "platform/mail/SendProgress.h"
#include "platform/mail/SendResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mail {

// The composer's arguments in the form of xdg-email: the subject, the body, each cc and
// attachment, then the recipients.
QStringList composerArguments(const Message& message);

// Starts `composer` with the message and waits a few seconds for its answer: a composer
// that ended with an error is a failure, one still running has the message in front of
// the user and goes on alone. Success means the message was offered to the user, not that
// it was sent. The composer reads the attachments where they are named, whenever it likes.
// `composerPid`, when given, receives the composer's process id (0 when it did not start),
// whether it is left running or has ended: it leads a session of its own, which a mail
// program it started (a launcher such as xdg-email's) stays in.
SendResult composeInDesktopClient(const QString& composer, const Message& message,
                                  qint64* composerPid = nullptr);

// Pipes the MIME bytes into `sendmail -i -t`, which takes the recipients from the headers.
// `progress`, when given, is told the bytes the program has taken and may cancel from another
// thread while part of the message is not yet the program's: the program is then stopped
// before the message's end, and the result is SendStatus::Cancelled.
SendResult sendBySendmail(const QString& sendmail, const QByteArray& mime,
                          SendProgress* progress = nullptr);

} // namespace mail
