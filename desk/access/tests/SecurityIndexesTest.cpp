// The New Security Index choice and the Security Indexes dialog's pending change set,
// through the real QvLink against the stand-in server over the demo catalogue (PAYVIEW holds
// a security index on PAYROLL:1, the one index the demo marks as a security index).
#include "desk/access/frmSecurityIndexMaintLogic.h"
#include "desk/access/frmSecurityIndexNewLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace desk::test {
namespace {

class SecurityIndexesTest : public AccessDemoTest {
protected:
    // Load is left to the caller, so that a test can check what opening returns. The index list is
    // set even when keys is empty, because an unset list is refused on opening while an empty one
    // is accepted.
    frmSecurityIndexNewLogic chooser(const QString& user, const QString& group,
                                     QSet<QString> keys = {})
    {
        frmSecurityIndexNewLogic logic;
        logic.setServer(server_);
        logic.setUserID(user);
        logic.setSecurityGroup(group);
        logic.setSecurityIndexList(std::move(keys));
        return logic;
    }
    // Loads at once, so catalogue changes that should appear as rows must be made before this
    // call. Changes made after it play the part of another administrator working while the dialog
    // is open.
    frmSecurityIndexMaintLogic maintenance(const QString& group)
    {
        frmSecurityIndexMaintLogic logic;
        logic.setServer(server_);
        logic.setSecurityGroup(group);
        EXPECT_FALSE(logic.Load().close);
        return logic;
    }
    // What the criteria dialog does with an index: one criterion on the index's first field.
    PendingSecurityIndex withCriterion(PendingSecurityIndex index, const QString& report,
                                       std::int32_t number, const char* field, std::int32_t compare)
    {
        // A null index means there is nothing to edit yet, so a new object is made through the
        // connection. It is made for PAYVIEW whatever group the dialog shows, so this branch fits
        // only tests on that group.
        if (!index) {
            com::Variant made;
            // Starting at -1 makes the check for 0 fail if the call returns without writing a
            // status.
            std::int32_t istat = -1;
            (void)connectionOf(server_)->CreateSecurityIndex(
                toBstr(QStringLiteral("PAYVIEW")).get(), toBstr(report).get(), number, &made,
                &istat);
            EXPECT_EQ(istat, 0);
            index = handleOf(objectOf<qvlink::ISecurityIndex>(made));
        }
        std::int32_t istat = -1;
        // Criteria already in the object are dropped first, so exactly one remains however often
        // an index is edited. The tests rely on this when they expect criteria.size() to be 1 and
        // read compareOp from criteria[0].
        EXPECT_FALSE(win::FAILED(objectIn(index)->RemoveAll(&istat)));
        EXPECT_FALSE(win::FAILED(objectIn(index)->AddSecurityCriteria(
            0, compare, toBstr(QString::fromLatin1(field)).get(), 3, 0, &istat)));
        EXPECT_EQ(istat, 0);
        return index;
    }
    // One full round through the criteria dialog. The edit from BeginEdit is handed back to
    // EndEdit unchanged, since it carries the source the change belongs to. Added is not called
    // here, so a test adding a new index must do that itself.
    void edit(frmSecurityIndexMaintLogic& logic, const QString& report, std::int32_t number,
              std::int32_t compare)
    {
        const SecurityIndexEdit e = logic.BeginEdit(report, number);
        logic.EndEdit(e, withCriterion(e.index, report, number, "EMPLOYEE", compare));
    }
    // Keeps only the update and delete requests, in the order the server received them, so reads
    // made along the way do not disturb the comparison. Clear the request log before the step
    // under test, or earlier requests are counted too.
    std::vector<std::uint8_t> opcodes()
    {
        std::vector<std::uint8_t> sent;
        for (const auto& r : demo_.server().requestLog())
            if (r.opcode == kUpdateSecurityIndexRequest || r.opcode == kDeleteSecurityIndexRequest)
                sent.push_back(r.opcode);
        return sent;
    }
};

TEST_F(SecurityIndexesTest, AUserIsOfferedEachProfileOfHisGroupsOnce)
{
    // NEWUSER belongs to FINANCE and SALES, which share INVOICE and STMTS; a group without
    // profiles and a profile named UNDEF are passed over.
    demo_.server().inspect([](testserver::ServerState& s) {
        auto& groups = s.catalogue.reportGroups;
        // Placed first and with NEWUSER as a member, so a lookup that stopped at the first group
        // without profiles would offer nothing.
        groups.insert(groups.begin(), testserver::ReportGroup{"AEMPTY", {}, {"NEWUSER"}});
        for (auto& g : groups)
            if (g.name == "SALES") g.profiles.push_back("UNDEF");
    });
    frmSecurityIndexNewLogic logic = chooser(QStringLiteral("NEWUSER"), {});
    const SecurityIndexNewOpening o = logic.Load();
    EXPECT_FALSE(o.message) << o.message->text.toStdString();
    EXPECT_FALSE(o.close);
    EXPECT_EQ(o.ownerLabel, QStringLiteral("User ID:"));
    // The names come out sorted across both groups, with INVOICE and STMTS once each although both
    // groups hold them, and without UNDEF.
    EXPECT_EQ(logic.reports(), (QStringList{"COMMISS", "GLEDGER", "INVOICE", "PAYROLL", "SALESRP",
                                            "STMTS", "TRIALBL"}));
    EXPECT_TRUE(logic.indexNames().isEmpty()) << "COMMISS defines no index";
}

TEST_F(SecurityIndexesTest, OnlySecurityIndexesAreOfferedAndAnIndexAlreadyListedIsRefused)
{
    markSecurityIndex("INVOICE", 1);
    // A listed index is known by its key, report name and index number joined by a colon, so
    // PAYROLL:1 stands for EMPLOYEE of PAYROLL and makes that choice a duplicate below.
    frmSecurityIndexNewLogic logic =
        chooser({}, QStringLiteral("PAYVIEW"), {QStringLiteral("PAYROLL:1")});
    const SecurityIndexNewOpening o = logic.Load();
    EXPECT_EQ(o.ownerLabel, QStringLiteral("Data Access Group:"));
    EXPECT_TRUE(logic.reports().contains(QStringLiteral("STAFF")))
        << "a page access group reaches every profile";
    EXPECT_FALSE(logic.ReportChanged(QStringLiteral("INVOICE")));
    EXPECT_EQ(logic.indexNames(), QStringList{"ACCOUNT"});

    struct Case {
        const char* report;
        const char* index;
        const char* box; // nullptr: chosen
        SecurityIndexNewAnswer::Focus focus;
    };
    using Focus = SecurityIndexNewAnswer::Focus;
    // The accepted choice must stay last: the checks after the loop read the report, number and
    // name that this final OK left behind.
    const Case cases[] = {
        {"", "", "Please select a Report.", Focus::Report},
        {"GLEDGER", "", "Please select an Index.", Focus::Index},
        {"PAYROLL", "EMPLOYEE", "Please select a unique Index.", Focus::Index},
        {"INVOICE", "ACCOUNT", nullptr, Focus::None},
    };
    for (const Case& c : cases) {
        // The report is announced before OK, as choosing it in the dialog would do, so that the
        // index names belong to the report being confirmed.
        EXPECT_FALSE(logic.ReportChanged(QString::fromLatin1(c.report)));
        const SecurityIndexNewAnswer a =
            logic.OK(QString::fromLatin1(c.report), QString::fromLatin1(c.index));
        // No message and a null box both become the empty string, so one comparison covers refused
        // and accepted choices alike.
        EXPECT_EQ(a.message ? a.message->text.toStdString() : std::string(),
                  c.box ? std::string(c.box) : std::string())
            << c.report;
        EXPECT_EQ(a.focus, c.focus) << c.report;
        EXPECT_EQ(logic.Ok(), c.box == nullptr) << c.report;
    }
    EXPECT_EQ(logic.ReportName(), QStringLiteral("INVOICE"));
    EXPECT_EQ(logic.IndexNumber(), 1);
    EXPECT_EQ(logic.IndexName(), QStringLiteral("ACCOUNT"));
}

// An index name is one name whatever its letter case: a profile holding ACCOUNT and, from an
// older client, "account" offers the name once, and the choice is ACCOUNT's number whatever
// the case it is given in.
TEST_F(SecurityIndexesTest, AnIndexNameInAnyLetterCaseIsOfferedOnceAsTheFirstDefinition)
{
    markSecurityIndex("INVOICE", 1);
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") {
                // A copy that differs only in number and name, appended behind the original. If
                // the later definition won, the choice would give 9 instead of 1.
                testserver::IndexDefinition stray = p.indexes.front();
                stray.number = 9;
                stray.name = "account";
                p.indexes.push_back(stray);
            }
    });
    frmSecurityIndexNewLogic logic = chooser({}, QStringLiteral("PAYVIEW"));
    (void)logic.Load();
    EXPECT_FALSE(logic.ReportChanged(QStringLiteral("INVOICE")));
    EXPECT_EQ(logic.indexNames(), QStringList{"ACCOUNT"});
    for (const char* typed : {"ACCOUNT", "account", "Account"}) {
        SCOPED_TRACE(typed);
        const SecurityIndexNewAnswer a =
            logic.OK(QStringLiteral("INVOICE"), QString::fromLatin1(typed));
        EXPECT_FALSE(a.message);
        EXPECT_EQ(logic.IndexNumber(), 1);
    }
}

