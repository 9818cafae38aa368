#pragma once
// The message as MIME bytes for an SMTP server or a sendmail command: a multipart/mixed
// message with the body as UTF-8 text and every attachment in base64.
#include "platform/mail/Message.h"

#include <QByteArray>
#include <QString>

namespace mail {

struct [[nodiscard]] MimeResult {
    QByteArray bytes; // CRLF line ends throughout
    QString error;    // an address that is no wire address (Addresses.h), an attachment
                      // that cannot be read; bytes is empty then
};

// The error text for the first attachment that is no readable file, or an empty text.
QString unreadableAttachment(const Message& message);

MimeResult buildMimeMessage(const Message& message, const QString& from);

// "text" as a header value: unchanged when it is short printable ASCII, else as
// RFC 2047 encoded words. Line breaks never survive into a header.
QByteArray encodeHeaderText(const QString& text);

} // namespace mail
