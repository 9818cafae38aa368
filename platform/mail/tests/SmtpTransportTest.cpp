// SMTP against the loopback sink: envelope and bytes arrive as given, logins are
// checked, and a password leaves the machine only over TLS.
#include "platform/mail/SmtpTransport.h"
#include "platform/mail/Curl.h"
#include "testing/LoopbackServer.h"
#include "testing/SmtpSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace mail {
namespace {

const QByteArray kMime = "From: qv@example.org\r\nTo: ann@example.org\r\nSubject: s\r\n\r\n"
                         "line one\r\n.starts with a dot\r\n.\r\nlast\r\n";

TEST(SmtpTransport, SinkReceivesEnvelopeAndBytes)
{
    qvtest::SmtpSink sink;
    const SendResult result =
        sendBySmtp(QString::fromStdString(sink.url()), {}, QStringLiteral("qv@example.org"),
                   {"ann@example.org", "cy@example.org"}, kMime);
    ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    const auto received = sink.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].from, "qv@example.org");
    EXPECT_EQ(received[0].recipients,
              (std::vector<std::string>{"ann@example.org", "cy@example.org"}));
    EXPECT_EQ(received[0].data, kMime.toStdString());
    EXPECT_EQ(received[0].user, "");
}

TEST(SmtpTransport, LoginAcceptedAndRefused)
{
    qvtest::SmtpSink sink("ann", "s3cret");
    const QString url = QString::fromStdString(sink.url());
    const QStringList to{"bob@example.org"};
    const SendResult good = sendBySmtp(url, {QStringLiteral("ann"), QStringLiteral("s3cret")},
                                       QStringLiteral("ann@example.org"), to, kMime);
    EXPECT_EQ(good.status, SendStatus::Sent) << good.error.toStdString();

    const SendResult bad = sendBySmtp(url, {QStringLiteral("ann"), QStringLiteral("guess")},
                                      QStringLiteral("ann@example.org"), to, kMime);
    EXPECT_EQ(bad.status, SendStatus::Failed);
    EXPECT_TRUE(bad.error.startsWith(QStringLiteral("The mail server refused the login")))
        << bad.error.toStdString();
    EXPECT_FALSE(bad.error.contains(QStringLiteral("guess")));

    const SendResult none = sendBySmtp(url, {}, QStringLiteral("ann@example.org"), to, kMime);
    EXPECT_EQ(none.status, SendStatus::Failed);

    const auto received = sink.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].user, "ann");
    EXPECT_EQ(sink.refusedLogins(), std::vector<std::string>{"ann"});
}

TEST(SmtpTransport, NoServerIsAFailure)
{
    std::string url;
    {
        qvtest::SmtpSink gone;
        url = gone.url();
    }
    const SendResult result =
        sendBySmtp(QString::fromStdString(url), {}, QStringLiteral("qv@example.org"),
                   {"a@example.org"}, kMime);
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("The mail could not be sent: ")));
}

// A server that refuses the message after its body is told in its own words.
TEST(SmtpTransport, ARefusalAfterTheMessageGivesTheServersReason)
{
    qvtest::SmtpSink sink;
    sink.refuseData("554 5.7.1 rejected as spam");
    const SendResult result =
        sendBySmtp(QString::fromStdString(sink.url()), {}, QStringLiteral("qv@example.org"),
                   {"a@example.org"}, kMime);
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_EQ(result.error, QStringLiteral("The mail could not be sent: the mail server answered "
                                           "\"554 5.7.1 rejected as spam\""));
    EXPECT_TRUE(sink.received().empty());
}

// A refusal the conversation got past (an EHLO the server does not know, answered by
// falling back to HELO) is not the reason of a later failure: a server that drops the
// connection after the message is not said to have answered with that old refusal.
TEST(SmtpTransport, ARefusalTheConversationGotPastIsNotTheReasonOfALaterFailure)
{
    std::atomic<bool> messageRead{false};
    qvtest::LoopbackServer server([&](qvtest::LoopbackConnection& c) {
        if (!c.write("220 old ESMTP\r\n")) return;
        std::string line;
        while (c.readLine(line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                if (!c.write("502 5.5.1 EHLO not implemented\r\n")) return;
            } else if (verb == "DATA") {
                std::string data;
                if (!c.write("354 go ahead\r\n") || !c.readUntil("\r\n.\r\n", data)) return;
                messageRead = true;
                return; // gone without a word
            } else if (!c.write("250 OK\r\n")) {
                return;
            }
        }
    });
    const SendResult result =
        sendBySmtp(QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()), {},
                   QStringLiteral("qv@example.org"), {"a@example.org"}, kMime);
    ASSERT_TRUE(messageRead.load()) << result.error.toStdString();
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("The mail could not be sent: ")))
        << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QStringLiteral("502"))) << result.error.toStdString();
}

TEST(SmtpTransport, ServerSettingBecomesAUrl)
{
    EXPECT_EQ(smtpUrl(QStringLiteral(" mail.example.org ")),
              QStringLiteral("smtp://mail.example.org"));
    EXPECT_EQ(smtpUrl(QStringLiteral("mail.example.org:587")),
              QStringLiteral("smtp://mail.example.org:587"));
    EXPECT_EQ(smtpUrl(QStringLiteral("smtps://mail.example.org")),
              QStringLiteral("smtps://mail.example.org"));
}

TEST(SmtpTransport, OnlyLoopbackMayHearAPasswordInTheClear)
{
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"smtp://localhost:25", true}, {"smtp://127.0.0.1:2525", true},
        {"smtp://127.8.9.10", true},   {"smtp://[::1]:25", true},
        {"smtp://LOCALHOST", true},    {"smtp://mail.example.org", false},
        {"smtp://128.0.0.1", false},   {"smtp://localhost.example.org", false},
        {"smtp://[::2]", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isLoopbackHost(urlHost(c.url)), c.loopback) << c.url;
}

} // namespace
} // namespace mail
