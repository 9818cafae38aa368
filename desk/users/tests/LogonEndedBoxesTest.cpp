// Every user dialog that reads from the server as it opens, driven by an administrator the
// server disabled meanwhile: its failure box ends by saying the session has ended, rather
// than with a bare code the user would retry. One row per dialog; a dialog named in the
// list without a row fails. Likewise every dialog that stores, disabled between its opening
// and its OK.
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
#include "testing/TempDir.h"

#include <QDir>

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace desk::test {
namespace {

// The leading blank line is part of the constant, so a match proves that the sentence stands as a
// paragraph of its own and is not run on to the text before it.
const QString kLogonEnded =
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

// The kind decides what the owner names: the rows below pass a user for UserGroups, a group for
// GroupUsers and a profile for ProfileGroups. An empty result means that Load reported no failure,
// which the test counts as an error.
std::optional<ui::MessageBoxRequest> membership(MembershipKind kind, const char* owner,
                                                const std::shared_ptr<clsServer>& server)
{
    ReportGroupMembershipLogic logic(kind);
    logic.setServer(server);
    logic.setOwner(QString::fromLatin1(owner));
    return logic.Load().message;
}

// Serves two rows: "HR" opens an existing group, and an empty name opens the dialog for a new one.
std::optional<ui::MessageBoxRequest> groupProfiles(const char* group,
                                                   const std::shared_ptr<clsServer>& server)
{
    frmGroupProfileMaintLogic logic;
    logic.setServer(server);
    logic.setGroup(QString::fromLatin1(group));
    return logic.Load().message;
}

// Keyed by the exact strings of kServerDialogs, since the test finds its row by the parameter
// text. A changed name has to change in both places, or the lookup fails. The table is a local
// static, built on the first call and then shared by the tests.
const std::map<std::string, Opener>& rows()
{
    static const std::map<std::string, Opener> table{
        {"frmUserNewUser",
         [](const std::shared_ptr<clsServer>& server,
            qvtest::ScriptedMessageBoxes& boxes) -> std::optional<ui::MessageBoxRequest> {
             // The one row that drives the widget dialog and not a logic class. Its box is shown
             // rather than returned, so it is read back from the scripted boxes.
             frmUserNewUser dialog;
             dialog.setServer(server);
             // The answer is queued before Load, because the box appears while Load is still
             // running.
             boxes.answer(ui::vbOK);
             (void)dialog.Load();
             // No box becomes an empty optional, so this row fails with the same "no failure box"
             // as the others.
             if (boxes.boxes().empty()) return std::nullopt;
             // Only the first box shown is judged, copied into the form in which the other rows
             // return theirs.
             const auto& shown = boxes.boxes().front();
             return ui::MessageBoxRequest{shown.text, shown.style, shown.title};
         }},
        {"frmUserUpdateUser",
         [](const std::shared_ptr<clsServer>& server, qvtest::ScriptedMessageBoxes&) {
             // CLERK is not the user logged on, so Load takes the path for somebody else's
             // profile. Its failure exits each hand back their box in message, whichever call to
             // the server failed.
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

class LogonEndedBoxesTest : public DeskTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The framework builds a new fixture for each row, so each one logs on to a DemoServer of its
    // own and a user disabled for one row does not carry over through this member.
    DemoServer demo_;
};

TEST_P(LogonEndedBoxesTest, ADisabledAdministratorsDialogSaysTheSessionHasEnded)
{
    const auto row = rows().find(GetParam());
    ASSERT_NE(row, rows().end()) << GetParam() << " reads from the server and has no row";
    // The logon must come before the user is disabled: the case under test is a session that was
    // good when it began and is ended by the server later.
    const auto deptAdm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(deptAdm);
    // Changes the server's own record behind the client's back, so the dialog learns of it only
    // from the answers to its calls. The user is sure to be found, as the logon above has just
    // succeeded with it.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("DEPTADM")->disabled = true; });
    const std::optional<ui::MessageBoxRequest> box = row->second(deptAdm, *boxes_);
    // Stops the test here when there is no box, since the next line reads through the optional.
    ASSERT_TRUE(box) << "no failure box";
    EXPECT_TRUE(box->text.endsWith(kLogonEnded)) << box->text.toStdString();
}

// The dialogs of this module that store: the sources found storing and these rows must agree.
const char* const kStoringDialogs[] = {
    "frmUserNewUser (AddUser)",   "frmUserUpdateUser (UpdateUser)", "frmGroupProfileMaint (OK)",
    "frmGroupProfileMaint (Add)", "ReportGroupMembership (OK)",     "frmPasswordMaint (OK)",
};

// A storing dialog opened and edited while the logon holds; what its OK then shows.
using Store = std::function<std::optional<ui::MessageBoxRequest>()>;

// Opens a group while the logon still holds, so a box at this point is a failure of the setup. The
// streamed text is evaluated only when the expectation fails, which is just when message has a
// value to read. The logic is shared because the closure returned by the row must keep it alive
// after the row has ended.
std::shared_ptr<frmGroupProfileMaintLogic> openedGroup(const char* group,
                                                       const std::shared_ptr<clsServer>& server)
{
    auto logic = std::make_shared<frmGroupProfileMaintLogic>();
    logic->setServer(server);
    logic->setGroup(QString::fromLatin1(group));
    const GroupProfilesOpening opened = logic->Load();
    EXPECT_FALSE(opened.message) << opened.message->text.toStdString();
    return logic;
}

// Each row works in two stages. Calling it opens the dialog and makes the edit; calling the Store
// it returns presses OK. The tests disable the administrator between the two, so all work that
// needs a valid logon belongs in the outer function and only the store in the inner one.
const std::map<std::string, std::function<Store(const std::shared_ptr<clsServer>&)>>& storeRows()
{
    using Server = std::shared_ptr<clsServer>;
    static const std::map<std::string, std::function<Store(const Server&)>> table{
        {"frmUserNewUser (AddUser)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmUserNewUserLogic>();
             logic->setServer(s);
             const NewUserOpening opened = logic->Load();
             EXPECT_FALSE(opened.message) << opened.message->text.toStdString();
             // The fields are built inside the closure, so a second press sends the same new user
             // again and not whatever the first call left in them.
             return [logic] {
                 UserProfileFields f;
                 f.userId = QStringLiteral("JUNIOR");
                 f.password = f.confirmPassword = QStringLiteral("JUNIOR1");
                 f.department = QStringLiteral("ACCOUNTS");
                 return logic->AddUser(f).message;
             };
         }},
        {"frmUserUpdateUser (UpdateUser)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmUserUpdateUserLogic>();
             logic->setServer(s);
             logic->setUserID(QStringLiteral("CLERK"));
             UpdateUserOpening opened = logic->Load();
             EXPECT_FALSE(opened.message) << opened.message->text.toStdString();
             // UpdateUser takes the fields by non-const reference, while a plain lambda holds its
             // captures as const. The shared pointer gives it an object it can change, and a
             // second press goes on with that same object, as the open form would.
             auto fields = std::make_shared<UserProfileFields>(opened.fields);
             // The department has to differ from the loaded one. With nothing changed the store
             // may have nothing to send, and UpdateUser then reports "User CLERK Updated" instead
             // of an ended session.
             fields->department = QStringLiteral("HR");
             // The answer vbNo is there for the question about values changed by somebody else, so
             // the row never waits for a user.
             return [logic, fields] {
                 return logic
                     ->UpdateUser(
                         *fields,
                         [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbNo); })
                     .message;
             };
         }},
        {"frmGroupProfileMaint (OK)",
         [](const Server& s) -> Store {
             auto logic = openedGroup("HR", s);
             // An edit made before OK, so that there is a change to store. Remove must report no
             // objection, or the row would go on to test something else.
             EXPECT_FALSE(logic->Remove(QStringLiteral("STAFF")));
             return [logic] { return logic->OK(); };
         }},
        {"frmGroupProfileMaint (Add)",
         [](const Server& s) -> Store {
             // An empty group opens the dialog for a new one, and the name is given only on Add.
             // That is why this row needs a profile assigned first but no existing group.
             auto logic = openedGroup("", s);
             EXPECT_FALSE(logic->Assign(QStringLiteral("PAYROLL")));
             return [logic] { return logic->Add(QStringLiteral("LAPSED")).message; };
         }},
        {"ReportGroupMembership (OK)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<ReportGroupMembershipLogic>(MembershipKind::UserGroups);
             logic->setServer(s);
             logic->setOwner(QStringLiteral("NEWUSER"));
             EXPECT_FALSE(logic->Load().message);
             // The removal is the pending change that OK has to send. Without one, OK might have
             // no reason to call the server.
             EXPECT_FALSE(logic->Remove(QStringLiteral("SALES")));
             return [logic] { return logic->OK(); };
         }},
        {"frmPasswordMaint (OK)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmPasswordMaintLogic>();
             logic->setServer(s);
             logic->setSelUserID(QStringLiteral("CLERK"));
             EXPECT_FALSE(logic->Load().message);
             // The three strings are made anew on each press, so a retry starts from the same
             // input even if OK changes them.
             return [logic] {
                 QString current;
                 QString fresh = QStringLiteral("FRESH123");
                 QString confirm = fresh;
                 return logic->OK(current, fresh, confirm, false).message;
             };
         }},
    };
    return table;
}

