// Both paths of the hand-off, configured through the machine settings as a deployment
// would: the compose dialog worked by a scripted user, SMTP to the loopback sink, and
// the composer and sendmail commands played by a stub that records how it was started.
#include "platform/mail/MailHandOff.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/SendProgressWindow.h"
#include "platform/ui/ModalDialog.h"
#include "platform/win/Registry.h"
#include "testing/Eventually.h"
#include "testing/LoopbackServer.h"
#include "testing/MimeParts.h"
#include "testing/RecordingStub.h"
#include "testing/ScriptedCompose.h"
#include "testing/SmtpSink.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mail {
namespace {

using qvtest::ComposeInput;
using qvtest::ComposeShown;

class MailHandOffTest : public qvtest::TempRegistryTest {
protected:
    MailHandOffTest()
    {
        forgetSmtpPassword();
        // The composer's copies go below the test's own cache directory.
        win::RegKey key;
        EXPECT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QvDesk32"),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(key.setString("CacheRes", cache.path()), win::ERROR_SUCCESS);
    }

    // The message folders below the cache directory.
    QStringList messageFolders() const
    {
        return QDir(attachmentCopiesDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    void set(const char* name, const std::string& value)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, kMailSettingsKey), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setString(name, value), win::ERROR_SUCCESS);
    }

    Message draft()
    {
        Message m;
        m.subject = QStringLiteral("Quivra Report");
        m.body = QStringLiteral("The attached report is sent from Quivra");
        m.attachments = {QString::fromStdString(dir.write("r1.pdf", std::string("%PDF\0\xff", 6)))};
        return m;
    }

    SendResult sendThroughDialog(ComposeInput input, std::shared_ptr<ComposeShown> shown = {},
                                 std::optional<Message> message = {})
    {
        ui::ScopedService<ui::ModalDialogRunner> dialogs(
            std::make_shared<qvtest::ScriptedModalDialogs>());
        static_cast<qvtest::ScriptedModalDialogs&>(*dialogs).respond(
            qvtest::composeResponder(std::move(input), std::move(shown)));
        return sendMail(MailPath::Dialog, message ? *message : draft());
    }

    qvtest::TempDir dir;
    qvtest::TempDir cache;
};

TEST_F(MailHandOffTest, DialogSendsByDefaultSmtpWithAttachmentIntact)
{
    qvtest::SmtpSink sink;
    set("SMTP Server", sink.url());
    set("Sender", "desk@example.org");
    auto shown = std::make_shared<ComposeShown>();
    const SendResult result =
        sendThroughDialog({.to = QStringLiteral("ann@example.org; bob@example.org"),
                           .cc = QStringLiteral("cy@example.org")},
                          shown);
    ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    EXPECT_EQ(shown->subject, QStringLiteral("Quivra Report"));
    EXPECT_EQ(shown->body, QStringLiteral("The attached report is sent from Quivra"));
    EXPECT_EQ(shown->attachments, QStringList{"r1.pdf"});
    EXPECT_FALSE(shown->passwordAsked);

    const auto received = sink.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].from, "desk@example.org");
    EXPECT_EQ(received[0].recipients,
              (std::vector<std::string>{"ann@example.org", "bob@example.org", "cy@example.org"}));
    const qvtest::ParsedMail mail = qvtest::parseMail(received[0].data);
    EXPECT_EQ(mail.header("Subject"), "Quivra Report");
    ASSERT_EQ(mail.parts.size(), 2u);
    EXPECT_EQ(mail.parts[1].fileName, "r1.pdf");
    EXPECT_EQ(mail.parts[1].body, std::string("%PDF\0\xff", 6));
}

TEST_F(MailHandOffTest, CancelIsItsOwnResultAndSendsNothing)
{
    qvtest::SmtpSink sink;
    set("SMTP Server", sink.url());
    const SendResult result =
        sendThroughDialog({.to = QStringLiteral("ann@example.org"), .send = false});
    EXPECT_EQ(result.status, SendStatus::Cancelled);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_TRUE(sink.received().empty());
}

// Finds the send's progress window once it shows and hands it to `act`, from the program's
// own event loop (which a send on the window's thread would hold), until stopped.
class ProgressWatch {
public:
    explicit ProgressWatch(std::function<bool(QProgressDialog&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // What the act did may have deleted the windows listed after it.
                if (done_) break;
                auto* progress = qobject_cast<QProgressDialog*>(window);
                if (!progress || !progress->isVisible() ||
                    progress->objectName() != QLatin1String(kSendProgressWindowName))
                    continue;
                seen_ = true;
                done_ = act_(*progress);
            }
        });
        timer_.start(10);
    }
    bool seen() const { return seen_; }
    bool done() const { return done_; }

