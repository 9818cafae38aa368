#include "platform/mail/SmtpTransport.h"

#include "platform/mail/Addresses.h"
#include "platform/mail/Curl.h"
#include "platform/mail/TransferDeadline.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace mail {

namespace {

// A server that reads a few bytes a second never stalls, and must not hold the program
// (the send blocks it) for as long as it likes: two minutes for the conversation, and a
// second more for every 16 KB of the message, so that a line of 128 kbit/s still sends a
// large report and a 10 MB message has about thirteen minutes.
constexpr long kConversationSeconds = 120;
constexpr qsizetype kBytesPerSecond = 16 * 1024;

struct Upload {
    const QByteArray& data;
    qsizetype offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const auto room = static_cast<qsizetype>(size * count);
    const qsizetype n = std::min(room, upload->data.size() - upload->offset);
    std::memcpy(buffer, upload->data.constData() + upload->offset, static_cast<size_t>(n));
    upload->offset += n;
    return static_cast<size_t>(n);
}

// A line of a reply: it begins with a three-digit code.
bool hasReplyCode(const QString& line)
{
    return line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit();
}

// A reply that refuses: a 4xx or 5xx code.
bool isRefusal(const QString& reply)
{
    return hasReplyCode(reply) && (reply[0] == u'4' || reply[0] == u'5');
}

// What the mail server answered, kept as it comes: a refusal after the message (a spam
// filter's "554 ...") or of a greeting reaches the library only as an unexpected reply, and
// the user is owed the server's own reason, every line of it.
struct ServerReplies {
    QString pending;          // the lines so far of a reply of several lines
    QString refusal;          // the last refusal the conversation did not get past
    bool saidGoodbye = false; // QUIT was sent: what follows is no answer to the send
    // The message and the send's watch: the reply that accepts the message's end is the
    // first that accepts after the whole message was read.
    const Upload* upload = nullptr;
    TransferDeadline* deadline = nullptr;
    // Command bytes sent after the whole message was read (the goodbye).
    curl_off_t sentAfterMessage = 0;
};

// Whether the library has read the whole message from the upload.
bool wholeMessageRead(const ServerReplies& replies)
{
    return replies.upload && replies.upload->offset >= replies.upload->data.size();
}

// The library's words for a connection that ended under the send.
bool connectionLost(CURLcode code)
{
    return code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING;
}

// The longest reason told: a server's whole reply, but not a page of it.
constexpr qsizetype kReasonCharacters = 500;

// One line of a reply, as it comes.
void noteReplyLine(ServerReplies& replies, const char* data, size_t size)
{
    QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
    line.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (!hasReplyCode(line)) return;
    // "550-first line" announces a further line; "550 last line" ends the reply. The lines
    // are told as one: the code once, then the text of each.
    const QString text = line.mid(4).trimmed();
    if (replies.pending.isEmpty()) replies.pending = line.left(3);
    // A reply of endless lines is kept only as far as it is told.
    if (!text.isEmpty() && replies.pending.size() < kReasonCharacters)
        replies.pending += QLatin1Char(' ') + text.left(kReasonCharacters);
    if (line.size() > 3 && line[3] == u'-') return;
    const QString reply = std::exchange(replies.pending, QString());
    if (isRefusal(reply))
        replies.refusal = reply.left(kReasonCharacters);
    else
        replies.refusal.clear();
    if (reply.startsWith(u'2') && replies.deadline && wholeMessageRead(replies))
        replies.deadline->uploadAccepted();
}

// The goodbye after a refusal, and whatever the server answers to it (a "421" or a "250"
// as well as the "221" it owes), keeps the refusal: the goodbye is said as the send ends,
// after any failure. Any other reply that accepts means the conversation got past it (an
// EHLO answered by a HELO), and a later failure has another reason.
int keepServerRefusal(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto& replies = *static_cast<ServerReplies*>(user);
    if (type == CURLINFO_HEADER_OUT && size >= 4 &&
        QByteArray(data, 4).compare("QUIT", Qt::CaseInsensitive) == 0)
        replies.saidGoodbye = true;
    if (type == CURLINFO_HEADER_OUT && wholeMessageRead(replies))
        replies.sentAfterMessage += static_cast<curl_off_t>(size);
    if (type != CURLINFO_HEADER_IN || replies.saidGoodbye) return 0;
    noteReplyLine(replies, data, size);
    return 0;
}

// A server that refuses the message while it comes ("552 message too big") and hangs up
// leaves its reply unread: the library, still sending, sees only the connection reset. What
// the server said is read as the connection is closed, and kept as the refusal.
int readLateReplyAndClose(void* user, curl_socket_t socket)
{
    auto& replies = *static_cast<ServerReplies*>(user);
    if (replies.deadline)
        replies.deadline->closing(socket, replies.upload ? replies.upload->offset : 0,
                                  replies.sentAfterMessage);
    if (!replies.saidGoodbye && replies.refusal.isEmpty()) {
        std::array<char, 2048> buffer{};
        const ssize_t got = ::recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got > 0) {
            for (const QByteArray& raw :
                 QByteArray(buffer.data(), static_cast<qsizetype>(got)).split('\n'))
                noteReplyLine(replies, raw.constData(), static_cast<size_t>(raw.size()));
        }
    }
    return ::close(socket);
}

