// SMTP against the loopback sink: envelope and bytes arrive as given, logins are
// checked, and a password leaves the machine only over TLS.
#include "platform/mail/SmtpTransport.h"
#include "platform/mail/Curl.h"
#include "testing/Eventually.h"
#include "testing/LoopbackServer.h"
#include "testing/SmtpSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>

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
    sink.replyAt(qvtest::SmtpSink::Step::EndOfData, "554 5.7.1 rejected as spam");
    const SendResult result =
        sendBySmtp(QString::fromStdString(sink.url()), {}, QStringLiteral("qv@example.org"),
                   {"a@example.org"}, kMime);
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_EQ(result.error, QStringLiteral("The mail could not be sent: the mail server answered "
                                           "\"554 5.7.1 rejected as spam\""));
    EXPECT_TRUE(sink.received().empty());
}

// Every reply the transport checks, refused by the server: the user is told the server's
// own reason (every line of it), never the transfer library's name for an unexpected reply.
// A reply to QUIT comes after the message was accepted and changes nothing.
struct ReplyRow {
    qvtest::SmtpSink::Step step;
    const char* reply;
    const char* reported; // nullptr: the mail is sent
    bool login = false;
};

const ReplyRow kReplyRows[] = {
    {qvtest::SmtpSink::Step::Greeting, "554 5.3.2 no service for you",
     "The mail could not be sent: the mail server answered \"554 5.3.2 no service for you\""},
    {qvtest::SmtpSink::Step::Ehlo, "550 5.7.1 EHLO refused here", nullptr},
    {qvtest::SmtpSink::Step::Helo, "550 5.7.1 HELO refused here", nullptr},
    {qvtest::SmtpSink::Step::Auth, "535 5.7.8 credentials invalid",
     "The mail server refused the login: the mail server answered \"535 5.7.8 credentials "
     "invalid\"",
     true},
    {qvtest::SmtpSink::Step::Mail, "550 5.7.1 sender not allowed",
     "The mail could not be sent: the mail server answered \"550 5.7.1 sender not allowed\""},
    {qvtest::SmtpSink::Step::Rcpt,
     "550-5.1.1 the account a@example.org\r\n550 5.1.1 does not exist",
     "The mail could not be sent: the mail server answered \"550 5.1.1 the account "
     "a@example.org 5.1.1 does not exist\""},
    {qvtest::SmtpSink::Step::Data, "451 4.3.0 try again later",
     "The mail could not be sent: the mail server answered \"451 4.3.0 try again later\""},
    {qvtest::SmtpSink::Step::EndOfData, "554 5.7.1 rejected as spam",
     "The mail could not be sent: the mail server answered \"554 5.7.1 rejected as spam\""},
    {qvtest::SmtpSink::Step::Quit, "500 5.5.1 not now", nullptr},
};

const char* stepName(qvtest::SmtpSink::Step step)
{
    using Step = qvtest::SmtpSink::Step;
    switch (step) {
    case Step::Greeting: return "greeting";
    case Step::Ehlo: return "EHLO";
    case Step::Helo: return "HELO";
    case Step::Auth: return "AUTH";
    case Step::Mail: return "MAIL";
    case Step::Rcpt: return "RCPT";
    case Step::Data: return "DATA";
    case Step::EndOfData: return "end of message";
    case Step::Quit: return "QUIT";
    }
    return "?";
}