private:
    std::function<bool(QProgressDialog&)> act_;
    QTimer timer_;
    bool seen_ = false;
    bool done_ = false;
};

// Presses the progress window's Cancel.
void pressCancel(QProgressDialog& progress)
{
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Send Mail"));
    auto* cancel = progress.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
}

// A send through the dialog goes on a thread of its own under a progress window, whose
// Cancel cancels the whole send: the server never gets the message's end, and the result is
// the user's cancel. The window is found and pressed from the program's own event loop,
// which a send on the window's thread would have held. A Cancel is no refused password: the
// next dialog offers the one given again.
TEST_F(MailHandOffTest, TheProgressWindowsCancelCancelsTheWholeSend)
{
    set("SMTP User", "ann");
    set("Sender", "desk@example.org");
    Message message = draft();
    message.attachments = {
        QString::fromStdString(dir.write("big.pdf", std::string(16 << 20, 'x')))};
    // Cancel pressed while the server weighs the login ("AUTH": one that takes the login at
    // once, its answer crossing the Cancel, which the library then told as "Login denied"; or
    // the credentials asked for), and while it takes the message.
    for (const std::string stage : {"AUTH", "credentials", "DATA"}) {
        SCOPED_TRACE(stage);
        std::promise<void> cancelled;
        const std::shared_future<void> cancelSeen = cancelled.get_future().share();
        std::atomic<bool> held{false};
        std::atomic<bool> ended{false};
        qvtest::LoopbackServer server([&](qvtest::LoopbackConnection& c) {
            if (!c.write("220 ESMTP\r\n")) return;
            std::string line;
            bool credentials = false;
            while (c.readLine(line)) {
                // Answers nothing at the stage until the user has cancelled.
                if (stage == "credentials" ? credentials : line.rfind(stage, 0) == 0) {
                    held = true;
                    if (cancelSeen.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
                        return;
                }
                if (line.rfind("DATA", 0) == 0) {
                    std::string rest;
                    ended = c.write("354 go ahead\r\n") && c.readUntil("\r\n.\r\n", rest);
                    return;
                }
                // The login: "AUTH PLAIN", then the credentials on a line of their own.
                const char* reply = line.rfind("EHLO", 0) == 0 ? "250-sink\r\n250 AUTH PLAIN\r\n"
                                    : line.rfind("AUTH", 0) == 0
                                        ? (stage == "AUTH" ? "235 accepted\r\n" : "334 \r\n")
                                    : std::exchange(credentials, false) ? "235 accepted\r\n"
                                                                        : "250 OK\r\n";
                credentials = line.rfind("AUTH", 0) == 0 && stage != "AUTH";
                if (!c.write(reply)) return;
            }
        });
        set("SMTP Server", "smtp://127.0.0.1:" + std::to_string(server.port()));
        SendResult result;
        {
            const ProgressWatch watch([&](QProgressDialog& progress) {
                if (!held) return false;
                pressCancel(progress);
                cancelled.set_value();
                return true;
            });
            result = sendThroughDialog(
                {.to = QStringLiteral("ann@example.org"), .password = QStringLiteral("s3cret")}, {},
                message);
            if (!watch.done()) cancelled.set_value();
            EXPECT_TRUE(watch.done()) << "no progress window while the mail went";
        }
        server.stop();
        EXPECT_EQ(result.status, SendStatus::Cancelled) << result.error.toStdString();
        EXPECT_FALSE(ended.load()) << "the server got the whole message";
        auto next = std::make_shared<ComposeShown>();
        EXPECT_EQ(sendThroughDialog({.to = QStringLiteral("bob@example.org"), .send = false}, next)
                      .status,
                  SendStatus::Cancelled);
        EXPECT_EQ(next->password, QStringLiteral("s3cret")) << "a Cancel forgot the password";
        forgetSmtpPassword();
    }
}

// A send the server refuses after the login (a message too big), or whose connection is lost,
// says nothing of the password: it is offered again, where only a refused login forgets it.
TEST_F(MailHandOffTest, OnlyARefusedLoginForgetsThePassword)
{
    qvtest::SmtpSink sink("ann", "s3cret");
    set("SMTP Server", sink.url());
    set("SMTP User", "ann");
    sink.replyAt(qvtest::SmtpSink::Step::EndOfData, "552 message too big");
    const SendResult refused = sendThroughDialog(
        {.to = QStringLiteral("bob@example.org"), .password = QStringLiteral("s3cret")});
    EXPECT_EQ(refused.status, SendStatus::Failed);
    EXPECT_EQ(refused.failure, SendFailure::Other);
    auto next = std::make_shared<ComposeShown>();
    EXPECT_EQ(
        sendThroughDialog({.to = QStringLiteral("bob@example.org"), .send = false}, next).status,
        SendStatus::Cancelled);
    EXPECT_EQ(next->password, QStringLiteral("s3cret")) << "a refused message forgot the password";

    const SendResult wrong = sendThroughDialog(
        {.to = QStringLiteral("bob@example.org"), .password = QStringLiteral("wrong")});
    EXPECT_EQ(wrong.failure, SendFailure::LoginRefused);
    EXPECT_EQ(
        sendThroughDialog({.to = QStringLiteral("bob@example.org"), .send = false}, next).status,
        SendStatus::Cancelled);
    EXPECT_EQ(next->password, QString());
}

// Sendmail is waited for under the same progress window as SMTP, and its Cancel stops the
// program before it has the message's end (it queues none of it), where the send held the
// window's thread with no way out for up to two minutes.
TEST_F(MailHandOffTest, ASendByTheSendmailCommandShowsProgressAndItsCancelStopsTheProgram)
{
    const std::string pidFile = dir.file("sendmail.pid");
    const std::string script =
        dir.write("slow-sendmail", "#!/bin/sh\necho $$ > '" + pidFile + "'\nexec sleep 60\n");
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
    set("Transport", "Sendmail");
    set("Sendmail", script);
    set("Sender", "desk@example.org");
    Message message = draft();
    message.attachments = {
        QString::fromStdString(dir.write("big.pdf", std::string(16 << 20, 'x')))};
    const ProgressWatch watch([&](QProgressDialog& progress) {
        // The program has started: it has its message's first bytes in the pipe.
        if (!std::filesystem::exists(pidFile)) return false;
        pressCancel(progress);
        return true;
    });
    const SendResult result =
        sendThroughDialog({.to = QStringLiteral("ann@example.org")}, {}, message);
    EXPECT_TRUE(watch.done()) << "no progress window while the program took the mail";
    EXPECT_EQ(result.status, SendStatus::Cancelled) << result.error.toStdString();
    std::ifstream in(pidFile);
    pid_t pid = 0;
    ASSERT_TRUE(in >> pid);
    EXPECT_NE(::kill(pid, 0), 0) << "the sendmail program still runs";
}

// Once the whole message is the sendmail program's, a Cancel no longer takes it back: the mail
// is sent, and the program's answer is what the user is told.
TEST_F(MailHandOffTest, ACancelAfterTheSendmailProgramHasTheWholeMessageSendsIt)
{
    const std::string out = dir.file("taken.eml");
    const std::string go = dir.file("go");
    const std::string script =
        dir.write("late-sendmail", "#!/bin/sh\ncat > '" + out + "'\nwhile [ ! -e '" + go +
                                       "' ]; do sleep 0.05; done\nexit 0\n");
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
    set("Transport", "Sendmail");
    set("Sendmail", script);
    set("Sender", "desk@example.org");
    const ProgressWatch watch([&](QProgressDialog& progress) {
        if (progress.value() < 100) return false;
        pressCancel(progress);
        std::ofstream{go};
        return true;
    });
    const SendResult result = sendThroughDialog({.to = QStringLiteral("ann@example.org")});
    if (!watch.done()) std::ofstream{go};
    EXPECT_TRUE(watch.done()) << "the progress window never showed the whole message gone";
    EXPECT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    std::ifstream taken(out);
    const std::string message(std::istreambuf_iterator<char>(taken), {});
    EXPECT_EQ(qvtest::parseMail(message).header("To"), "ann@example.org");
}

// A send that goes on until it is cancelled (bounded, so that a send never cancelled ends).
SendResult sendUntilCancelled(SendProgress& progress)
{
    const bool cancelled = qvtest::eventually([&] { return progress.cancelled.load(); });
    return cancelled ? SendResult::cancelled() : SendResult::sent();
}

// The program's Exit while a mail goes (its main loop told to end, as when its last window
// closes) cancels the send as the Cancel button does, and the program ends once the send has
// stopped, where it waited for the send to end or reach its limit, with no window.
TEST_F(MailHandOffTest, TheProgramsExitCancelsASendUnderWay)
{
    std::optional<SendResult> result;
    const ProgressWatch watch([](QProgressDialog&) {
        QCoreApplication::exit(0);
        return true;
    });
    QTimer::singleShot(0, [&] { result = sendWithProgress(nullptr, 100, sendUntilCancelled); });
    QCoreApplication::exec();
    EXPECT_TRUE(watch.done()) << "no progress window while the mail went";
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, SendStatus::Cancelled);
}

