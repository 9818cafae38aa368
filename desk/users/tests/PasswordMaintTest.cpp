// The password change dialog: who may change whose password (callers of level 0 to 3, and
// a department administrator's targets, refused before any request and by the stand-in),
// the rules text and checks, and changes through the real QvLink against the stand-in.
#include "desk/common/StoredText.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/clsServer.h"
#include "desk/users/frmPasswordMaint.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string_view>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

class PasswordMaintTest : public DeskTest {
protected:
    std::shared_ptr<clsServer> fakeServer(const QString& user, std::int32_t level)
    {
        auto server = std::make_shared<clsServer>();
        server->setServerConnection(fakeLogon(user, level));
        return server;
    }
};

struct CallerCase {
    std::int32_t level;
    bool opens;
    friend void PrintTo(const CallerCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class PasswordCallerTest : public PasswordMaintTest,
                           public ::testing::WithParamInterface<CallerCase> {};

TEST_P(PasswordCallerTest, OnlyASystemAdministratorOpensOnAnotherUserWithoutAFake)
{
    // Another user's password: level 1 opens without a current password; 0 (logged off on
    // the server's side) and 3 get "fatal logic error"; 2 reads the target first, which
    // this Client cannot give, and its box says that the read failed.
    const CallerCase c = GetParam();
    frmPasswordMaint dialog;
    dialog.setServer(fakeServer(QStringLiteral("BOSS"), c.level));
    dialog.setSelUserID(QStringLiteral("CLERK "));
    if (!c.opens) boxes_->answer(ui::vbOK);
    EXPECT_EQ(dialog.Load(), c.opens);
    if (c.opens) {
        EXPECT_FALSE(dialog.edtCurrentPassword().isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.chkReqChangePassword().isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.chkReqChangePassword().isChecked());
        EXPECT_EQ(dialog.lblUserID().text(), QStringLiteral("CLERK"));
    } else if (c.level != 2) {
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("fatal logic error"));
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    } else {
        // The call itself failed: reported as the read's failure, never by the call's number.
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Get User Profile Failure"));
        EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("RC = -1"));
    }
    EXPECT_EQ(script_->callsOf("ChangePassword"), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PasswordCallerTest,
                         ::testing::Values(CallerCase{0, false}, CallerCase{1, true},
                                           CallerCase{2, false}, CallerCase{3, false}));

TEST_F(PasswordMaintTest, TheOwnPasswordAsksForTheCurrentOneAndFollowsTheRules)
{
    for (const std::int32_t userIdAsPassword : {0, 1, 2}) {
        script_->policy.minLength = 6;
        script_->policy.userIdAsPassword = userIdAsPassword;
        frmPasswordMaint dialog;
        dialog.setServer(fakeServer(QStringLiteral("CLERK"), 3));
        dialog.setSelUserID(QStringLiteral("CLERK"));
        ASSERT_TRUE(dialog.Load());
        EXPECT_TRUE(dialog.edtCurrentPassword().isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.chkReqChangePassword().isVisibleTo(&dialog));
        const QString head = QStringLiteral("Passwords must be 6 to 8 alphanumeric characters. "
                                            "New password must be different from current "
                                            "password. ");
        EXPECT_EQ(dialog.lblPasswordInfo().text(),
                  head + (userIdAsPassword == 1
                              ? QStringLiteral(" ")
                              : QStringLiteral("New password must be different from userid.")));
        type(dialog.edtCurrentPassword(), QStringLiteral("old-1"));
        type(dialog.edtNewPassword(), QStringLiteral("clerk"));
        EXPECT_EQ(dialog.edtCurrentPassword().text(), QStringLiteral("OLD1"));
        type(dialog.edtConfirmPassword(), QStringLiteral("clerk"));
        EXPECT_FALSE(dialog.btnOK().isEnabled()); // five characters
        dialog.edtNewPassword().setText(QStringLiteral("CLERK"));
        dialog.edtConfirmPassword().setText(QStringLiteral("CLERK"));
        EXPECT_FALSE(dialog.btnOK().isEnabled());
        if (userIdAsPassword != 1) {
            // With the minimum at 5 the user id is long enough to be checked.
            script_->policy.minLength = 5;
            frmPasswordMaint five;
            five.setServer(fakeServer(QStringLiteral("CLERK"), 3));
            five.setSelUserID(QStringLiteral("CLERK"));
            ASSERT_TRUE(five.Load());
            five.edtCurrentPassword().setText(QStringLiteral("OLD1"));
            five.edtNewPassword().setText(QStringLiteral("CLERK"));
            five.edtConfirmPassword().setText(QStringLiteral("CLERK"));
            EXPECT_TRUE(five.btnOK().isEnabled());
            boxes_->answer(ui::vbOK);
            five.btnOK_Click();
            EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Password Same As Userid"));
            EXPECT_TRUE(five.edtNewPassword().text().isEmpty());
            EXPECT_TRUE(five.edtConfirmPassword().text().isEmpty());
            EXPECT_EQ(five.edtCurrentPassword().text(), QStringLiteral("OLD1"));
        }
    }
    EXPECT_EQ(beeps_->count(), 3); // "-" each time
    EXPECT_EQ(script_->callsOf("ChangePassword"), 0);
}

// A pasted character the server cannot store is refused without showing it: the box says
// which rule the password breaks. Nothing is sent.
TEST_F(PasswordMaintTest, AnUnstorablePasswordIsRefusedWithoutShowingItsCharacters)
{
    frmPasswordMaint dialog;
    dialog.setServer(fakeServer(QStringLiteral("CLERK"), 3));
    dialog.setSelUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    dialog.edtCurrentPassword().setText(QStringLiteral("OLD123"));
    dialog.edtNewPassword().setText(QStringLiteral("NEW\u0141123"));
    dialog.edtConfirmPassword().setText(QStringLiteral("NEW\u0141123"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, unstorablePasswordBox().text);
    EXPECT_FALSE(boxes_->boxes()[0].text.contains(QStringLiteral("\u0141")));
    EXPECT_EQ(script_->callsOf("ChangePassword"), 0);
}

class PasswordDemoTest : public PasswordMaintTest {
protected:
    // Logs `user` on again with `password`: true when the stand-in took it.
    bool logsOn(const char* user, const char* password)
    {
        com::ComPtr<qvlink::IClient> client;
        if (CreateClient(client)) return false;
        std::int32_t istat = -1;
        return client->LogonLanClient(toBstr(DemoServer::name()).get(),
                                      com::Bstr::fromAnsi(user).get(),
                                      com::Bstr::fromAnsi(password).get(), com::Variant::missing(),
                                      com::Variant::missing(), &istat) == win::S_OK &&
               istat == 0;
    }
    static void fill(frmPasswordMaint& d, const char* current, const char* next,
                     const char* confirm)
    {
        d.edtCurrentPassword().setText(QString::fromLatin1(current));
        d.edtNewPassword().setText(QString::fromLatin1(next));
        d.edtConfirmPassword().setText(QString::fromLatin1(confirm));
    }

    // CLERK's own password, CLERK1 to CLERK2, typed in a loaded dialog.
    static void typeOwnChange(frmPasswordMaint& dialog, const std::shared_ptr<clsServer>& clerk)
    {
        dialog.setServer(clerk);
        dialog.setSelUserID(QStringLiteral("CLERK"));
        ASSERT_TRUE(dialog.Load());
        fill(dialog, "CLERK1", "CLERK2", "CLERK2");
    }
    // The logon's connection gone before OK: a request the stand-in drops ends it.
    void dropLogonConnection(qvlink::IClient& logon)
    {
        demo_.server().injectFault(
            testserver::Fault::of(testserver::FaultKind::Drop).onPort(testserver::Port::Logon));
        com::Variant defaults;
        std::int32_t istat = 0;
        ASSERT_TRUE(win::FAILED(logon.GetLogonDefaults(&defaults, &istat)) || istat != 0);
    }
    std::size_t changeRequests()
    {
        const auto log = demo_.server().requestLog();
        return static_cast<std::size_t>(
            std::count_if(log.begin(), log.end(), [](const testserver::Request& r) {
                return r.port == testserver::Port::Logon && r.opcode == kChangePasswordRequest;
            }));
    }

    static constexpr std::uint8_t kChangePasswordRequest = 114;
    DemoServer demo_;
};

TEST_F(PasswordDemoTest, ADepartmentAdministratorSetsUsersPasswordsOnly)
{
    const auto deptAdm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(deptAdm);
    demo_.server().inspect([](testserver::ServerState& s) {
        testserver::User second;
        second.id = "DEPTAD2";
        second.password = "DEPT2";
        second.authority = 2;
        second.department = "ACCOUNTS";
        s.catalogue.users.add(second);
    });
    for (const char* administrator : {"ADMIN", "DEPTAD2  "}) {
        frmPasswordMaint dialog;
        dialog.setServer(deptAdm);
        dialog.setSelUserID(QString::fromLatin1(administrator));
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(dialog.Load());
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Only a system administrator can change the password of an "
                                 "administrator."));
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
    }
    // A target whose profile cannot be read is no administrator's: the failed read is reported.
    {
        frmPasswordMaint unknown;
        unknown.setServer(deptAdm);
        unknown.setSelUserID(QStringLiteral("NOSUCH"));
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(unknown.Load());
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Get User Profile Failure"));
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QStringLiteral("RC = ")));
        EXPECT_NE(boxes_->boxes().back().text, QStringLiteral("RC = 0"));
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
    }
    // The stand-in refuses it too when it is sent, and a user of another department.
    std::int32_t istat = 0;
    ASSERT_EQ(deptAdm->ServerConnection()->ChangePassword(com::Bstr(u"ADMIN").get(),
                                                          com::Bstr(u"").get(),
                                                          com::Bstr(u"HACKED1").get(), 0, &istat),
              win::S_OK);
    EXPECT_NE(istat, 0);
    EXPECT_TRUE(logsOn("ADMIN", "ADMIN1"));

    ASSERT_EQ(deptAdm->ServerConnection()->ChangePassword(com::Bstr(u"SALES").get(),
                                                          com::Bstr(u"").get(),
                                                          com::Bstr(u"SALES9").get(), 0, &istat),
              win::S_OK);
    EXPECT_NE(istat, 0);
    EXPECT_TRUE(logsOn("SALES", "SALES1"));

    // SALES, a user of another department, is refused before a password is typed.
    frmPasswordMaint sales;
    sales.setServer(deptAdm);
    sales.setSelUserID(QStringLiteral("SALES"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(sales.Load());
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Only a system administrator can change the password of a user "
                             "of another department."));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);

    // CLERK, of its own department: a change the server refuses once says so and empties the
    // boxes; typed again, it is stored.
    frmPasswordMaint clerk;
    clerk.setServer(deptAdm);
    clerk.setSelUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(clerk.Load());
    fill(clerk, "", "NEWPW7", "NEWPW7");
    clerk.chkReqChangePassword().setChecked(false);
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kChangePasswordRequest));
    boxes_->answer(ui::vbOK);
    clerk.btnOK_Click();
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Change Password Error"));
    // No current password box is shown: the text names only the boxes on screen.
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The password was not changed. Re-enter New and Confirm passwords"));
    EXPECT_TRUE(clerk.edtNewPassword().text().isEmpty());
    EXPECT_TRUE(logsOn("CLERK", "CLERK1"));
    fill(clerk, "", "NEWPW7", "NEWPW7");
    boxes_->answer(ui::vbOK);
    clerk.btnOK_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Password change successful"));
    EXPECT_TRUE(logsOn("CLERK", "NEWPW7"));
}

