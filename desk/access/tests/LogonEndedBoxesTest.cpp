// Every access dialog that reads from the server as it opens (or, for a new group, as it
// stores), driven by an administrator the server disabled meanwhile: its failure box ends by
// saying the session has ended, rather than with a bare text the user would retry. One row
// per dialog; a dialog named in the list without a row fails. Likewise every dialog that
// stores, opened while the logon was valid and disabled before its OK.
#include "desk/access/AccessGroupMembersLogic.h"
#include "desk/access/frmAccessGroupPropLogic.h"
#include "desk/access/frmCommandSecurityLogic.h"
#include "desk/access/frmNewAccessGroupLogic.h"
#include "desk/access/frmSecurityFieldValueEditLogic.h"
#include "desk/access/frmSecurityFieldValuesLogic.h"
#include "desk/access/frmSecurityFieldsLogic.h"
#include "desk/access/frmSecurityIndexCriteriaLogic.h"
#include "desk/access/frmSecurityIndexMaintLogic.h"
#include "desk/access/frmSecurityIndexNewLogic.h"
#include "desk/access/frmSupervisingUserMaintLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/tests/DialogRows.h"
#include "desk/server/RecordStoreSecurityIndex.h"

#include <QDir>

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

// Drives each dialog's logic class against the test server and checks the failure box once ADMIN
// is disabled. Two tables map a dialog's name to the code that runs it, and two arrays of the same
// names feed the parameterised tests, so a table row runs only when its name is also in the array.
// An opening row runs wholly after the user is disabled. A storing row runs in two halves: the
// first prepares the dialog on the valid session and returns a closure, which the test calls after
// disabling the user. The last two tests hold the arrays against the module's sources.
const QString kLogonEnded =
    QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.");

using Box = std::optional<ui::MessageBoxRequest>;
using Server = std::shared_ptr<clsServer>;

// The dialogs of this module that ask the server as they open: one added here needs a row.
const char* const kServerDialogs[] = {
    "frmAccessGroupProp (page)", "frmAccessGroupProp (user)", "AccessGroupMembers (page)",
    "AccessGroupMembers (user)", "frmNewAccessGroup (page)",  "frmNewAccessGroup (user)",
    "frmSecurityIndexMaint",     "frmSecurityIndexNew",       "frmSecurityIndexCriteria",
    "frmSecurityFieldValues",    "frmSecurityFieldValueEdit", "frmSecurityFields",
    "frmSupervisingUserMaint",   "frmCommandSecurity",
};

// The kind selects the page or the user twin, so one helper serves two rows. This Load returns the
// box itself, where most of the other dialogs return an answer whose message has to be picked out.
Box groupProp(const AccessGroupPropKind& kind, const char* group, const Server& server)
{
    frmAccessGroupPropLogic logic(kind);
    logic.setServer(server);
    logic.setGroupName(QString::fromLatin1(group));
    return logic.Load();
}

// Only the message of Load's answer is passed on. An answer without a message gives an empty Box,
// which the test reports as "no failure box".
Box groupMembers(AccessGroupKind kind, const char* group, const Server& server)
{
    AccessGroupMembersLogic logic(kind);
    logic.setServer(server);
    logic.setGroupName(QString::fromLatin1(group));
    return logic.Load().message;
}

// Nothing is loaded here, because this dialog first asks the server inside OK. The name must not
// be empty: OK refuses an empty name with a box of its own, which does not end with the session
// text. Both tables use this helper.
Box newGroup(AccessGroupKind kind, const Server& server)
{
    frmNewAccessGroupLogic logic(kind);
    logic.setServer(server);
    return logic.OK(QStringLiteral("LAPSED"), QStringLiteral("Made after the logon ended")).message;
}