// The window that sends, closed (the program's Exit closes its windows) or deleted while the
// mail goes, takes the send with it as its Cancel would; the progress window, its child, goes
// with a deleted one.
TEST_F(MailHandOffTest, ClosingOrDeletingTheWindowThatSendsCancelsTheSend)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "closed");
        auto* owner = new QWidget;
        owner->show();
        const QPointer<QWidget> held = owner;
        const ProgressWatch watch([&](QProgressDialog&) {
            if (deleted)
                delete held.data();
            else
                held->close();
            return true;
        });
        const SendResult result = sendWithProgress(owner, 100, sendUntilCancelled);
        EXPECT_TRUE(watch.done()) << "no progress window while the mail went";
        EXPECT_EQ(result.status, SendStatus::Cancelled);
        delete held.data();
    }
}

TEST_F(MailHandOffTest, DialogIsNotShownForAnAttachmentThatCannotBeRead)
{
    Message message = draft();
    message.attachments << QString::fromStdString(dir.file("gone.pdf"));
    const SendResult result = sendMail(MailPath::Dialog, message); // no dialog is scripted
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_EQ(result.error, QStringLiteral("The attachment '%1' cannot be read.")
                                .arg(QString::fromStdString(dir.file("gone.pdf"))));
}

TEST_F(MailHandOffTest, SendStaysOpenUntilTheRecipientsCanBeUsed)
{
    qvtest::SmtpSink sink;
    set("SMTP Server", sink.url());
    for (const auto& [to, problem] :
         {std::pair{"", "Enter at least one recipient."},
          std::pair{"ann@example.org, Bob Smith", "'Bob Smith' is not a mail address."}}) {
        auto shown = std::make_shared<ComposeShown>();
        EXPECT_EQ(sendThroughDialog({.to = QString::fromUtf8(to)}, shown).status,
                  SendStatus::Cancelled);
        EXPECT_EQ(shown->problem, QString::fromUtf8(problem));
        EXPECT_EQ(shown->result, -1) << "the dialog stayed open";
    }
    EXPECT_TRUE(sink.received().empty());
}