// Each dialog that stores, opened by the system administrator whom the server disables
// before OK: the store's box ends by saying the session has ended, once.
class LogonEndedStoreBoxesTest : public DeskTest,
                                 public ::testing::WithParamInterface<const char*> {
protected:
    DemoServer demo_;
};

TEST_P(LogonEndedStoreBoxesTest, AStoreAfterTheLogonEndedSaysTheSessionHasEnded)
{
    const auto row = storeRows().find(GetParam());
    ASSERT_NE(row, storeRows().end()) << GetParam() << " stores and has no row";
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    // Opens and edits now, under a valid logon. Moved below the disabling, the row would fail in
    // its own setup expectations and never reach the store.
    const Store ok = row->second(admin);
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
    const std::optional<ui::MessageBoxRequest> box = ok();
    ASSERT_TRUE(box) << "no failure box";
    EXPECT_TRUE(box->text.endsWith(kLogonEnded)) << box->text.toStdString();
    // endsWith alone would accept a box that says the sentence twice, once in the middle and once
    // at the end; the count rules that out.
    EXPECT_EQ(box->text.count(kLogonEnded), 1) << box->text.toStdString();
}

// Pressed again after the box, as a user retries: the second box says each paragraph once,
// the ended session among them, and keeps the library's words out of it twice.
TEST_P(LogonEndedStoreBoxesTest, AStoreRetriedAfterTheLogonEndedSaysEachParagraphOnce)
{
    const auto row = storeRows().find(GetParam());
    ASSERT_NE(row, storeRows().end()) << GetParam() << " stores and has no row";
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    const Store ok = row->second(admin);
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
    const std::optional<ui::MessageBoxRequest> first = ok();
    ASSERT_TRUE(first) << "no failure box";
    // The same closure and so the same logic object, which still holds whatever the first failure
    // left in it. A new dialog would not show paragraphs piling up from one press to the next.
    const std::optional<ui::MessageBoxRequest> again = ok();
    ASSERT_TRUE(again) << "no failure box on the second press";
    for (const QString& text : {first->text, again->text}) {
        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        // A set drops duplicates, so equal sizes mean that no paragraph repeats: paragraphs A, B,
        // A give a set of 2 against a list of 3 and fail. The separator is the one kLogonEnded
        // begins with, so its sentence counts as one paragraph.
        EXPECT_EQ(QSet<QString>(paragraphs.begin(), paragraphs.end()).size(), paragraphs.size())
            << text.toStdString();
        EXPECT_EQ(text.count(kLogonEnded), 1) << text.toStdString();
    }
}