TEST_F(SecurityIndexesTest, OpeningRefusesWhatTheCallerGotWrong)
{
    struct Case {
        bool server;
        const char* user;
        const char* group;
        bool list;
        const char* box;
    };
    // Each of the first four rows gets one argument wrong, so its box can come from that check
    // alone. In the last row the arguments are in order, but RETIRED belongs to no report group.
    const Case cases[] = {
        {false, "CLERK", "", true, "Internal error, Server is required."},
        {true, "", "", true, "Internal error, Security Group or UserId is required."},
        {true, "CLERK", "PAYVIEW", true,
         "Internal error, Security Group or UserId is required, not both."},
        {true, "CLERK", "", false, "Internal error, Security Index List is required."},
        {true, "RETIRED", "", true,
         "User must be a member of a Report Group\r\nbefore Security Indexes can be assigned."},
    };
    for (const Case& c : cases) {
        frmSecurityIndexNewLogic logic;
        // Skipping the setter is how a missing server or list is expressed; passing an empty list
        // would count as given.
        if (c.server) logic.setServer(server_);
        logic.setUserID(QString::fromLatin1(c.user));
        logic.setSecurityGroup(QString::fromLatin1(c.group));
        if (c.list) logic.setSecurityIndexList({});
        const SecurityIndexNewOpening o = logic.Load();
        EXPECT_TRUE(o.close) << c.box;
        // Stops here on a missing message, because the next line dereferences it.
        ASSERT_TRUE(o.message) << c.box;
        EXPECT_EQ(o.message->text.toStdString(), c.box);
    }
    // Repeats the last case to check its title and style as well; the loop has already asserted
    // that this case produces a message.
    frmSecurityIndexNewLogic none = chooser(QStringLiteral("RETIRED"), {});
    const SecurityIndexNewOpening o = none.Load();
    EXPECT_EQ(o.message->title, QStringLiteral("No Profiles Assigned to User"));
    EXPECT_EQ(o.message->style, ui::vbInformation);
}