// The "Sender" setting is held to the rule of a typed address: a line break in it would
// be a further mail command (an extra recipient), so nothing is sent until it is mended. It
// is told before the compose dialog opens, so that the user writes no message in vain.
TEST_F(MailHandOffTest, TheSenderSettingIsCheckedAsATypedAddress)
{
    const struct {
        const char* sender;
        const char* envelope; // nullptr: refused
    } cases[] = {
        {"desk@example.org\r\nRCPT TO:<eve@example.org>", nullptr},
        {"desk@example.org\nRCPT TO:<eve@example.org>", nullptr},
        {"desk@example.org> SIZE=1", nullptr},
        {"Desk <desk@example.org>", nullptr},
        {"-oQ/tmp/x@example.org", nullptr},
        {"  desk@example.org  ", "desk@example.org"},
        // Settings hold the code page's bytes: 0xFC is the u with two dots.
        {"desk@b\xfc"
         "ro.example",
         "desk@xn--bro-hoa.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        qvtest::SmtpSink sink;
        set("SMTP Server", sink.url());
        set("Sender", c.sender);
        if (!c.envelope) {
            const SendResult result = sendMail(MailPath::Dialog, draft()); // no dialog is scripted
            EXPECT_EQ(result.status, SendStatus::Failed);
            EXPECT_TRUE(result.error.contains(QStringLiteral("\"Sender\" setting")))
                << result.error.toStdString();
            EXPECT_TRUE(sink.commands().empty()) << "the server was spoken to";
            continue;
        }
        const SendResult result = sendThroughDialog({.to = QStringLiteral("ann@example.org")});
        ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
        const auto received = sink.received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].from, c.envelope);
        EXPECT_EQ(received[0].recipients, std::vector<std::string>{"ann@example.org"});
        EXPECT_EQ(qvtest::parseMail(received[0].data).header("From"), c.envelope);
    }
}

// A recipient whose domain has letters outside ASCII goes out in its IDNA form, in the
// envelope and in the header; one with such letters before the "@" is refused in the dialog.
// No byte above 127 reaches a server that never offered to take one.
TEST_F(MailHandOffTest, AddressesOutsideAsciiAreEncodedOrRefused)
{
    qvtest::SmtpSink sink;
    set("SMTP Server", sink.url());
    auto shown = std::make_shared<ComposeShown>();
    EXPECT_EQ(sendThroughDialog({.to = QString::fromUtf8("j\xc3\xb6rg@example.org")}, shown).status,
              SendStatus::Cancelled);
    EXPECT_EQ(shown->problem,
              QString::fromUtf8("'j\xc3\xb6rg@example.org' is not a mail address."));
    EXPECT_TRUE(sink.commands().empty());

    const SendResult result = sendThroughDialog({.to = QString::fromUtf8("ann@b\xc3\xbc"
                                                                         "cher.example"),
                                                 .cc = QString::fromUtf8("cy@M\xc3\xbcnchen.de")});
    ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    const auto received = sink.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].recipients,
              (std::vector<std::string>{"ann@xn--bcher-kva.example", "cy@xn--mnchen-3ya.de"}));
    const qvtest::ParsedMail mail = qvtest::parseMail(received[0].data);
    EXPECT_EQ(mail.header("To"), "ann@xn--bcher-kva.example");
    EXPECT_EQ(mail.header("Cc"), "cy@xn--mnchen-3ya.de");
    const auto eightBit = [](const std::string& bytes) {
        return std::any_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) > 127; });
    };
    for (const std::string& command : sink.commands())
        EXPECT_FALSE(eightBit(command)) << command;
    EXPECT_FALSE(eightBit(received[0].data));
}