// "1 second", "5 seconds".
QString secondsText(long seconds)
{
    return QString::number(seconds) +
           (seconds == 1 ? QStringLiteral(" second") : QStringLiteral(" seconds"));
}

QString timedOutText(long seconds)
{
    return QStringLiteral("the mail server did not finish within %1.").arg(secondsText(seconds));
}

QString stalledText(long seconds)
{
    return QStringLiteral("the mail server took and said nothing for %1.")
        .arg(secondsText(seconds));
}

// The whole message reached the server, which had not said it took it when the send ended:
// it may deliver it all the same, and a user told it was not sent would send it twice.
QString maybeSentText(const QString& why)
{
    return QStringLiteral("The mail may have been sent: the whole message reached the mail "
                          "server, but %1 Check with its recipients before you send it again.")
        .arg(why);
}

QString failureText(CURLcode code, const char* detail, const QString& refusal,
                    std::optional<long> timedOutAfter)
{
    if (timedOutAfter)
        return QStringLiteral("The mail could not be sent: ") + timedOutText(*timedOutAfter);
    const QString why =
        !refusal.isEmpty()     ? QStringLiteral("the mail server answered \"%1\"").arg(refusal)
        : connectionLost(code) ? QStringLiteral("the connection to the mail server was lost.")
                               : QString::fromUtf8(*detail ? detail : curl_easy_strerror(code));
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("The mail server refused the login: %1").arg(why);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("The mail server offers no secure connection, and the password "
                              "is sent only over one: %1")
            .arg(why);
    default: return QStringLiteral("The mail could not be sent: %1").arg(why);
    }
}

} // namespace

QString smtpUrl(const QString& server)
{
    const QString trimmed = server.trimmed();
    return trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("smtp://") + trimmed;
}

long smtpTotalSeconds(qsizetype messageBytes)
{
    return kConversationSeconds + static_cast<long>(messageBytes / kBytesPerSecond);
}