// An index deleted and added again is deleted, then created anew, also after the dialog
// read it (opened for editing, changed or not): the deletion is the dialog's own, not
// another administrator's.
TEST_F(SecurityIndexesTest, AnIndexDeletedAndAddedAgainIsDeletedThenCreated)
{
    // How much the dialog already holds of the index when it is deleted: nothing read, read for
    // editing, or a change waiting in the pending set.
    enum class Before { Nothing, Opened, Changed };
    for (const Before before : {Before::Nothing, Before::Opened, Before::Changed}) {
        SCOPED_TRACE(static_cast<int>(before));
        frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
        // Holds on every pass without resetting the server, because each pass ends with PAYROLL:1
        // stored again, only with new criteria.
        ASSERT_EQ(logic.rows(), (std::vector<SecurityIndexRow>{{"PAYROLL", "EMPLOYEE", 1}}));
        EXPECT_EQ(logic.SecurityIndexList(), QSet<QString>{"PAYROLL:1"});
        // This change with compare 5 must disappear with the deletion. If it survived, it would
        // show as an extra update request or as 5 in the stored criterion, where 4 is expected.
        if (before == Before::Changed) edit(logic, QStringLiteral("PAYROLL"), 1, 5);
        if (before == Before::Opened) {
            EXPECT_TRUE(logic.BeginEdit(QStringLiteral("PAYROLL"), 1).index);
        }
        logic.Deleted({0});
        const SecurityIndexEdit again = logic.BeginEdit(QStringLiteral("PAYROLL"), 1);
        // The server still holds the index at this point, since nothing is sent before Apply. The
        // edit must count as new all the same, or the old criteria would come back into an index
        // the user has deleted.
        EXPECT_EQ(again.source, SecurityIndexEdit::Source::New);
        EXPECT_FALSE(again.index) << "the criteria dialog makes a new one";
        logic.EndEdit(again, withCriterion({}, QStringLiteral("PAYROLL"), 1, "EMPLOYEE", 4));
        logic.Added({QStringLiteral("PAYROLL"), QStringLiteral("EMPLOYEE"), 1});
        demo_.server().clearRequestLog();
        const auto failed = logic.Apply();
        EXPECT_FALSE(failed) << failed->text.toStdString();
        // Creating uses the same update request as changing, so a new index shows up here as an
        // update. The deletion has to go first: sent second, it would remove the index just
        // stored.
        EXPECT_EQ(opcodes(), (std::vector<std::uint8_t>{kDeleteSecurityIndexRequest,
                                                        kUpdateSecurityIndexRequest}));
        const auto stored = indexesOf("PAYVIEW");
        ASSERT_EQ(stored.size(), 1U);
        ASSERT_EQ(stored[0].criteria.size(), 1U);
        EXPECT_EQ(stored[0].criteria[0].compareOp, 4);
        EXPECT_TRUE(logic.pending().empty());
    }
}

