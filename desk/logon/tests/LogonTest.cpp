// The logon dialog over a scripted Client: the status table, the key filter, the expired
// password mode, failures of the library as calls; and clsServer's logon and channel.
#include "desk/logon/CreateObject.h"
#include "desk/logon/clsServer.h"
#include "desk/logon/frmLogon.h"
#include "desk/logon/tests/FakeClient.h"
#include "platform/ui/Service.h"
#include "testing/RecordingServices.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

const QString kWarning = QStringLiteral("Warning");

class LogonTest : public ::testing::Test {
protected:
    LogonTest()
    {
        previous_ = SetClientFactory([this](com::ComPtr<qvlink::IClient>& client) {
            if (cannotCreate_) return std::optional<CreateError>(CreateError{429, "no"});
            client = makeFakeClient(script_);
            return std::optional<CreateError>();
        });
    }
    ~LogonTest() override { SetClientFactory(previous_); }

    // A dialog loaded for SERVER1 with a user id and password typed.
    std::unique_ptr<frmLogon> loaded(const QString& user = QStringLiteral("CLERK"),
                                     const QString& password = QStringLiteral("CLERK1"))
    {
        auto dialog = std::make_unique<frmLogon>();
        dialog->setServerName(QStringLiteral("SERVER1"));
        EXPECT_TRUE(dialog->Load());
        dialog->edtUserID().setText(user);
        dialog->edtPassword().setText(password);
        return dialog;
    }

    static void type(QWidget& field, const QString& keys)
    {
        for (const QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&field, &press);
        }
    }

    std::shared_ptr<FakeLogonScript> script_ = std::make_shared<FakeLogonScript>();
    bool cannotCreate_ = false;
    ClientFactory previous_;
    std::shared_ptr<qvtest::ScriptedMessageBoxes> boxes_ =
        std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService_{boxes_};
    std::shared_ptr<qvtest::BeepCounter> beeps_ = std::make_shared<qvtest::BeepCounter>();
    ui::ScopedService<ui::BeepService> beepService_{beeps_};
};

TEST_F(LogonTest, LoadOffersTheUserIdAndHidesTheNewPasswordRows)
{
    frmLogon dialog;
    dialog.setServerName(QStringLiteral("SERVER1"));
    dialog.setUserID(QStringLiteral("CLERK"));
    const int designHeight = dialog.height();
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Log On"));
    EXPECT_EQ(dialog.lblServer().text(), QStringLiteral("SERVER1"));
    EXPECT_EQ(dialog.edtUserID().text(), QStringLiteral("CLERK"));
    EXPECT_EQ(dialog.edtUserID().selectedText(), QStringLiteral("CLERK"));
    EXPECT_FALSE(dialog.btnLogon().isEnabled()) << "also with a user id offered";
    EXPECT_TRUE(dialog.edtNewPassword().isHidden());
    EXPECT_TRUE(dialog.edtConfirmPassword().isHidden());
    EXPECT_EQ(designHeight - dialog.height(), 67) << "1000 twips";
    EXPECT_EQ(dialog.edtPassword().echoMode(), QLineEdit::Password);
}

TEST_F(LogonTest, WithoutAServerNameTheDialogIsNotShown)
{
    frmLogon dialog;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Server Name is Nothing"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Fatal Error"));
    EXPECT_FALSE(dialog.ServerConnection());
}

TEST_F(LogonTest, TheKeyFilterTakesCapitalsAndDigitsAndEightCharactersAtMost)
{
    const auto dialog = loaded(QString(), QString());
    type(dialog->edtUserID(), QStringLiteral("clerk-1 x"));
    EXPECT_EQ(dialog->edtUserID().text(), QStringLiteral("CLERK1X"));
    EXPECT_EQ(beeps_->count(), 2) << "the dash and the blank";
    type(dialog->edtUserID(), QStringLiteral("abc"));
    EXPECT_EQ(dialog->edtUserID().text(), QStringLiteral("CLERK1XA")) << "no ninth character";
    type(dialog->edtPassword(), QStringLiteral("pw9!"));
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("PW9"));
}

TEST_F(LogonTest, EachFieldEnablesLogOnByTheOtherOfItsPair)
{
    const auto dialog = loaded();
    EXPECT_TRUE(dialog->btnLogon().isEnabled());
    dialog->edtUserID().clear();
    EXPECT_TRUE(dialog->btnLogon().isEnabled()) << "the password is there";
    dialog->edtPassword().clear();
    EXPECT_FALSE(dialog->btnLogon().isEnabled());
}

