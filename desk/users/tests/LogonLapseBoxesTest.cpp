// Every user dialog that reads from the server as it opens, driven by an administrator the
// server disabled meanwhile: its failure box ends by saying the session has ended, rather
// than with a bare code the user would retry. One row per dialog; a dialog named in the
// list without a row fails.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/DialogRows.h"
#include "desk/users/ReportGroupMembershipLogic.h"
#include "desk/users/frmGroupProfileMaintLogic.h"
#include "desk/users/frmPasswordMaintLogic.h"
#include "desk/users/frmUserNewUser.h"
#include "desk/users/frmUserNewUserLogic.h"
#include "desk/users/frmUserPropLogic.h"
#include "desk/users/frmUserUpdateUserLogic.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace desk::test {
namespace {

// Opens dialogs for an administrator whose user id is disabled on the demo server after the logon,
// and checks how the failure text ends. Each name in kServerDialogs becomes one parameterized run,
// which looks up its opener in rows(); the opener loads the dialog or its logic and hands back the
// failure box, or nothing when there was none. The logon has to come first and the disabling
// second, so that the refusal meets a session already open. Two further tests cover adding a user
// and compare the list with the folder's logic headers.
const QString kLapse =
    QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.");

// The dialogs of this module whose opening asks the server: one added here needs a row.
const char* const kServerDialogs[] = {
    "frmUserNewUser",
    "frmUserUpdateUser",
    "frmUserProp",
    "frmPasswordMaint",
    "frmGroupProfileMaint",
    "frmGroupProfileMaint (new)",
    "ReportGroupMembership (UserGroups)",
    "ReportGroupMembership (GroupUsers)",
    "ReportGroupMembership (ProfileGroups)",
};

using Opener = std::function<std::optional<ui::MessageBoxRequest>(const std::shared_ptr<clsServer>&,
                                                                  qvtest::ScriptedMessageBoxes&)>;

// Serves the three membership rows. The kind decides what owner has to name: a user for
// UserGroups, a group for GroupUsers, a profile for ProfileGroups.
std::optional<ui::MessageBoxRequest> membership(MembershipKind kind, const char* owner,
                                                const std::shared_ptr<clsServer>& server)
{
    ReportGroupMembershipLogic logic(kind);
    logic.setServer(server);
    logic.setOwner(QString::fromLatin1(owner));
    return logic.Load().message;
}

// An empty group is the "(new)" row, where no existing group is named. Both rows run the same Load
// and need its message to be set.
std::optional<ui::MessageBoxRequest> groupProfiles(const char* group,
                                                   const std::shared_ptr<clsServer>& server)
{
    frmGroupProfileMaintLogic logic;
    logic.setServer(server);
    logic.setGroup(QString::fromLatin1(group));
    return logic.Load().message;
}

// The table is built once, on the first call, and returned by reference. The test calls rows()
// twice, for find and for end, and the two iterators can be compared only because they come from
// the same map.
const std::map<std::string, Opener>& rows()
{
    static const std::map<std::string, Opener> table{
        {"frmUserNewUser",
         [](const std::shared_ptr<clsServer>& server,
            qvtest::ScriptedMessageBoxes& boxes) -> std::optional<ui::MessageBoxRequest> {
             // This row goes through the dialog itself and not its logic class, so the failure is
             // read back from the scripted boxes instead of from what Load returns.
             frmUserNewUser dialog;
             dialog.setServer(server);
             // Queued before Load, because the box comes up while Load is still running and needs
             // its answer by then.
             boxes.answer(ui::vbOK);
             (void)dialog.Load();
             // No box becomes nullopt, which the test reports as "no failure box"; front() on an
             // empty list would be undefined.
             if (boxes.boxes().empty()) return std::nullopt;
             const auto& shown = boxes.boxes().front();
             return ui::MessageBoxRequest{shown.text, shown.style, shown.title};
         }},
        {"frmUserUpdateUser",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             frmUserUpdateUserLogic logic;
             logic.setServer(server);
             logic.setUserID(QStringLiteral("CLERK"));
             return logic.Load().message;
         }},
        {"frmUserProp",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             frmUserPropLogic logic;
             logic.setServer(server);
             logic.setUserID(QStringLiteral("CLERK"));
             return logic.Load().box;
         }},
        {"frmPasswordMaint",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             frmPasswordMaintLogic logic;
             logic.setServer(server);
             logic.setSelUserID(QStringLiteral("CLERK"));
             return logic.Load().message;
         }},
        {"frmGroupProfileMaint",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             return groupProfiles("HR", server);
         }},
        {"frmGroupProfileMaint (new)",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             return groupProfiles("", server);
         }},
        {"ReportGroupMembership (UserGroups)",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             return membership(MembershipKind::UserGroups, "CLERK", server);
         }},
        {"ReportGroupMembership (GroupUsers)",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             return membership(MembershipKind::GroupUsers, "HR", server);
         }},
        {"ReportGroupMembership (ProfileGroups)",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             return membership(MembershipKind::ProfileGroups, "PAYROLL", server);
         }},
    };
    return table;
}