TEST(SmtpTransport, EveryRefusedReplyIsReportedInTheServersWords)
{
    for (const ReplyRow& row : kReplyRows) {
        SCOPED_TRACE(stepName(row.step));
        auto sink = row.login ? std::make_unique<qvtest::SmtpSink>("ann", "s3cret")
                              : std::make_unique<qvtest::SmtpSink>();
        sink->replyAt(row.step, row.reply);
        const SmtpLogin login =
            row.login ? SmtpLogin{QStringLiteral("ann"), QStringLiteral("s3cret")} : SmtpLogin{};
        const SendResult result =
            sendBySmtp(QString::fromStdString(sink->url()), login, QStringLiteral("qv@example.org"),
                       {"a@example.org"}, kMime);
        if (!row.reported) {
            EXPECT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
            EXPECT_EQ(sink->received().size(), 1u);
            continue;
        }
        EXPECT_EQ(result.status, SendStatus::Failed);
        EXPECT_EQ(result.error.toStdString(), row.reported);
        EXPECT_TRUE(sink->received().empty());
    }
    // A server that refuses both greetings of a client is told by its last word.
    qvtest::SmtpSink sink;
    sink.replyAt(qvtest::SmtpSink::Step::Ehlo, "550 5.7.1 EHLO refused here");
    sink.replyAt(qvtest::SmtpSink::Step::Helo, "550 5.7.1 HELO refused here");
    const SendResult result =
        sendBySmtp(QString::fromStdString(sink.url()), {}, QStringLiteral("qv@example.org"),
                   {"a@example.org"}, kMime);
    EXPECT_EQ(result.error, QStringLiteral("The mail could not be sent: the mail server answered "
                                           "\"550 5.7.1 HELO refused here\""));
    // The goodbye after a refusal is said before the send ends; whatever the server answers
    // to it is no reason of the failure.
    for (const char* goodbye : {"421 4.4.2 closing now", "250 2.0.0 bye"}) {
        SCOPED_TRACE(goodbye);
        qvtest::SmtpSink spam;
        spam.replyAt(qvtest::SmtpSink::Step::EndOfData, "554 5.7.1 rejected as spam");
        spam.replyAt(qvtest::SmtpSink::Step::Quit, goodbye);
        const SendResult refused =
            sendBySmtp(QString::fromStdString(spam.url()), {}, QStringLiteral("qv@example.org"),
                       {"a@example.org"}, kMime);
        EXPECT_EQ(refused.error.toStdString(), "The mail could not be sent: the mail server "
                                               "answered \"554 5.7.1 rejected as spam\"");
    }
}

// The conversation of a send with a login, the message and the goodbye: every step the
// transport takes has its row above, so that a step added later is not left untold.
TEST(SmtpTransport, EveryStepOfTheConversationHasARow)
{
    std::set<std::string> rows;
    for (const ReplyRow& row : kReplyRows)
        rows.insert(stepName(row.step));
    {
        qvtest::SmtpSink sink("ann", "s3cret");
        {
            const SendResult result =
                sendBySmtp(QString::fromStdString(sink.url()),
                           {QStringLiteral("ann"), QStringLiteral("s3cret")},
                           QStringLiteral("qv@example.org"), {"a@example.org"}, kMime);
            ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
        }
        std::set<std::string> spoken{"greeting", "end of message"};
        for (const std::string& command : sink.commands()) {
            std::string verb = command.substr(0, command.find(' '));
            std::transform(verb.begin(), verb.end(), verb.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            spoken.insert(verb);
        }
        for (const std::string& step : spoken)
            EXPECT_TRUE(rows.count(step)) << "no row for the reply to " << step;
        EXPECT_TRUE(spoken.count("QUIT")) << "the goodbye was not said";
    }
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
    // Gone after the whole message reached it: it may have taken it.
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("The mail may have been sent: ")))
        << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QStringLiteral("502"))) << result.error.toStdString();
}

// A message large enough that the client is still sending it when a server that stopped
// reading hangs up.
QByteArray largeMime()
{
    return kMime + QByteArray(16 * 1024 * 1024, 'x') + "\r\n";
}

// Serves the conversation up to the message, then `body` with what it has read of it.
void upToTheMessage(qvtest::LoopbackConnection& c,
                    const std::function<void(qvtest::LoopbackConnection&)>& body)
{
    if (!c.write("220 ESMTP\r\n")) return;
    std::string line;
    while (c.readLine(line)) {
        if (line.rfind("DATA", 0) == 0) {
            if (c.write("354 go ahead\r\n")) body(c);
            return;
        }
        if (!c.write("250 OK\r\n")) return;
    }
}