TEST_F(PasswordDemoTest, TheOwnPasswordChangesWithTheCurrentOne)
{
    const auto clerk = demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(clerk);
    frmPasswordMaint dialog;
    dialog.setServer(clerk);
    dialog.setSelUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    fill(dialog, "WRONG1", "CLERK2", "CLERK2");
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Change Password Error"));
    EXPECT_TRUE(dialog.edtCurrentPassword().text().isEmpty());
    fill(dialog, "CLERK1", "CLERK2", "CLERK2");
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Password change successful"));
    EXPECT_TRUE(logsOn("CLERK", "CLERK2"));
}

// OK over no logon, or over a logon connection that drops at the change: nothing changed, and
// the box says why (no logon; no answer, and the connection gone for good) rather than
// nothing, or a number, or asking to retype what was typed well.
TEST_F(PasswordDemoTest, AChangeThatCannotReachTheServerSaysWhyNothingChanged)
{
    struct Case {
        const char* what;
        bool loggedOff;
        QString reported;
    };
    const Case cases[] = {
        {"logged off", true,
         QStringLiteral("The password was not changed: this server is not logged on. Log on to "
                        "the server and change the password again.")},
        {"connection dropped before OK", false,
         QStringLiteral("The password was not changed.\r\n\r\nThe connection to the server is "
                        "lost. Log off and log on to the server again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto clerk = demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
        ASSERT_TRUE(clerk);
        frmPasswordMaint dialog;
        ASSERT_NO_FATAL_FAILURE(typeOwnChange(dialog, clerk));
        if (c.loggedOff) {
            clerk->Logoff();
        } else {
            dropLogonConnection(*clerk->ServerConnection());
        }
        const std::size_t changesBefore = changeRequests();
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, c.reported);
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Change Password Error"));
        EXPECT_EQ(changeRequests(), changesBefore) << "nothing was sent";
        EXPECT_TRUE(logsOn("CLERK", "CLERK1")) << "the password stays as it was";
    }
}

// A change whose answer never came (the connection dropped at it, or its reply was cut
// short) cannot be told apart from one the server made: the server may have taken it, and the
// box must not say the password stayed as it was, or the user logs on with the old one and is
// refused without knowing why.
TEST_F(PasswordDemoTest, AChangeWhoseAnswerNeverCameSaysThePasswordMayHaveChanged)
{
    struct Case {
        testserver::FaultKind fault;
        const char* passwordAfter;
    };
    const Case cases[] = {
        {testserver::FaultKind::Drop, "CLERK1"},
        {testserver::FaultKind::ShortFrame, "CLERK2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passwordAfter);
        const auto clerk = demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
        ASSERT_TRUE(clerk);
        frmPasswordMaint dialog;
        ASSERT_NO_FATAL_FAILURE(typeOwnChange(dialog, clerk));
        demo_.server().injectFault(testserver::Fault::of(c.fault)
                                       .onPort(testserver::Port::Logon)
                                       .onOpcode(kChangePasswordRequest));
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        const QString reported = boxes_->boxes().back().text;
        EXPECT_FALSE(reported.contains(QStringLiteral("not changed"))) << reported.toStdString();
        EXPECT_TRUE(reported.startsWith(QStringLiteral(
            "The password may have changed: the server's answer did not come. If a logon with "
            "the old password is refused, log on with the new one.")))
            << reported.toStdString();
        EXPECT_TRUE(reported.endsWith(QStringLiteral(
            "The connection to the server is lost. Log off and log on to the server again.")))
            << reported.toStdString();
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Change Password Error"));
        EXPECT_TRUE(logsOn("CLERK", c.passwordAfter));
        // Set back for the next case.
        if (std::string_view(c.passwordAfter) != "CLERK1") {
            const auto again = demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK2"));
            ASSERT_TRUE(again);
            std::int32_t istat = 9;
            ASSERT_EQ(again->ServerConnection()->ChangePassword(
                          com::Bstr(u"CLERK").get(), com::Bstr(u"CLERK2").get(),
                          com::Bstr(u"CLERK1").get(), 0, &istat),
                      win::S_OK);
            ASSERT_EQ(istat, 0);
        }
    }
}

} // namespace
} // namespace desk::test