TEST_F(MailHandOffTest, PasswordIsAskedKeptInMemoryOnlyAndForgottenWhenRefused)
{
    qvtest::SmtpSink sink("ann", "s3cret");
    set("SMTP Server", sink.url());
    set("SMTP User", "ann");
    auto first = std::make_shared<ComposeShown>();
    EXPECT_EQ(
        sendThroughDialog(
            {.to = QStringLiteral("bob@example.org"), .password = QStringLiteral("s3cret")}, first)
            .status,
        SendStatus::Sent);
    EXPECT_TRUE(first->passwordAsked);
    EXPECT_EQ(first->password, QString());

    auto second = std::make_shared<ComposeShown>();
    EXPECT_EQ(sendThroughDialog({.to = QStringLiteral("bob@example.org")}, second).status,
              SendStatus::Sent);
    EXPECT_EQ(second->password, QStringLiteral("s3cret")) << "offered again in this process";

    const SendResult refused = sendThroughDialog(
        {.to = QStringLiteral("bob@example.org"), .password = QStringLiteral("wrong")});
    EXPECT_EQ(refused.status, SendStatus::Failed);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("The mail server refused the login")));
    auto third = std::make_shared<ComposeShown>();
    EXPECT_EQ(
        sendThroughDialog({.to = QStringLiteral("bob@example.org"), .send = false}, third).status,
        SendStatus::Cancelled);
    EXPECT_EQ(third->password, QString());

    EXPECT_EQ(sink.received().size(), 2u);
    std::string hives;
    for (const char* hive : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) {
        std::ifstream in(registry.hiveFile(hive));
        hives.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(hives.find("s3cret"), std::string::npos);
}

TEST_F(MailHandOffTest, SendmailGetsTheMessageOnStandardInput)
{
    set("Transport", "sendmail");
    set("Sendmail", qvtest::recordingStubPath());
    set("Sender", "desk@example.org");
    qvtest::StubScript stub(dir.file("sendmail"));
    const SendResult result = sendThroughDialog({.to = QStringLiteral("ann@example.org")});
    ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    const auto record = stub.record();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"-i", "-t"}));
    const qvtest::ParsedMail mail = qvtest::parseMail(record->input);
    EXPECT_EQ(mail.header("To"), "ann@example.org");
    EXPECT_EQ(mail.header("From"), "desk@example.org");
    ASSERT_EQ(mail.parts.size(), 2u);
    EXPECT_EQ(mail.parts[1].body, std::string("%PDF\0\xff", 6));
}