// A server that refuses the message in its middle and hangs up, or whose connection ends
// without a word: the user is told the server's reason, or that the connection was lost,
// never the transfer library's "Connection reset by peer" or an errno.
TEST(SmtpTransport, AServerThatHangsUpIsReportedInItsWordsOrAsALostConnection)
{
    const struct {
        const char* server;
        std::function<void(qvtest::LoopbackConnection&)> serve;
        const char* reported;
    } rows[] = {
        {"refuses the message in its middle",
         [](qvtest::LoopbackConnection& c) {
             upToTheMessage(c, [](qvtest::LoopbackConnection& m) {
                 std::string start;
                 (void)m.readUntil("line one", start);
                 (void)m.write("552 5.3.4 message too big\r\n");
             });
         },
         "The mail could not be sent: the mail server answered \"552 5.3.4 message too big\""},
        {"hangs up in the message",
         [](qvtest::LoopbackConnection& c) {
             upToTheMessage(c, [](qvtest::LoopbackConnection& m) {
                 std::string start;
                 (void)m.readUntil("line one", start);
             });
         },
         "The mail could not be sent: the connection to the mail server was lost."},
        // The whole message reached it: it may deliver it, and a user told it was not sent
        // would send it twice.
        {"hangs up after the whole message",
         [](qvtest::LoopbackConnection& c) {
             upToTheMessage(c, [](qvtest::LoopbackConnection& m) {
                 std::string message;
                 (void)m.readUntil("\r\n.\r\n", message);
             });
         },
         "The mail may have been sent: the whole message reached the mail server, but the "
         "connection to it was lost before it said it took it. Check with its recipients "
         "before you send it again."},
        {"hangs up after the sender",
         [](qvtest::LoopbackConnection& c) {
             if (!c.write("220 ESMTP\r\n")) return;
             std::string line;
             while (c.readLine(line) && line.rfind("MAIL", 0) != 0)
                 if (!c.write("250 OK\r\n")) return;
         },
         "The mail could not be sent: the connection to the mail server was lost."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.server);
        qvtest::LoopbackServer server(row.serve);
        const SendResult result =
            sendBySmtp(QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()), {},
                       QStringLiteral("qv@example.org"), {"a@example.org"}, largeMime());
        EXPECT_EQ(result.status, SendStatus::Failed);
        EXPECT_EQ(result.error.toStdString(), row.reported);
    }
}

// Cancel while the message goes: the send ends as cancelled, not as a failure, and the server
// never gets the message's end, so it takes none of it; the progress told what had gone.
TEST(SmtpTransport, ACancelledSendEndsBeforeTheMessagesEnd)
{
    SendProgress progress;
    std::atomic<bool> ended{false};
    qvtest::LoopbackServer server([&](qvtest::LoopbackConnection& c) {
        upToTheMessage(c, [&](qvtest::LoopbackConnection& m) {
            std::string start;
            if (!m.readUntil("line one", start)) return;
            progress.cancelled = true;
            std::string rest;
            ended = m.readUntil("\r\n.\r\n", rest);
        });
    });
    const SendResult result =
        sendBySmtp(QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()), {},
                   QStringLiteral("qv@example.org"), {"a@example.org"}, largeMime(), {}, &progress);
    server.stop();
    EXPECT_EQ(result.status, SendStatus::Cancelled) << result.error.toStdString();
    EXPECT_FALSE(ended.load()) << "the server got the whole message";
    EXPECT_GT(progress.sent.load(), 0);
}

// A Cancel that comes once the whole message has reached the server, while its answer is
// awaited, still ends the send: the window does not wait for a server that may take minutes.
// But the server may take the mail, so the send is told as one that may have been sent,
// never as cancelled.
TEST(SmtpTransport, ACancelAfterTheMessagesEndSaysTheMailMayHaveBeenSent)
{
    SendProgress progress;
    std::atomic<bool> answered{false};
    qvtest::LoopbackServer server([&](qvtest::LoopbackConnection& c) {
        upToTheMessage(c, [&](qvtest::LoopbackConnection& m) {
            std::string message;
            if (!m.readUntil("\r\n.\r\n", message)) return;
            progress.cancelled = true;
            // No answer until the client has gone: a send that ignores the Cancel waits for
            // its stall limit.
            std::string line;
            while (m.readLine(line)) {
            }
            answered = true;
        });
    });
    const SendResult result =
        sendBySmtp(QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()), {},
                   QStringLiteral("qv@example.org"), {"a@example.org"}, largeMime(),
                   {.stallSeconds = 30, .totalSeconds = 60}, &progress);
    server.stop();
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("The mail may have been sent: ")))
        << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QStringLiteral("cancelled"))) << result.error.toStdString();
    // What the server took is what the progress told: the whole message.
    EXPECT_GE(progress.sent.load(), static_cast<std::int64_t>(largeMime().size()));
}