// The keys must match the entries of kServerDialogs character for character, since the test looks
// a row up by that text. The table is a local static returned by reference, so the iterators from
// separate rows() calls belong to one map and can be compared.
const std::map<std::string, std::function<Box(const Server&)>>& rows()
{
    static const std::map<std::string, std::function<Box(const Server&)>> table{
        {"frmAccessGroupProp (page)",
         [](const Server& s) {
             return groupProp(AccessGroupPropKind::pageAccessGroup(), "PAYVIEW", s);
         }},
        {"frmAccessGroupProp (user)",
         [](const Server& s) {
             return groupProp(AccessGroupPropKind::userAccessGroup(), "PAYVIEW", s);
         }},
        {"AccessGroupMembers (page)",
         [](const Server& s) { return groupMembers(AccessGroupKind::Page, "PAYVIEW", s); }},
        {"AccessGroupMembers (user)",
         [](const Server& s) { return groupMembers(AccessGroupKind::User, "PAYVIEW", s); }},
        {"frmNewAccessGroup (page)",
         [](const Server& s) { return newGroup(AccessGroupKind::Page, s); }},
        {"frmNewAccessGroup (user)",
         [](const Server& s) { return newGroup(AccessGroupKind::User, s); }},
        {"frmSecurityIndexMaint",
         [](const Server& s) {
             frmSecurityIndexMaintLogic logic;
             logic.setServer(s);
             logic.setUserID(QStringLiteral("SALES"));
             return logic.Load().message;
         }},
        {"frmSecurityIndexNew",
         [](const Server& s) {
             frmSecurityIndexNewLogic logic;
             logic.setServer(s);
             logic.setUserID(QStringLiteral("SALES"));
             logic.setSecurityIndexList({});
             return logic.Load().message;
         }},
        {"frmSecurityIndexCriteria",
         [](const Server& s) {
             frmSecurityIndexCriteriaLogic logic;
             logic.setServer(s);
             logic.setUserID(QStringLiteral("SALES"));
             logic.setReportName(QStringLiteral("INVOICE"));
             logic.setIndexNumber(4);
             return logic.Load().message;
         }},
        {"frmSecurityFieldValues",
         [](const Server& s) {
             frmSecurityFieldValuesLogic logic;
             logic.setServer(s);
             logic.setUserID(QStringLiteral("SALES"));
             return logic.Load().message;
         }},
        {"frmSecurityFieldValueEdit",
         [](const Server& s) {
             frmSecurityFieldValueEditLogic logic;
             logic.setServer(s);
             logic.setSecurityFieldValueColl({});
             return logic.Load().message;
         }},
        {"frmSecurityFields",
         [](const Server& s) {
             frmSecurityFieldsLogic logic;
             logic.setServer(s);
             return logic.Load();
         }},
        {"frmSupervisingUserMaint",
         [](const Server& s) {
             frmSupervisingUserMaintLogic logic;
             logic.setServer(s);
             logic.setSupervisor(QStringLiteral("DEPTADM"));
             return logic.Load().message;
         }},
        {"frmCommandSecurity",
         [](const Server& s) {
             frmCommandSecurityLogic logic;
             Box first;
             logic.setServer(s);
             // This dialog's boxes arrive through the ask callback, not as a return value. The
             // callback is set before GeneralDefault and Load so that a box from either is caught,
             // and it keeps the first one, so a later box cannot hide the first failure.
             logic.ask = [&first](const ui::MessageBoxRequest& box) {
                 if (!first) first = box;
                 return std::int32_t{ui::vbOK};
             };
             logic.GeneralDefault();
             logic.Load();
             return first;
         }},
    };
    return table;
}

// The dialogs of this module that store: the sources found storing and these rows must agree.
const char* const kStoringDialogs[] = {
    "AccessGroupMembers (OK)",        "frmCommandSecurity (Save)", "frmNewAccessGroup (OK)",
    "frmSecurityFieldValues (Apply)", "frmSecurityFields (Apply)", "frmSecurityIndexMaint (Apply)",
    "frmSupervisingUserMaint (OK)",
};

// A storing dialog opened and edited while the logon is valid; what its OK then shows.
using Store = std::function<Box()>;