TEST_F(LogonTest, ALogonThatSucceedsKeepsTheConnectionAndForgetsThePassword)
{
    const auto dialog = loaded();
    dialog->btnLogon_Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->ServerConnection());
    ASSERT_EQ(script_->calls.size(), 1u);
    const LogonCall& call = script_->calls[0];
    EXPECT_EQ(call.server, QStringLiteral("SERVER1"));
    EXPECT_EQ(call.user, QStringLiteral("CLERK"));
    EXPECT_EQ(call.password, QStringLiteral("CLERK1"));
    EXPECT_FALSE(call.change);
    EXPECT_EQ(call.newPassword, QString());
    EXPECT_TRUE(dialog->edtPassword().text().isEmpty());
    EXPECT_TRUE(boxes_->boxes().empty());
}

struct StatusCase {
    std::int32_t istat;
    const char* text;
    const char* title;
    bool passwordEmptied;
};

TEST_F(LogonTest, EveryStatusHasItsMessageAndTheDialogStaysOpen)
{
    const StatusCase cases[] = {
        {-1, "Server is not defined.", "Logon Error", true},
        {-2, "Cannot connect to server.", "Logon Error", true},
        {-4, "Invalid User ID or Password.", "Logon Error", true},
        {-5, "Please enter a valid New Password", "Password Validation Error", false},
        {-7, "Consult your System Administrator for password rules", "Password Validation Error",
         false},
        {-8, "Consult your System Administrator for password rules", "Password Validation Error",
         false},
        {-13,
         "This user id has been disabled\r\n\r\n Please consult your System Administrator if "
         "you  have questions",
         "User Id Error", true},
        {-14,
         "The range of dates for which this user id is active does not include today.\r\n\r\n "
         "Please consult your System Administrator if you have questions",
         "User Id Error", true},
        {-3, "Unexpected error, rc = -3", "Error", true},
        {-9, "Unexpected error, rc = -9", "Error", true},
        {-10, "Unexpected error, rc = -10", "Error", true},
        {-11, "Unexpected error, rc = -11", "Error", true},
        {-99, "Unexpected error, rc = -99", "Error", true},
        {7, "Unexpected error, rc = 7", "Error", true},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.istat);
        script_->statuses = {c.istat};
        const auto dialog = loaded();
        boxes_->answer(ui::vbOK);
        dialog->btnLogon_Click();
        ASSERT_FALSE(boxes_->boxes().empty());
        const auto& box = boxes_->boxes().back();
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.title, QString::fromLatin1(c.title));
        EXPECT_EQ(box.style, ui::vbExclamation);
        EXPECT_EQ(dialog->result(), 0) << "still open";
        EXPECT_FALSE(dialog->ServerConnection()) << "a Client without a logon is not kept";
        EXPECT_EQ(dialog->edtPassword().text().isEmpty(), c.passwordEmptied);
        EXPECT_FALSE(dialog->btnLogon().isEnabled());
        EXPECT_TRUE(dialog->btnCancel().isEnabled());
    }
    EXPECT_EQ(script_->clientsAlive, 0);
}

TEST_F(LogonTest, AnExpiredPasswordGrowsTheDialogOnceAndSendsTheChange)
{
    const auto dialog = loaded(QStringLiteral("NEWUSER"), QStringLiteral("START1"));
    const int height = dialog->height();
    script_->statuses = {-6, -6, 0};
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    dialog->btnLogon_Click();
    EXPECT_TRUE(dialog->ExpiredPasswordMode());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Please enter a New Password"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Password has expired"));
    EXPECT_EQ(dialog->height() - height, 67);
    EXPECT_FALSE(dialog->edtNewPassword().isHidden());
    EXPECT_FALSE(dialog->edtUserID().isEnabled());
    EXPECT_FALSE(dialog->edtPassword().isEnabled());
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("START1")) << "kept for the change";
    EXPECT_FALSE(dialog->btnLogon().isEnabled());

    // Differing new and confirm passwords are never sent.
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH2"));
    EXPECT_TRUE(dialog->btnLogon().isEnabled());
    dialog->btnLogon_Click();
    EXPECT_EQ(script_->calls.size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Re-enter New and Confirm Passwords"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("New Password Confirmation Error"));
    EXPECT_TRUE(dialog->edtNewPassword().text().isEmpty());
    EXPECT_TRUE(dialog->edtConfirmPassword().text().isEmpty());
    EXPECT_FALSE(dialog->btnLogon().isEnabled());

    // A second expiry does not grow the dialog again.
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH1"));
    dialog->btnLogon_Click();
    EXPECT_EQ(dialog->height() - height, 67);
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH1"));
    dialog->btnLogon_Click();
    ASSERT_EQ(script_->calls.size(), 3u);
    const LogonCall& change = script_->calls.back();
    EXPECT_EQ(change.user, QStringLiteral("NEWUSER"));
    EXPECT_EQ(change.password, QStringLiteral("START1"));
    EXPECT_TRUE(change.change);
    EXPECT_EQ(change.newPassword, QStringLiteral("FRESH1"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->ServerConnection());
}

TEST_F(LogonTest, InvalidUserInExpiredModeEmptiesTheNewPasswords)
{
    const auto dialog = loaded();
    script_->statuses = {-6, -4};
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    dialog->btnLogon_Click();
    dialog->edtNewPassword().setText(QStringLiteral("FRESH1"));
    dialog->edtConfirmPassword().setText(QStringLiteral("FRESH1"));
    dialog->btnLogon_Click();
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("CLERK1"));
    EXPECT_TRUE(dialog->edtNewPassword().text().isEmpty());
    EXPECT_TRUE(dialog->edtConfirmPassword().text().isEmpty());
}