TEST(LogonEndedBoxes, EveryStoringDialogOfTheModuleHasARow)
{
    // The scan reads the sources from the source folder compiled into the test, so it needs the
    // source tree on the machine that runs it.
    const QString folder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/users");
    EXPECT_EQ(storeRowMismatches(folder, kStoringDialogs), QStringList());
}

// A dialog that stores is found whatever its source is named: a logic class's, a widget's that
// stores itself, or a helper's shared by dialogs, and whether it stores itself or through a
// store of the gateway; a record store's kind is no dialog.
TEST(LogonEndedBoxes, TheScanSeesAStoringDialogWhateverItsSourceIsNamed)
{
    const qvtest::TempDir folder;
    (void)folder.write("frmFooLogic.cpp", "auto r = storeAction(client, &IClient::DeleteFoo);");
    (void)folder.write("frmBar.cpp", "auto r = storeAction(onLogon(client, bar), &IBar::Add);");
    (void)folder.write("BazDialogs.cpp", "RecordStore<BazTraits>::opened(key, loaded);");
    (void)folder.write("RecordStoreBaz.cpp", "return storeAction(client, &IClient::AddBaz);");
    (void)folder.write("frmQuxLogic.cpp", "const StoreAnswer a = storeQux(*Server_, key);");
    (void)folder.write("frmQuiet.cpp", "show();");
    // One row for six files. It covers frmFooLogic.cpp, so the stem without "Logic" is what is
    // compared with the row's name before the parenthesis.
    const char* const rows[] = {"frmFoo (OK)"};
    // The three storing sources without a row are reported in this order, with frmQuxLogic.cpp as
    // frmQux. RecordStoreBaz.cpp stores but is no dialog, and frmQuiet.cpp stores nothing, so
    // neither may appear.
    EXPECT_EQ(storeRowMismatches(QString::fromStdString(folder.path()), rows),
              (QStringList{"BazDialogs has no row", "frmBar has no row", "frmQux has no row"}));
}

// Each logic class of the module's dialogs has its rows: a dialog added later cannot miss
// the table. A row's name begins with its logic class's name.
TEST(LogonEndedBoxes, EveryDialogOfTheModuleHasARow)
{
    const QString folder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/users");
    // Guards the check below against passing for nothing: with a wrong or empty folder there would
    // be no logic class to miss a row.
    ASSERT_FALSE(QDir(folder).entryList({QStringLiteral("*Logic.h")}, QDir::Files).isEmpty())
        << folder.toStdString();
    EXPECT_EQ(logicClassesWithoutARow(folder, kServerDialogs), QStringList()) << "each has no row";
}

// Makes one test per entry, 9 here. The framework takes only letters, digits and underscores in
// test names, and entries such as "frmGroupProfileMaint (new)" hold blanks and parentheses, hence
// the name function.
INSTANTIATE_TEST_SUITE_P(EveryServerDialog, LogonEndedBoxesTest,
                         ::testing::ValuesIn(kServerDialogs), rowTestName);
// Both tests of this fixture run for each of the 6 entries, the single press and the retry, so a
// new storing dialog adds two tests.
INSTANTIATE_TEST_SUITE_P(EveryStoringDialog, LogonEndedStoreBoxesTest,
                         ::testing::ValuesIn(kStoringDialogs), rowTestName);

} // namespace
} // namespace desk::test