// Each row is a factory: calling it does the work that needs a valid logon, and the Store it
// returns does the work that must meet the ended one. Server calls meant to fail therefore belong
// inside the returned closure, and those meant to succeed belong before it.
const std::map<std::string, std::function<Store(const Server&)>>& storeRows()
{
    static const std::map<std::string, std::function<Store(const Server&)>> table{
        {"AccessGroupMembers (OK)",
         [](const Server& s) -> Store {
             // The logic is shared with the returned closure because it has to outlive this
             // factory call. A std::function needs a copyable target, so a unique_ptr capture
             // would not compile.
             auto logic = std::make_shared<AccessGroupMembersLogic>(AccessGroupKind::User);
             logic->setServer(s);
             logic->setGroupName(QStringLiteral("LEADS"));
             // EXPECT is used in the factories because gtest's ASSERT macros return without a
             // value and so cannot stand in a function that returns a Store. A failed opening is
             // recorded and the row carries on.
             EXPECT_FALSE(logic->Load().close);
             return [logic] {
                 return logic->OK(
                     QStringLiteral("Team heads"), {QStringLiteral("DEPTADM")},
                     [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbNo); });
             };
         }},
        {"frmCommandSecurity (Save)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmCommandSecurityLogic>();
             // The box is held on the heap, unlike the local in the opening row for this dialog,
             // because the callback writes to it again during Save, after this factory has
             // returned.
             auto said = std::make_shared<Box>();
             logic->setServer(s);
             // Each box overwrites the one before it, so the closure returns the last one shown.
             logic->ask = [said](const ui::MessageBoxRequest& box) {
                 *said = box;
                 return std::int32_t{ui::vbOK};
             };
             logic->GeneralDefault();
             logic->Load();
             // Opening must have shown no box. One left over from here would be returned as the
             // result of Save even if Save showed nothing.
             EXPECT_FALSE(*said) << said->value_or(ui::MessageBoxRequest{}).text.toStdString();
             auto& local = logic->view().local;
             // Inverting the entry, rather than setting a fixed value, makes a real change
             // whatever was loaded: true becomes false and false becomes true.
             local[0] = !local[0];
             return [logic, said] {
                 logic->Save();
                 return *said;
             };
         }},
        {"frmNewAccessGroup (OK)",
         [](const Server& s) -> Store {
             // There is no opening half for this dialog. The closure holds its own copy of the
             // server pointer, and the logic is built and run entirely after the user is disabled.
             return [s] { return newGroup(AccessGroupKind::Page, s); };
         }},
        {"frmSecurityFieldValues (Apply)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmSecurityFieldValuesLogic>();
             logic->setServer(s);
             logic->setUserID(QStringLiteral("SALES"));
             EXPECT_FALSE(logic->Load().message);
             // The added value is a pending change made while the logon is valid, left for Apply
             // to store afterwards.
             logic->Added(QStringLiteral("REGION"), QStringLiteral("SOUTH"));
             return [logic] { return logic->Apply(); };
         }},
        {"frmSecurityFields (Apply)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmSecurityFieldsLogic>();
             logic->setServer(s);
             EXPECT_FALSE(logic->Load());
             const auto& rows = logic->rows();
             // Edited takes a row's position, so the loop finds the position by the field's name
             // and does not depend on the order in which the fields were loaded.
             for (std::size_t row = 0; row < rows.size(); ++row)
                 if (rows[row].name == QLatin1String("REGION"))
                     logic->Edited(row, QStringLiteral("Staff"));
             return [logic] { return logic->Apply(); };
         }},
        {"frmSecurityIndexMaint (Apply)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmSecurityIndexMaintLogic>();
             logic->setServer(s);
             logic->setSecurityGroup(QStringLiteral("PAYVIEW"));
             EXPECT_FALSE(logic->Load().close);
             const SecurityIndexEdit edit = logic->BeginEdit(QStringLiteral("PAYROLL"), 1);
             // The && tests the index first, so putSecurityCriteria is not called with a null one
             // when BeginEdit found nothing to edit. The changed index is then handed back through
             // EndEdit, ahead of Apply.
             EXPECT_TRUE(edit.index &&
                         putSecurityCriteria(edit.index, {{1, 6, QStringLiteral("EMPLOYEE"), 3}}));
             logic->EndEdit(edit, edit.index);
             return [logic] { return logic->Apply(); };
         }},
        {"frmSupervisingUserMaint (OK)",
         [](const Server& s) -> Store {
             auto logic = std::make_shared<frmSupervisingUserMaintLogic>();
             logic->setServer(s);
             logic->setSupervisor(QStringLiteral("DEPTADM"));
             EXPECT_FALSE(logic->Load().message);
             logic->Assign(QStringLiteral("SALES"));
             return [logic] { return logic->OK(); };
         }},
    };
    return table;
}