// A program that ends with success before it has taken the message whole has not sent it:
// what it was never handed is no mail gone.
TEST_F(MailHandOffTest, ASendmailProgramEndedBeforeTheWholeMessageIsNoMailSent)
{
    const std::string script = dir.write("short-sendmail", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
    set("Transport", "Sendmail");
    set("Sendmail", script);
    set("Sender", "desk@example.org");
    Message message = draft();
    // Far more than a pipe holds, so the program's end is met while the message goes.
    message.attachments = {QString::fromStdString(dir.write("big.pdf", std::string(8 << 20, 'x')))};
    const SendResult result =
        sendThroughDialog({.to = QStringLiteral("ann@example.org")}, {}, message);
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_EQ(result.error,
              QStringLiteral("The mail program '%1' ended before it took the whole message.")
                  .arg(QString::fromStdString(script)));
}

TEST_F(MailHandOffTest, SendmailFailureCarriesItsCodeAndText)
{
    set("Transport", "Sendmail");
    set("Sendmail", qvtest::recordingStubPath());
    qvtest::StubScript stub(dir.file("sendmail"), 75, "queue is full");
    const SendResult result = sendThroughDialog({.to = QStringLiteral("ann@example.org")});
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_EQ(result.error,
              QStringLiteral("The mail program '%1' ended with code 75. queue is full")
                  .arg(QString::fromStdString(qvtest::recordingStubPath())));
}

TEST_F(MailHandOffTest, ComposerGetsAnArgumentListWithCopiesOfTheAttachments)
{
    set("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(dir.file("composer"));
    Message message = draft();
    message.to = {"ann@example.org"};
    message.cc = {"cy@example.org"};
    message.body = QStringLiteral("line; $(touch pwned)\n'two'");
    message.attachments << QString::fromStdString(dir.write("-r2 x.pdf", "second"));
    message.attachments << QString::fromStdString(dir.write("other/r1.pdf", "same name"));
    const SendResult result = sendMail(MailPath::DesktopClient, message);
    ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    const auto record = stub.record();
    ASSERT_TRUE(record);
    ASSERT_EQ(messageFolders().size(), 1);
    const std::string folder =
        QDir(attachmentCopiesDirectory()).filePath(messageFolders()[0]).toStdString();
    EXPECT_EQ(record->arguments,
              (std::vector<std::string>{
                  "--utf8", "--cc", "cy@example.org", "--subject", "Quivra Report", "--body",
                  "line; $(touch pwned)\n'two'", "--attach", folder + "/r1.pdf", "--attach",
                  folder + "/-r2 x.pdf", "--attach", folder + "/2/r1.pdf", "ann@example.org"}));
    EXPECT_FALSE(dir.exists("pwned"));

    // The caller deletes its files at once; the composer's copies stay, whole.
    for (const QString& original : message.attachments)
        ASSERT_TRUE(QFile::remove(original));
    const struct {
        const char* copy;
        std::string bytes;
    } copies[] = {{"/r1.pdf", std::string("%PDF\0\xff", 6)},
                  {"/-r2 x.pdf", "second"},
                  {"/2/r1.pdf", "same name"}};
    for (const auto& c : copies) {
        std::ifstream in(folder + c.copy, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << c.copy;
    }
    struct stat info {};
    ASSERT_EQ(::stat(attachmentCopiesDirectory().toStdString().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "only the user reads what is mailed";

    // Each message has a folder of its own.
    EXPECT_EQ(sendMail(MailPath::DesktopClient, draft()).status, SendStatus::Sent);
    EXPECT_EQ(messageFolders().size(), 2);
}

TEST_F(MailHandOffTest, TheComposerIsNotWaitedForOnceItHasTheMessage)
{
    // A composer that keeps its window open until the user is done with it. It also ends
    // when its folder goes, so that it cannot outlive the test.
    const std::string composer = dir.write(
        "composer.sh", "#!/bin/sh\nprintf '%s' \"$*\" > \"$0.args\"\n"
                       "while [ ! -e \"$0.done\" ] && [ -e \"$0\" ]; do sleep 0.05; done\n");
    ASSERT_EQ(::chmod(composer.c_str(), 0700), 0);
    set("Composer", composer);
    Message message = draft();
    EXPECT_EQ(sendMail(MailPath::DesktopClient, message).status, SendStatus::Sent);
    EXPECT_FALSE(dir.exists("composer.sh.done")) << "the composer still runs";
    ASSERT_TRUE(QFile::remove(message.attachments[0]));
    ASSERT_EQ(messageFolders().size(), 1);
    const QString copy =
        QDir(attachmentCopiesDirectory()).filePath(messageFolders()[0]) + QStringLiteral("/r1.pdf");
    EXPECT_TRUE(QFileInfo(copy).isFile()) << "the composer's copy outlives the caller's file";
    EXPECT_NE(dir.read("composer.sh.args").find(copy.toStdString()), std::string::npos);
    // The program ends while the message is still open in the composer: its copy stays.
    clearAttachmentCopies();
    EXPECT_TRUE(QFileInfo(copy).isFile()) << "the exit clean-up took the open mail's attachment";
    dir.write("composer.sh.done", "");
}

// A composer that hands the message to the mail program it starts and ends at once, as the
// desktop's launcher (xdg-email) does: the mail program holds the message, unsent, with its
// attachments, and neither this program's end nor a later start's sweep takes them while it
// runs; once it has ended, the next sweep does.
TEST_F(MailHandOffTest, AMailProgramALauncherStartedKeepsTheAttachmentsWhileItRuns)
{
    // The mail program, orphaned by the launcher, comes back to this process to be reaped.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string launcher =
        dir.write("launcher.sh", "#!/bin/sh\n( while [ ! -e \"$0.done\" ] && [ -e \"$0\" ]; do "
                                 "sleep 0.05; done ) </dev/null >/dev/null 2>&1 &\nexit 0\n");
    ASSERT_EQ(::chmod(launcher.c_str(), 0700), 0);
    set("Composer", launcher);
    EXPECT_EQ(sendMail(MailPath::DesktopClient, draft()).status, SendStatus::Sent);
    ASSERT_EQ(messageFolders().size(), 1);
    QDir base(attachmentCopiesDirectory());
    clearAttachmentCopies(); // this program ends
    ASSERT_EQ(messageFolders().size(), 1) << "the exit clean-up took the open mail's attachments";

    // A later start: the program that made the folder has ended.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const QString moved = QString::number(ended) + QStringLiteral(".launch");
    ASSERT_TRUE(base.rename(messageFolders()[0], moved));
    clearAttachmentCopies();
    EXPECT_TRUE(base.exists(moved)) << "a later start took the attachments of a mail still open";

    dir.write("launcher.sh.done", "");
    EXPECT_TRUE(qvtest::eventually([&] {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        clearAttachmentCopies();
        return !base.exists(moved);
    })) << "the mail program has ended: its attachments go";
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// The mail settings are read by type: a number kept as text, or a text kept as a number,
// is not read, and the default stands; a cache directory kept as a number is none.
TEST_F(MailHandOffTest, AMailSettingOfAnotherTypeIsNotRead)
{
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, kMailSettingsKey), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setString("Download Timeout", "30"), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setDword("SMTP Server", 25), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setBinary("Sender", std::string("a@b\0", 4)), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setDword("Download Limit", 64), win::ERROR_SUCCESS);
    }
    const MailSettings settings = readMailSettings();
    EXPECT_EQ(settings.downloadSeconds, MailSettings().downloadSeconds);
    EXPECT_EQ(settings.smtpServer, MailSettings().smtpServer);
    EXPECT_EQ(settings.sender, QString());
    EXPECT_EQ(settings.downloadKilobytes, 64u);

    win::RegKey machine;
    ASSERT_EQ(machine.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QvDesk32"),
              win::ERROR_SUCCESS);
    ASSERT_EQ(machine.setDword("CacheRes", 0x2F), win::ERROR_SUCCESS);
    EXPECT_EQ(attachmentCopiesDirectory(), QString());
}

TEST_F(MailHandOffTest, WithoutACacheDirectoryTheComposerIsNotStarted)
{
    set("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(dir.file("composer"));
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QvDesk32"),
              win::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("CacheRes", dir.file("no-such-cache")), win::ERROR_SUCCESS);
    const SendResult result = sendMail(MailPath::DesktopClient, draft());
    EXPECT_EQ(result.status, SendStatus::Failed);
    EXPECT_EQ(result.error,
              QStringLiteral("The attachments cannot be copied: there is no cache directory."));
    EXPECT_FALSE(stub.record());
}

// The folder of the message folders in a cache directory others share (a "CacheRes" of
// /tmp), made there first by someone else: open to all, a link to a folder of theirs, or
// theirs. The copies of a mail must not go where another user reads or swaps them, and
// the clearing must not work in it: nothing is copied, the composer is not started, and
// what lies there is left alone.
TEST_F(MailHandOffTest, AFolderOfMessageFoldersThatIsNotTheUsersOwnIsNotUsed)
{
    set("Composer", qvtest::recordingStubPath());
    const QString base = attachmentCopiesDirectory();
    const std::string elsewhere = dir.file("elsewhere");
    const struct {
        const char* what;
        bool (*plant)(const std::string& base, const std::string& elsewhere);
    } cases[] = {
        {"open to all",
         [](const std::string& base, const std::string&) {
             return ::mkdir(base.c_str(), 0700) == 0 && ::chmod(base.c_str(), 0777) == 0;
         }},
        {"a link to another folder",
         [](const std::string& base, const std::string& elsewhere) {
             return ::mkdir(elsewhere.c_str(), 0700) == 0 &&
                    ::symlink(elsewhere.c_str(), base.c_str()) == 0;
         }},
        {"another user's",
         [](const std::string& base, const std::string&) {
             // Only the superuser can give a folder away; another user's is then planted.
             return ::geteuid() == 0 && ::mkdir(base.c_str(), 0700) == 0 &&
                    ::chown(base.c_str(), 65534, 65534) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(base.toStdString());
        std::filesystem::remove_all(elsewhere);
        if (!c.plant(base.toStdString(), elsewhere)) {
            ASSERT_STREQ(c.what, "another user's") << "could not plant the folder";
            continue;
        }
        // A folder of an ended program, as the clearing would otherwise remove.
        const QString stale = base + QStringLiteral("/999999999.abc123");
        ASSERT_TRUE(QDir().mkpath(stale));
        qvtest::StubScript stub(dir.file("composer"));
        const SendResult result = sendMail(MailPath::DesktopClient, draft());
        EXPECT_EQ(result.status, SendStatus::Failed);
        EXPECT_EQ(result.error,
                  QStringLiteral("The attachments cannot be copied into '%1'.").arg(base));
        EXPECT_FALSE(stub.record()) << "the composer was started";
        EXPECT_EQ(messageFolders(), QStringList{QStringLiteral("999999999.abc123")});
        clearAttachmentCopies();
        EXPECT_TRUE(QFileInfo(stale).isDir()) << "the clearing worked in another's folder";
    }
}

// An attachment that is a pipe or a device when it is read (renamed over the file after the
// hand-off looked at it): the copy for the composer and the message the dialog sends refuse
// it at once, where the copy waited for a writer the pipe never gets.
TEST_F(MailHandOffTest, AnAttachmentThatIsAPipeOrADeviceIsRefusedNotWaitedOn)
{
    const std::string pipe = dir.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        const QString attachment = QString::fromStdString(path);
        auto copying = std::async(std::launch::async, [&] {
            Message message;
            message.attachments = {attachment};
            return std::make_pair(copyForComposer({attachment}).error,
                                  buildMimeMessage(message, QStringLiteral("a@example.org")).error);
        });
        // Generous, for a loaded machine: a refused open takes no time at all.
        const bool came = copying.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // A writer that closes lets a read still waiting on the pipe end, so the test ends.
        if (!came) ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        ASSERT_TRUE(came) << "the attachment was waited on";
        const auto [copyError, mimeError] = copying.get();
        EXPECT_EQ(copyError,
                  QStringLiteral("The attachment '%1' cannot be copied.").arg(attachment));
        EXPECT_EQ(mimeError, QStringLiteral("The attachment '%1' cannot be read.").arg(attachment));
    }
    EXPECT_TRUE(messageFolders().isEmpty()) << "a message folder was left";
}

TEST_F(MailHandOffTest, ClearingKeepsWhatAComposerMayStillReadAndRemovesTheRest)
{
    set("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(dir.file("composer"));
    EXPECT_EQ(sendMail(MailPath::DesktopClient, draft()).status, SendStatus::Sent);
    ASSERT_EQ(messageFolders().size(), 1);
    const QString handed = messageFolders()[0];
    const QDir base(attachmentCopiesDirectory());
    // A process that has ended: a child already waited for.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(ended, &status, 0), ended);
    const QString self = QString::number(::getpid());
    const QString gone = QString::number(ended);
    const QString running = QString::number(::getppid());
    const struct {
        QString name;
        const char* holder; // the composer it was handed to; nullptr: never handed over
        bool kept;
    } folders[] = {
        {handed, nullptr, true}, // handed to the composer: left to the next start
        {self + QStringLiteral(".own001"), nullptr, false},
        {gone + QStringLiteral(".abc123"), nullptr, false},
        {gone + QStringLiteral(".run456"), "running", true}, // its composer still runs
        {gone + QStringLiteral(".end789"), "ended", false},
        {gone + QStringLiteral(".zero00"), "0", false},
        {running + QStringLiteral(".def456"), nullptr, true}, // its program still runs
        {QStringLiteral("not-a-message"), nullptr, true},
    };
    for (const auto& f : folders) {
        if (f.name == handed) continue;
        ASSERT_TRUE(base.mkpath(f.name + QStringLiteral("/inner")));
        if (!f.holder) continue;
        const QString pid = QString::fromLatin1(f.holder) == QLatin1String("running") ? running
                            : QString::fromLatin1(f.holder) == QLatin1String("ended")
                                ? gone
                                : QString::fromLatin1(f.holder);
        markHandedOver(base.filePath(f.name), pid.toLongLong());
    }
    ASSERT_EQ(messageFolders().size(), static_cast<qsizetype>(std::size(folders)));
    clearAttachmentCopies();
    for (const auto& f : folders)
        EXPECT_EQ(base.exists(f.name), f.kept) << f.name.toStdString();
}

TEST_F(MailHandOffTest, ComposerThatFailsOrIsMissingIsAFailure)
{
    set("Composer", qvtest::recordingStubPath());
    {
        qvtest::StubScript stub(dir.file("composer"), 3);
        EXPECT_EQ(sendMail(MailPath::DesktopClient, draft()).status, SendStatus::Failed);
    }
    set("Composer", dir.file("no-such-composer"));
    const SendResult missing = sendMail(MailPath::DesktopClient, draft());
    EXPECT_EQ(missing.error, QStringLiteral("The mail program '%1' could not be started.")
                                 .arg(QString::fromStdString(dir.file("no-such-composer"))));

    set("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(dir.file("composer-again"));
    Message gone = draft();
    gone.attachments = {QString::fromStdString(dir.file("gone.pdf"))};
    EXPECT_EQ(sendMail(MailPath::DesktopClient, gone).error,
              QStringLiteral("The attachment '%1' cannot be read.").arg(gone.attachments[0]));
    EXPECT_FALSE(stub.record()) << "the composer is not started without its attachment";
}

TEST_F(MailHandOffTest, DefaultMailClientComesFromTheMachine)
{
    EXPECT_EQ(defaultMailClient(), QString());
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail"), win::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("", "Microsoft Outlook"), win::ERROR_SUCCESS);
    EXPECT_EQ(defaultMailClient(), QStringLiteral("Microsoft Outlook"));
}

} // namespace
} // namespace mail