// A refused change leaves the pending set, its row as the server holds it, so that the next
// OK does not stop on it again.
TEST_F(SecurityIndexesTest, AChangeRefusedOnTheSecondIndexLeavesThePendingSet)
{
    markSecurityIndex("INVOICE", 1);
    demo_.server().inspect([](testserver::ServerState& s) {
        auto& list = s.catalogue.security.indexes;
        // An index without criteria, so the one criterion found on INVOICE at the end can only
        // come from this test's edit.
        list.insert(list.begin(), testserver::SecurityIndex{"PAYVIEW", "INVOICE", 1, {}});
    });
    frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
    ASSERT_EQ(logic.rows().size(), 2U);
    const auto rows = logic.rows();
    edit(logic, QStringLiteral("INVOICE"), 1, 2);
    edit(logic, QStringLiteral("PAYROLL"), 1, 5);
    edit(logic, QStringLiteral("PAYROLL"), 1, 6); // edited twice: one change, the last
    ASSERT_EQ(logic.pending().changed().size(), 2U);
    // Opening the index again continues from the waiting change, not from the server's copy, which
    // does not have that change yet.
    EXPECT_EQ(logic.BeginEdit(QStringLiteral("PAYROLL"), 1).source,
              SecurityIndexEdit::Source::PendingChange);

    demo_.server().clearRequestLog();
    // INVOICE was edited first, so its update is the first request and succeeds; the fault answers
    // the second, which carries PAYROLL's change.
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kUpdateSecurityIndexRequest).onNth(2));
    const auto failed = logic.Apply();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, QStringLiteral("Error Changing Security Index.\r\n\r\n"
                                           "The security index EMPLOYEE of the report PAYROLL "
                                           "stays as the server holds it, and the list shows "
                                           "it so."));
    EXPECT_EQ(failed->style, ui::vbExclamation);
    // The stored change and the refused one both leave the set, so the next Apply finds nothing to
    // send and the number of update requests stays at 2.
    EXPECT_TRUE(logic.pending().empty());
    EXPECT_EQ(logic.rows(), rows);
    EXPECT_FALSE(logic.Apply());
    EXPECT_EQ(requests(kUpdateSecurityIndexRequest).size(), 2U) << "nothing sent again";
    // The first change stays stored although the second was refused: INVOICE now holds compare 2,
    // while PAYROLL keeps 5 and not the 6 that was sent.
    for (const auto& index : indexesOf("PAYVIEW")) {
        if (index.profile == "INVOICE") {
            ASSERT_EQ(index.criteria.size(), 1U);
            EXPECT_EQ(index.criteria[0].compareOp, 2);
        } else {
            ASSERT_EQ(index.criteria.size(), 1U);
            EXPECT_EQ(index.criteria[0].compareOp, 5) << "as the demo holds it: the refused "
                                                         "change is not stored";
        }
    }
}