TEST_F(LogonTest, AFailureAsACallShowsABoxAndLeavesCancelWorking)
{
    const auto dialog = loaded();
    script_->failWith = win::E_FAIL;
    boxes_->answer(ui::vbOK);
    dialog->btnLogon_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_TRUE(dialog->btnCancel().isEnabled());
    EXPECT_FALSE(dialog->ServerConnection());

    cannotCreate_ = true;
    boxes_->answer(ui::vbOK);
    dialog->btnLogon_Click();
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("Error creating QVBASE object: 429")));
    dialog->btnCancel().click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->ServerConnection());
}

TEST_F(LogonTest, ADoubleClickBelowRightOfThePasswordCopiesTheUserId)
{
    const auto dialog = loaded(QStringLiteral("CLERK"), QString());
    const QRect field = dialog->edtPassword().geometry();
    const QPointF inside(field.right() + 2, field.bottom() + 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.get(), &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, inside, inside, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.get(), &twice);
    EXPECT_EQ(dialog->edtPassword().text(), QStringLiteral("CLERK"));
    EXPECT_TRUE(dialog->btnLogon().isEnabled());
}

class ServerObjectTest : public LogonTest {};

TEST_F(ServerObjectTest, ALoggedOffServerAsksNothing)
{
    clsServer server;
    server.setName(QStringLiteral("SERVER1"));
    EXPECT_FALSE(server.LoggedOn());
    EXPECT_EQ(server.userID(), QString());
    EXPECT_EQ(server.AuthorityLevel(), 0);
    EXPECT_EQ(server.Department(), QString());
    EXPECT_EQ(server.Address(), QString());
    server.Logoff();
    EXPECT_FALSE(server.LoggedOn());
    EXPECT_EQ(script_->clientsMade, 0);
}

TEST_F(ServerObjectTest, LogonKeepsWhatTheDialogReturnsAndCancelLogsOff)
{
    auto dialogs = std::make_shared<qvtest::ScriptedModalDialogs>();
    ui::ScopedService<ui::ModalDialogRunner> runner{dialogs};
    clsServer server;
    server.setName(QStringLiteral("SERVER1"));
    script_->level = 2;
    dialogs->respond([](QDialog& d) {
        auto& logon = static_cast<frmLogon&>(d);
        EXPECT_EQ(logon.edtUserID().text(), QStringLiteral("DEPTADM"));
        EXPECT_EQ(logon.lblServer().text(), QStringLiteral("SERVER1"));
        logon.edtPassword().setText(QStringLiteral("DEPT1"));
        logon.btnLogon_Click();
        return logon.result();
    });
    EXPECT_TRUE(server.Logon(QStringLiteral("DEPTADM")));
    EXPECT_EQ(server.userID(), QStringLiteral("DEPTADM"));
    EXPECT_EQ(server.AuthorityLevel(), 2);
    EXPECT_EQ(server.Address(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.LogonPort(), 5559);
    EXPECT_EQ(server.RSPort(), 5557);

    dialogs->respond([](QDialog& d) {
        static_cast<frmLogon&>(d).btnCancel().click();
        return d.result();
    });
    EXPECT_FALSE(server.Logon(QString()));
    EXPECT_FALSE(server.LoggedOn()) << "a cancelled logon leaves the server logged off";
    EXPECT_EQ(script_->clientsAlive, 0);
}

TEST_F(ServerObjectTest, ARefusedChannelLetsItsClientGo)
{
    clsServer server;
    script_->channelStatus = -1;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              -1);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("ChannelConnect error"));
    EXPECT_FALSE(server.LoggedOn());
    EXPECT_TRUE(script_->clientIds.empty()) << "no client id set, no version opened";
    EXPECT_EQ(script_->clientsAlive, 0);

    script_->channelStatus = -5;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              -2);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unexpected ChannelConnect error, rc = -5"));
    EXPECT_FALSE(server.LoggedOn());

    script_->channelStatus = 0;
    script_->openStatus = -1;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              -3);
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Error opening Report"));

    script_->openStatus = 0;
    EXPECT_EQ(server.ChannelConnection(QStringLiteral("SERVER1"), QStringLiteral("CLERK"), 3, 4,
                                       QStringLiteral("INVOICE"), 77),
              0);
    EXPECT_TRUE(server.ChannelReportVersion());
    EXPECT_EQ(script_->clientIds, (std::vector<std::int32_t>{77, 77}));
}

} // namespace
} // namespace desk::test
