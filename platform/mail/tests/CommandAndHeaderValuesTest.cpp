// Every value that goes into an SMTP command or a header line, fed a line break: refused
// before the server is spoken to, or encoded so that it stays inside its own command or
// header and arrives whole. A command the client speaks, or a header it writes, that no
// row names fails the last test: a value added later cannot miss its row.
#include "platform/mail/MimeMessage.h"
#include "platform/mail/SmtpTransport.h"
#include "testing/MimeParts.h"
#include "testing/SmtpSink.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace mail {
namespace {

// What a caller hands the two builders of a send: the message and its envelope.
struct Values {
    QString server; // as the "SMTP Server" setting; the sink's URL when empty
    SmtpLogin login{QStringLiteral("ann"), QStringLiteral("s3cret")};
    QString from = QStringLiteral("desk@example.org");
    QStringList to{QStringLiteral("bob@example.org")};
    QStringList cc{QStringLiteral("cy@example.org")};
    QString subject = QStringLiteral("Quivra Report");
    QString body = QStringLiteral("The attached report is sent from Quivra");
    QString attachmentName = QStringLiteral("r1.pdf");
};

struct Sent {
    QString headerError;  // why the message was refused, or ""
    bool refused = false; // by the transport
    QString error;
    std::vector<std::string> commands;
    std::vector<qvtest::SmtpSink::Received> received;
};

// The message is built, then sent; a message refused is still offered to the transport as
// a plain one, so that each of the two holds its own addresses to the rule.
Sent send(const Values& values)
{
    qvtest::TempDir dir;
    qvtest::SmtpSink sink(values.login.user.toStdString(), values.login.password.toStdString());
    Message message;
    message.to = values.to;
    message.cc = values.cc;
    message.subject = values.subject;
    message.body = values.body;
    message.attachments = {QString::fromStdString(dir.path()) + QLatin1Char('/') +
                           values.attachmentName};
    QFile file(message.attachments[0]);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("%PDF") == 4);
    file.close();
    Sent sent;
    MimeResult mime = buildMimeMessage(message, values.from);
    sent.headerError = mime.error;
    if (!mime.error.isEmpty()) mime.bytes = "Subject: plain\r\n\r\ntext\r\n";
    const QString server = values.server.isEmpty() ? QString::fromStdString(sink.url())
                                                   : values.server.arg(sink.port());
    const SendResult result =
        sendBySmtp(server, values.login, values.from, values.to + values.cc, mime.bytes);
    sent.refused = !result.ok();
    sent.error = result.error;
    sent.commands = sink.commands();
    sent.received = sink.received();
    return sent;
}

bool goesIntoAHeader(const std::vector<std::string>& places)
{
    return std::any_of(places.begin(), places.end(), [](const std::string& place) {
        return std::any_of(place.begin(), place.end(), [](char c) { return std::islower(c); });
    });
}

enum class Outcome { Refused, Encoded };

struct ValueRow {
    const char* value;
    // The commands (by verb) and header lines it goes into.
    std::vector<std::string> places;
    Outcome outcome;
    // Puts `broken` (a value with line breaks in it) into the values.
    void (*put)(Values&, const QString& broken);
    // Encoded: the value arrived whole in what the server received.
    bool (*arrived)(const qvtest::SmtpSink::Received&, const qvtest::ParsedMail&,
                    const QString& broken);
};

std::string oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.toStdString();
}

// The RFC 2231 file name of an attachment part, decoded.
std::string encodedFileName(const qvtest::MimePart& part)
{
    const std::string key = "filename*=UTF-8''";
    const std::size_t at = part.headers.find(key);
    if (at == std::string::npos) return part.fileName;
    const std::size_t end = part.headers.find_first_of(";\r", at);
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(part.headers.substr(
                                               at + key.size(), end - at - key.size())))
        .toStdString();
}