// Criteria edited for an index another administrator deleted meanwhile are not stored: the
// index would come back without a word.
TEST_F(SecurityIndexesTest, ChangesOfAnIndexDeletedElsewhereDoNotCreateItAgain)
{
    frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
    edit(logic, QStringLiteral("PAYROLL"), 1, 5);
    // The catalogue is emptied behind the dialog's back, after the edit has read the index, so
    // Apply is the first step that can notice the loss.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.security.indexes.clear(); });
    const auto failed = logic.Apply();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, QStringLiteral("Error Changing Security Index.\r\n\r\n"
                                           "The security index EMPLOYEE of the report PAYROLL "
                                           "is not on the server, and the list no longer shows "
                                           "it."));
    // An update request also creates an index that is absent, so sending the change would have
    // brought this one back.
    EXPECT_TRUE(indexesOf("PAYVIEW").empty());
    EXPECT_TRUE(logic.rows().empty());
    EXPECT_TRUE(logic.pending().empty());
}

// Another administrator deleted the page access group while the dialog was open: an index
// added for it is not sent, and the box names the group as deleted.
TEST_F(SecurityIndexesTest, AnIndexForAnOwnerAnotherAdministratorDeletedIsNotSent)
{
    markSecurityIndex("INVOICE", 1);
    frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
    const SecurityIndexEdit added = logic.BeginEdit(QStringLiteral("INVOICE"), 1);
    logic.EndEdit(added, withCriterion(added.index, QStringLiteral("INVOICE"), 1, "EMPLOYEE", 1));
    logic.Added({QStringLiteral("INVOICE"), QStringLiteral("ACCOUNT"), 1});
    // Comes after Added, so the addition is already pending when its owner disappears and only
    // Apply can find out.
    ASSERT_TRUE(deletedElsewhere(QStringLiteral("PAYVIEW"), true));
    demo_.server().clearRequestLog();
    const auto reported = logic.Apply();
    ASSERT_TRUE(reported);
    EXPECT_TRUE(reported->text.startsWith(
        QStringLiteral("PAYVIEW no longer exists on the server: another user has deleted it.")))
        << reported->text.toStdString();
    EXPECT_TRUE(opcodes().empty());
}

