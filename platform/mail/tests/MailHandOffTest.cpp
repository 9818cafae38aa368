// Both paths of the hand-off, configured through the machine settings as a deployment
// would: the compose dialog worked by a scripted user, SMTP to the loopback sink, and
// the composer and sendmail commands played by a stub that records how it was started.
#include "platform/mail/MailHandOff.h"
#include "platform/mail/MailSettings.h"
#include "platform/ui/ModalDialog.h"
#include "platform/win/Registry.h"
#include "testing/MimeParts.h"
#include "testing/RecordingStub.h"
#include "testing/ScriptedCompose.h"
#include "testing/SmtpSink.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace mail {
namespace {

using qvtest::ComposeInput;
using qvtest::ComposeShown;

class MailHandOffTest : public qvtest::TempRegistryTest {
protected:
    MailHandOffTest() { forgetSmtpPassword(); }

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

    SendResult sendThroughDialog(ComposeInput input, std::shared_ptr<ComposeShown> shown = {})
    {
        ui::ScopedService<ui::ModalDialogRunner> dialogs(
            std::make_shared<qvtest::ScriptedModalDialogs>());
        static_cast<qvtest::ScriptedModalDialogs&>(*dialogs).respond(
            qvtest::composeResponder(std::move(input), std::move(shown)));
        return sendMail(MailPath::Dialog, draft());
    }

    qvtest::TempDir dir;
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

TEST_F(MailHandOffTest, ComposerGetsAnArgumentList)
{
    set("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(dir.file("composer"));
    Message message = draft();
    message.to = {"ann@example.org"};
    message.cc = {"cy@example.org"};
    message.body = QStringLiteral("line; $(touch pwned)\n'two'");
    message.attachments << QString::fromStdString(dir.write("-r2 x.pdf", "second"));
    const SendResult result = sendMail(MailPath::DesktopClient, message);
    ASSERT_EQ(result.status, SendStatus::Sent) << result.error.toStdString();
    const auto record = stub.record();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments,
              (std::vector<std::string>{"--utf8", "--cc", "cy@example.org", "--subject",
                                        "Quivra Report", "--body", "line; $(touch pwned)\n'two'",
                                        "--attach", dir.file("r1.pdf"), "--attach",
                                        dir.file("-r2 x.pdf"), "ann@example.org"}));
    EXPECT_FALSE(dir.exists("pwned"));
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