const ValueRow kValueRows[] = {
    {"sender",
     {"MAIL", "From"},
     Outcome::Refused,
     [](Values& v, const QString& b) { v.from = QStringLiteral("desk@example.org") + b; },
     nullptr},
    {"recipient",
     {"RCPT", "To"},
     Outcome::Refused,
     [](Values& v, const QString& b) { v.to = {QStringLiteral("bob@example.org") + b}; },
     nullptr},
    {"copy recipient",
     {"RCPT", "Cc"},
     Outcome::Refused,
     [](Values& v, const QString& b) { v.cc = {QStringLiteral("cy@example.org") + b}; },
     nullptr},
    // The mail server setting names the host and, in its path, the name the client greets
    // with, in a HELO too when the server does not know EHLO.
    {"mail server",
     {"EHLO", "HELO"},
     Outcome::Refused,
     [](Values& v, const QString& b) { v.server = QStringLiteral("smtp://127.0.0.1:%1/desk") + b; },
     nullptr},
    {"mail server, escaped",
     {"EHLO", "HELO"},
     Outcome::Refused,
     [](Values& v, const QString& b) {
         v.server = QStringLiteral("smtp://127.0.0.1:%1/desk") +
                    QString::fromLatin1(QUrl::toPercentEncoding(b));
     },
     nullptr},
    // A login goes in base64.
    {"login name",
     {"AUTH"},
     Outcome::Encoded,
     [](Values& v, const QString& b) { v.login.user = QStringLiteral("ann") + b; },
     [](const qvtest::SmtpSink::Received& r, const qvtest::ParsedMail&, const QString& b) {
         return r.user == (QStringLiteral("ann") + b).toStdString();
     }},
    {"password",
     {"AUTH"},
     Outcome::Encoded,
     [](Values& v, const QString& b) { v.login.password = QStringLiteral("s3cret") + b; },
     [](const qvtest::SmtpSink::Received& r, const qvtest::ParsedMail&, const QString&) {
         return r.user == "ann"; // the sink takes only the password it was given
     }},
    // A subject is one line: a break in it shows as a blank.
    {"subject",
     {"Subject"},
     Outcome::Encoded,
     [](Values& v, const QString& b) { v.subject = QStringLiteral("Quivra Report") + b; },
     [](const qvtest::SmtpSink::Received&, const qvtest::ParsedMail& m, const QString& b) {
         return qvtest::decodeHeaderText(m.header("Subject")) ==
                oneLine(QStringLiteral("Quivra Report") + b);
     }},
    {"attachment name",
     {"Content-Type", "Content-Disposition"},
     Outcome::Encoded,
     [](Values& v, const QString& b) { v.attachmentName = QStringLiteral("r1") + b + ".pdf"; },
     [](const qvtest::SmtpSink::Received&, const qvtest::ParsedMail& m, const QString& b) {
         return m.parts.size() == 2 &&
                encodedFileName(m.parts[1]) == (QStringLiteral("r1") + b + ".pdf").toStdString();
     }},
    // The text goes in base64: a line of a lone dot cannot end the message early.
    {"body",
     {},
     Outcome::Encoded,
     [](Values& v, const QString& b) { v.body = QStringLiteral("The report") + b + "." + b; },
     [](const qvtest::SmtpSink::Received&, const qvtest::ParsedMail& m, const QString& b) {
         QString crlf = QStringLiteral("The report") + b + "." + b;
         crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
         crlf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
         crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
         return !m.parts.empty() && m.parts[0].body == crlf.toStdString();
     }},
};

// Commands and headers that carry nothing of the caller's.
const std::set<std::string> kWithoutValues{
    "DATA", "RSET", "NOOP", "QUIT", "Date", "MIME-Version", "Content-Transfer-Encoding"};

const std::string kInjected = "RCPT TO:<eve@example.org>";

bool eightBit(const std::string& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 127; });
}

TEST(CommandAndHeaderValues, ALineBreakInAnyValueIsRefusedOrEncoded)
{
    for (const ValueRow& row : kValueRows) {
        for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
            const QString broken = QString::fromLatin1(lineBreak) +
                                   QString::fromStdString(kInjected) +
                                   QString::fromLatin1(lineBreak) + "Bcc: eve@example.org";
            SCOPED_TRACE(std::string(row.value) + " with " +
                         (std::string(lineBreak) == "\r\n" ? "CR LF"
                          : std::string(lineBreak) == "\n" ? "LF"
                                                           : "CR"));
            Values values;
            row.put(values, broken);
            const Sent sent = send(values);
            for (const std::string& command : sent.commands) {
                EXPECT_NE(command.rfind("RCPT TO:<eve", 0), 0u) << "a command was added";
                EXPECT_EQ(command.find("Bcc"), std::string::npos) << command;
            }
            for (const auto& received : sent.received)
                for (const std::string& recipient : received.recipients)
                    EXPECT_NE(recipient, "eve@example.org");
            if (row.outcome == Outcome::Refused) {
                EXPECT_EQ(!sent.headerError.isEmpty(), goesIntoAHeader(row.places));
                EXPECT_TRUE(sent.refused);
                EXPECT_FALSE(sent.error.isEmpty());
                EXPECT_TRUE(sent.commands.empty()) << "the server was spoken to";
                EXPECT_TRUE(sent.received.empty());
                continue;
            }
            ASSERT_TRUE(sent.headerError.isEmpty()) << sent.headerError.toStdString();
            ASSERT_FALSE(sent.refused) << sent.error.toStdString();
            ASSERT_EQ(sent.received.size(), 1u);
            const qvtest::ParsedMail mail = qvtest::parseMail(sent.received[0].data);
            EXPECT_EQ(mail.header("Bcc"), "") << "a header was added";
            EXPECT_EQ(mail.headers.find("\r\nRCPT"), std::string::npos);
            EXPECT_TRUE(row.arrived(sent.received[0], mail, broken)) << "not arrived whole";
        }
    }
}

