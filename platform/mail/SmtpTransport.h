#pragma once
// Sends MIME bytes to an SMTP server with libcurl. The connection is upgraded to TLS
// whenever the server offers it; a password goes over a plain connection only to a
// loopback address, anywhere else TLS is required before logging in.
#include "platform/mail/SendProgress.h"
#include "platform/mail/SendResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mail {

struct SmtpLogin {
    QString user;     // empty: no login
    QString password; // held in memory only, never logged
};

// "host", "host:port" or a "smtp://" / "smtps://" URL, as the "SMTP Server" setting.
QString smtpUrl(const QString& server);

// The time a send of `messageBytes` may take in all, in seconds.
long smtpTotalSeconds(qsizetype messageBytes);

// How long a send may wait for the server: to connect and be greeted, for a byte while the
// conversation stalls, and for the whole send.
struct SmtpLimits {
    long connectSeconds = 30;
    long stallSeconds = 60;
    long totalSeconds = 0; // 0: as smtpTotalSeconds gives it for the message
};

// `progress`, when given, is told the bytes sent and may cancel the send from another thread:
// a cancelled send is SendStatus::Cancelled, and the server has not taken the message.
SendResult sendBySmtp(const QString& server, const SmtpLogin& login, const QString& from,
                      const QStringList& recipients, const QByteArray& mime,
                      const SmtpLimits& limits = {}, SendProgress* progress = nullptr);

} // namespace mail