// The three limits of a send, each reached by a server of its own: the user is told the
// whole send's limit only when that limit ended it. Which limit ended a send is known, not
// guessed from the time it took, so that a stall that ends a send just before its total
// limit is not told as the total limit, nor the total limit as the library's "timed out".
// The goodbye at the end is held to the total limit too: a server that stops answering
// after the message does not hold the program two minutes past it.
struct LimitRow {
    const char* server;
    SmtpLimits limits;
    // Serves one connection; `reached` is set when the server got as far as it means to.
    void (*serve)(qvtest::LoopbackConnection&, std::atomic<bool>& reached);
    bool reportedAsTotal;
    bool afterTheMessage = false;
};

// Answers every command and reads the message, then says nothing until the client leaves;
// `goodbye`: but answers a QUIT.
template <bool goodbye>
void silentAfterTheMessage(qvtest::LoopbackConnection& c, std::atomic<bool>& reached)
{
    if (!c.write("220 slow ESMTP\r\n")) return;
    std::string line;
    while (c.readLine(line)) {
        if (line.rfind("DATA", 0) == 0) {
            std::string data;
            if (!c.write("354 go ahead\r\n") || !c.readUntil("\r\n.\r\n", data)) return;
            reached = true;
            while (c.readLine(line))
                if (goodbye && line.rfind("QUIT", 0) == 0 && !c.write("221 bye\r\n")) return;
            return;
        }
        if (!c.write("250 OK\r\n")) return;
    }
}

const LimitRow kLimitRows[] = {
    // A line a tenth of a second apart never stalls and never ends the greeting; bounded, so
    // that a client that never gives up still ends the test.
    {"answers a line at a time without end",
     {.totalSeconds = 1},
     [](qvtest::LoopbackConnection& c, std::atomic<bool>& reached) {
         for (int i = 0; i < 600 && c.write("220-still greeting\r\n"); ++i) {
             reached = true;
             std::this_thread::sleep_for(std::chrono::milliseconds(100));
         }
     },
     true},
    {"says nothing after the message, nor to the goodbye",
     {.totalSeconds = 1},
     &silentAfterTheMessage<false>,
     true,
     true},
    {"stalls after the message",
     {.stallSeconds = 1, .totalSeconds = 600},
     &silentAfterTheMessage<true>,
     false,
     true},
    {"never greets",
     {.connectSeconds = 1, .totalSeconds = 600},
     [](qvtest::LoopbackConnection& c, std::atomic<bool>& reached) {
         reached = true;
         std::string line;
         while (c.readLine(line)) {
         }
     },
     false},
};

TEST(SmtpTransport, EachLimitIsReportedAsItself)
{
    for (const LimitRow& row : kLimitRows) {
        SCOPED_TRACE(row.server);
        std::atomic<bool> reached{false};
        qvtest::LoopbackServer server(
            [&](qvtest::LoopbackConnection& c) { row.serve(c, reached); });
        auto sending = std::async(std::launch::async, [&] {
            return sendBySmtp(QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()), {},
                              QStringLiteral("qv@example.org"), {"a@example.org"}, kMime,
                              row.limits);
        });
        // Generous against a limit of a second, and far from the library's two minutes.
        ASSERT_EQ(sending.wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << "the send outlived its limits";
        const SendResult result = sending.get();
        EXPECT_EQ(result.status, SendStatus::Failed);
        // The server's thread may come to its part after the client gave up on a busy machine.
        EXPECT_TRUE(qvtest::eventually([&] { return reached.load(); }))
            << result.error.toStdString();
        // A server silent after the whole message may have taken it: the user is told so.
        const QString start = row.afterTheMessage ? QStringLiteral("The mail may have been sent: ")
                                                  : QStringLiteral("The mail could not be sent: ");
        EXPECT_TRUE(result.error.startsWith(start)) << result.error.toStdString();
        if (row.reportedAsTotal) {
            EXPECT_TRUE(result.error.contains(
                QStringLiteral("the mail server did not finish within 1 second.")))
                << result.error.toStdString();
            continue;
        }
        EXPECT_FALSE(result.error.contains(QStringLiteral("did not finish within")))
            << result.error.toStdString();
    }
    // The limit grows with the message: a large report still has time on a slow line.
    EXPECT_EQ(smtpTotalSeconds(0), 120);
    EXPECT_EQ(smtpTotalSeconds(10 * 1024 * 1024), 120 + 640);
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