// The parameter is a plain C string, but the map's find converts it to std::string, so rows are
// matched by their text and not by pointer.
class LogonEndedBoxesTest : public AccessDemoTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(LogonEndedBoxesTest, ADisabledAdministratorsDialogSaysTheSessionHasEnded)
{
    const auto row = rows().find(GetParam());
    ASSERT_NE(row, rows().end()) << GetParam() << " reads from the server and has no row";
    ASSERT_TRUE(server_);
    // The flag is set on the server's own user record after the fixture has logged on, so the
    // client still holds a connection that it believes valid when the row starts. The catalogue
    // must hold ADMIN, because the result of findUser is used unchecked.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
    const Box box = row->second(server_);
    // This has to be an ASSERT: the next line dereferences the box.
    ASSERT_TRUE(box) << "no failure box";
    // Only the ending is compared, so each dialog is free to put its own failure text in front.
    EXPECT_TRUE(box->text.endsWith(kLogonEnded)) << box->text.toStdString();
}

class LogonEndedStoreBoxesTest : public AccessDemoTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(LogonEndedStoreBoxesTest, AStoreAfterTheLogonEndedSaysTheSessionHasEnded)
{
    const auto row = storeRows().find(GetParam());
    ASSERT_NE(row, storeRows().end()) << GetParam() << " stores and has no row";
    ASSERT_TRUE(server_);
    // The row must run before the user is disabled. The other way round, the dialog would already
    // fail while opening, and its OK would not be what is tested.
    const Store ok = row->second(server_);
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
    const Box box = ok();
    ASSERT_TRUE(box) << "no failure box";
    EXPECT_TRUE(box->text.endsWith(kLogonEnded)) << box->text.toStdString();
    // The ending alone would not show a repeat: a text with the sentence appended twice still ends
    // with it, but counts 2 here. This catches a failure that has the sentence added at more than
    // one level.
    EXPECT_EQ(box->text.count(kLogonEnded), 1) << box->text.toStdString();
}

// Each logic class of the module's dialogs has its rows: a dialog added later cannot miss
// the table. A row's name begins with its logic class's name.
TEST(LogonEndedBoxes, EveryDialogOfTheModuleHasARow)
{
    const QString folder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/access");
    // A wrong or empty folder holds no logic class that could lack a row, so the comparison below
    // would prove nothing. This check makes that case fail and prints the folder.
    ASSERT_FALSE(QDir(folder).entryList({QStringLiteral("*Logic.h")}, QDir::Files).isEmpty())
        << folder.toStdString();
    EXPECT_EQ(logicClassesWithoutARow(folder, kServerDialogs), QStringList()) << "each has no row";
}

TEST(LogonEndedBoxes, EveryStoringDialogOfTheModuleHasARow)
{
    const QString folder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/access");
    // This compares the sources with the array of names, not with storeRows(). A name in the array
    // that the table does not hold is caught by the ASSERT_NE in the parameterised test.
    EXPECT_EQ(storeRowMismatches(folder, kStoringDialogs), QStringList());
}

// The dialog names contain spaces and brackets, which gtest does not accept in a test name, so
// rowTestName supplies the name for each case.
INSTANTIATE_TEST_SUITE_P(EveryServerDialog, LogonEndedBoxesTest,
                         ::testing::ValuesIn(kServerDialogs), rowTestName);
INSTANTIATE_TEST_SUITE_P(EveryStoringDialog, LogonEndedStoreBoxesTest,
                         ::testing::ValuesIn(kStoringDialogs), rowTestName);

} // namespace
} // namespace desk::test