// gtest builds a new fixture for each parameter, so each row has its own DemoServer object and
// logs on anew. WithParamInterface adds GetParam to the DeskTest fixture.
class LogonLapseBoxesTest : public DeskTest, public ::testing::WithParamInterface<const char*> {
protected:
    DemoServer demo_;
};

TEST_P(LogonLapseBoxesTest, ADisabledAdministratorsDialogSaysTheSessionHasEnded)
{
    // The const char* parameter is turned into a std::string key, so the match is by spelling:
    // "frmGroupProfileMaint" and "frmGroupProfileMaint (new)" are separate rows.
    const auto row = rows().find(GetParam());
    ASSERT_NE(row, rows().end()) << GetParam() << " reads from the server and has no row";
    const auto deptAdm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(deptAdm);
    // Changed directly in the server's state, so deptAdm remains the object of a successful logon
    // while its user is now disabled. The result of findUser is used unchecked, relying on the
    // logon above having shown that DEPTADM exists.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("DEPTADM")->disabled = true; });
    const std::optional<ui::MessageBoxRequest> box = row->second(deptAdm, *boxes_);
    ASSERT_TRUE(box) << "no failure box";
    // Only the ending is compared, so each dialog may begin with its own failure text. kLapse
    // starts with two line breaks, so the sentence must also stand apart from that text.
    EXPECT_TRUE(box->text.endsWith(kLapse)) << box->text.toStdString();
}

// A user added after the server ended the administrator's logon: the refusal says why.
class LogonLapseStoreTest : public DeskTest {
protected:
    DemoServer demo_;
};

TEST_F(LogonLapseStoreTest, AUserAddedAfterTheLogonEndedSaysTheSessionHasEnded)
{
    const auto deptAdm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(deptAdm);
    frmUserNewUserLogic logic;
    logic.setServer(deptAdm);
    const NewUserOpening opened = logic.Load();
    // The opening must succeed while the user is still enabled, so that the failure checked below
    // belongs to AddUser and not to a form that never loaded.
    ASSERT_FALSE(opened.message) << opened.message->text.toStdString();
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("DEPTADM")->disabled = true; });
    UserProfileFields f;
    f.userId = QStringLiteral("JUNIOR");
    // One assignment fills both password fields, so a mismatch between them cannot be what
    // produces the box.
    f.password = f.confirmPassword = QStringLiteral("JUNIOR1");
    f.department = QStringLiteral("ACCOUNTS");
    const UserAnswer answer = logic.AddUser(f);
    ASSERT_TRUE(answer.message) << "no failure box";
    EXPECT_TRUE(answer.message->text.endsWith(kLapse)) << answer.message->text.toStdString();
}

// Each logic class of the module's dialogs has its rows: a dialog added later cannot miss
// the table. A row's name begins with its logic class's name.
TEST(LogonLapseBoxes, EveryDialogOfTheModuleHasARow)
{
    const QString folder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/users");
    // Guards the comparison below: a wrong folder would hold no logic headers, and a check over no
    // classes could pass without comparing anything.
    ASSERT_FALSE(QDir(folder).entryList({QStringLiteral("*Logic.h")}, QDir::Files).isEmpty())
        << folder.toStdString();
    EXPECT_EQ(logicClassesWithoutARow(folder, kServerDialogs), QStringList()) << "each has no row";
}

// gtest accepts only letters, digits and underscores in these names, while entries such as
// "frmGroupProfileMaint (new)" hold spaces and brackets, so a naming function is passed along.
INSTANTIATE_TEST_SUITE_P(EveryServerDialog, LogonLapseBoxesTest,
                         ::testing::ValuesIn(kServerDialogs), rowTestName);

} // namespace
} // namespace desk::test