TEST_F(SecurityIndexesTest, WhatCancelsOutSendsNothing)
{
    markSecurityIndex("INVOICE", 1);
    frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
    // A new index added, edited again (still one addition) and deleted again.
    const SecurityIndexEdit added = logic.BeginEdit(QStringLiteral("INVOICE"), 1);
    logic.EndEdit(added, withCriterion(added.index, QStringLiteral("INVOICE"), 1, "EMPLOYEE", 1));
    logic.Added({QStringLiteral("INVOICE"), QStringLiteral("ACCOUNT"), 1});
    // Editing an index that is still a pending addition replaces its criteria within that
    // addition. It must not be recorded as a change as well, because the server has no such index
    // to change.
    edit(logic, QStringLiteral("INVOICE"), 1, 3);
    EXPECT_EQ(logic.pending().added().size(), 1U);
    EXPECT_EQ(logic.BeginEdit(QStringLiteral("INVOICE"), 1).source,
              SecurityIndexEdit::Source::PendingAddition);
    // Row 1 is the added INVOICE index, standing after the loaded PAYROLL row. Its deletion just
    // drops the addition, as the server was never told of it.
    logic.Deleted({1});
    // An index the server no longer holds leaves the list and records nothing.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.security.indexes.clear(); });
    // Deleting a row looks the index up on the server first. It is gone there, so the row leaves
    // the list with no deletion to send.
    logic.Deleted({0});
    EXPECT_TRUE(logic.rows().empty());
    EXPECT_TRUE(logic.pending().empty());
    demo_.server().clearRequestLog();
    EXPECT_FALSE(logic.Apply());
    EXPECT_TRUE(opcodes().empty());
}

TEST_F(SecurityIndexesTest, ARefusedDeletionShowsItsRowAgainAndOneDoneElsewhereCountsAsDone)
{
    frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
    const auto rows = logic.rows();
    logic.Deleted({0});
    // The server refuses the deletion during Apply, after the row has already left the list, so
    // the row has to be put back.
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kDeleteSecurityIndexRequest));
    const auto failed = logic.Apply();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->text.startsWith(QStringLiteral("Error deleteing Security Index.\r\n\r\n"
                                                       "The security index EMPLOYEE of the "
                                                       "report PAYROLL stays")))
        << failed->text.toStdString();
    EXPECT_EQ(indexesOf("PAYVIEW").size(), 1U);
    EXPECT_EQ(logic.rows(), rows);
    EXPECT_TRUE(logic.pending().empty());

    // Deleted again while another administrator deletes it too: done, no box.
    logic.Deleted({0});
    // The deletion was recorded while the server still held the index, so Apply meets an index
    // that is already gone. Unlike a lost change, this needs no box, since the wanted result is
    // there.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.security.indexes.clear(); });
    EXPECT_FALSE(logic.Apply());
    EXPECT_TRUE(logic.rows().empty());
    EXPECT_TRUE(logic.pending().empty());
}

// Deleting a row whose index the server cannot be asked about: the row stays listed, nothing
// is recorded, and the box says so; once the server answers, the row is deleted as any other.
TEST_F(SecurityIndexesTest, ARowTheServerCannotBeAskedAboutStaysUntilItAnswers)
{
    constexpr std::uint8_t kSecurityIndexesRequest = 148;
    frmSecurityIndexMaintLogic logic = maintenance(QStringLiteral("PAYVIEW"));
    const auto rows = logic.rows();
    // Guards the row index 0 used below and the later size() - 1, which is unsigned and would wrap
    // around for an empty list.
    ASSERT_FALSE(rows.empty());
    // Injected after loading, so the fault meets the lookup made by Deleted and not the one that
    // fills the list.
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kSecurityIndexesRequest));
    const auto unasked = logic.Deleted({0});
    ASSERT_TRUE(unasked);
    EXPECT_TRUE(unasked->text.startsWith(
        QStringLiteral("The server could not be asked for the security index EMPLOYEE")))
        << unasked->text.toStdString();
    EXPECT_EQ(logic.rows(), rows);
    EXPECT_TRUE(logic.pending().empty());

    // The fault was used up by the first attempt, so the same call now gets its answer: the row
    // goes and one deletion is recorded, which Apply then sends.
    EXPECT_FALSE(logic.Deleted({0}));
    EXPECT_EQ(logic.rows().size(), rows.size() - 1);
    EXPECT_EQ(logic.pending().deleted().size(), 1U);
    EXPECT_FALSE(logic.Apply());
    EXPECT_TRUE(indexesOf("PAYVIEW").empty());
}

} // namespace
} // namespace desk::test