// Letters outside ASCII in a value: an address is refused (the wire form of a typed
// address is made before it comes here), and so is a name to greet the server with (the
// mail server setting's path), everything else goes as 7-bit text.
TEST(CommandAndHeaderValues, NoValueReachesTheServerAsRawEightBitText)
{
    const QString umlaut = QString::fromUtf8("\xc3\xbc");
    for (const ValueRow& row : kValueRows) {
        SCOPED_TRACE(row.value);
        Values values;
        // Put where a line break would go; an address gets it before the "@".
        row.put(values, umlaut);
        for (QString* address : {&values.from, &values.to[0], &values.cc[0]})
            if (address->endsWith(umlaut))
                *address = address->chopped(umlaut.size()).replace('@', umlaut + '@');
        const Sent sent = send(values);
        for (const std::string& command : sent.commands)
            EXPECT_FALSE(eightBit(command)) << command;
        if (row.outcome == Outcome::Refused) {
            EXPECT_EQ(!sent.headerError.isEmpty(), goesIntoAHeader(row.places));
            EXPECT_TRUE(sent.refused);
            EXPECT_TRUE(sent.commands.empty());
            continue;
        }
        ASSERT_EQ(sent.received.size(), 1u) << sent.error.toStdString();
        EXPECT_FALSE(eightBit(sent.received[0].data));
        const qvtest::ParsedMail mail = qvtest::parseMail(sent.received[0].data);
        EXPECT_TRUE(row.arrived(sent.received[0], mail, umlaut)) << "not arrived whole";
    }
}

std::set<std::string> headerNames(const std::string& headers)
{
    std::set<std::string> names;
    std::size_t at = 0;
    while (at < headers.size()) {
        std::size_t end = headers.find("\r\n", at);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(at, end - at);
        if (!line.empty() && line[0] != ' ' && line[0] != '\t' &&
            line.find(':') != std::string::npos)
            names.insert(line.substr(0, line.find(':')));
        at = end + 2;
    }
    return names;
}

// A send with every value set: each command the client speaks and each header it writes
// is a place of a row, or carries nothing of the caller's.
TEST(CommandAndHeaderValues, EveryCommandAndHeaderHasARow)
{
    const Sent sent = send(Values{});
    ASSERT_TRUE(sent.headerError.isEmpty()) << sent.headerError.toStdString();
    ASSERT_FALSE(sent.refused) << sent.error.toStdString();
    ASSERT_EQ(sent.received.size(), 1u);
    std::set<std::string> places;
    for (const std::string& command : sent.commands) {
        std::string verb = command.substr(0, command.find(' '));
        std::transform(verb.begin(), verb.end(), verb.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        places.insert(verb);
    }
    const qvtest::ParsedMail mail = qvtest::parseMail(sent.received[0].data);
    places.merge(headerNames(mail.headers));
    for (const qvtest::MimePart& part : mail.parts)
        places.merge(headerNames(part.headers));
    ASSERT_TRUE(places.count("AUTH") && places.count("Subject")) << "not a whole send";

    std::set<std::string> rows = kWithoutValues;
    for (const ValueRow& row : kValueRows)
        rows.insert(row.places.begin(), row.places.end());
    for (const std::string& place : places)
        EXPECT_TRUE(rows.count(place)) << "no row for the values that go into " << place;
}

} // namespace
} // namespace mail