SendResult sendBySmtp(const QString& server, const SmtpLogin& login, const QString& from,
                      const QStringList& recipients, const QByteArray& mime,
                      const SmtpLimits& limits, SendProgress* progress)
{
    const long totalSeconds =
        limits.totalSeconds > 0 ? limits.totalSeconds : smtpTotalSeconds(mime.size());
    // The addresses go into MAIL and RCPT commands as they are: a line break in one would be
    // a further command (a recipient nobody chose), raw 8-bit text a byte the server never
    // offered to take. Refused before the server is spoken to.
    if (const QString refused = firstNonWireAddress(QStringList{from} + recipients);
        !refused.isEmpty())
        return SendResult::failed(notAnAddressText(refused));
    // The setting's path is the name the client greets the server with, in EHLO or HELO as
    // it stands: a letter outside ASCII would go as raw bytes the server never offered to
    // take, a control character end the command.
    const std::string url = smtpUrl(server).toStdString();
    const std::optional<std::string> greeting = urlPathText(url);
    if (!greeting)
        return SendResult::failed(QStringLiteral("The mail could not be sent: the \"SMTP Server\" "
                                                 "setting '%1' cannot be read as a server.")
                                      .arg(server));
    if (std::any_of(greeting->begin(), greeting->end(), [](char c) {
            return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F;
        }))
        return SendResult::failed(
            QStringLiteral("The mail could not be sent: the name to greet the mail server with, "
                           "'%1', is no plain ASCII name: correct the \"SMTP Server\" setting.")
                .arg(QString::fromUtf8(*greeting)));
    // Before the handle, which calls into them until its end.
    ServerReplies replies;
    // The whole send's limit is kept here: the library's own would end it with the same
    // "timed out" as a stalled or unanswered connection, and the user is told which it was.
    TransferDeadline deadline(totalSeconds);
    CurlEasy curl = makeCurlEasy();
    if (!curl) return SendResult::failed(QStringLiteral("The mail could not be sent."));
    CURL* h = curl.get();
    const std::string mailFrom = "<" + from.toStdString() + ">";
    CurlList rcpt;
    for (const QString& r : recipients) {
        curl_slist* grown = curl_slist_append(rcpt.get(), ("<" + r.toStdString() + ">").c_str());
        if (!grown) return SendResult::failed(QStringLiteral("The mail could not be sent."));
        (void)rcpt.release();
        rcpt.reset(grown);
    }
    const bool withPassword = !login.user.isEmpty();
    const std::string user = login.user.toStdString();
    std::string password = login.password.toStdString();
    Upload upload{mime};
    char detail[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // STARTTLS whenever offered; a password to anything but loopback needs TLS.
    const bool plainAllowed = !withPassword || isLoopbackHost(urlHost(url));
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     static_cast<long>(plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (withPassword) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mime.size()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // A stall is a server that takes nothing and says nothing, watched by the deadline: the
    // library would count the bytes handed to the socket, not those the server took.
    deadline.stallAfter(limits.stallSeconds);
    // The goodbye is said as the send ends, under its limits: a connection kept for later
    // would be closed by the library's own handle at this one's end, which waits two minutes
    // for the reply of a server that stopped answering, past every limit of the send.
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &keepServerRefusal);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &replies);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &readLateReplyAndClose);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, &replies);
    replies.upload = &upload;
    replies.deadline = &deadline;
    deadline.watch(h);
    deadline.report(progress);
    const CURLcode code = curl_easy_perform(h);
    std::fill(password.begin(), password.end(), '\0');
    // Past the whole message and before the server's word on it, neither "sent" nor "not
    // sent" is known: a Cancel then, a hang-up or silence, say so. A refusal is the server's
    // own word that it did not take it.
    if (code != CURLE_OK && deadline.takenNotAccepted() && replies.refusal.isEmpty()) {
        const QString why =
            deadline.cancelled(code) ? QStringLiteral("the send was cancelled before it said "
                                                      "it took it.")
            : deadline.stalled(code)
                ? QStringLiteral("it did not say it took it: ") + stalledText(limits.stallSeconds)
            : deadline.ended(code)
                ? QStringLiteral("it did not say it took it: ") + timedOutText(totalSeconds)
            : connectionLost(code)
                ? QStringLiteral("the connection to it was lost before it said it took it.")
                : QStringLiteral("it did not say it took it: ") +
                      QString::fromUtf8(*detail ? detail : curl_easy_strerror(code));
        return SendResult::failed(maybeSentText(why));
    }
    if (deadline.cancelled(code)) return SendResult::cancelled();
    if (deadline.stalled(code))
        return SendResult::failed(QStringLiteral("The mail could not be sent: ") +
                                  stalledText(limits.stallSeconds));
    if (code != CURLE_OK)
        return SendResult::failed(
            failureText(code, detail, replies.refusal,
                        deadline.ended(code) ? std::optional(totalSeconds) : std::nullopt),
            code == CURLE_LOGIN_DENIED ? SendFailure::LoginRefused : SendFailure::Other);
    return SendResult::sent();
}

} // namespace mail
