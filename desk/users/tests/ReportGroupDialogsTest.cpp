// The report group dialogs through the real QvLink and the stand-in server over the demo
// catalogue, as ADMIN: the report groups of a user, the users of a group, the groups of a
// profile, and a group's profiles or a new group; what the stand-in holds afterwards, its
// refusals and stale names.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/frmGroupProfileMaint.h"
#include "desk/users/frmReportGroupMembership.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace desk::test {
namespace {

constexpr std::uint8_t kUpdateReportGroupInfo = 118;
constexpr std::uint8_t kUpdateProfileGroups = 120;
// A fault on this opcode reaches several steps: the Load of a profile's groups, the re-read of a
// group's users or profiles before OK, and the name check of a new group. Which one it hits
// depends on when the test injects it.
constexpr std::uint8_t kGroups = 70;

// Googletest builds a new fixture for each test, so each starts with its own demo_ and its own
// ADMIN logon. Cases looped over inside one test share that server: what one case changes, the
// next one sees unless the test puts it back.
class ReportGroupDialogsTest : public DeskTest {
protected:
    ReportGroupDialogsTest()
        : server_(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")))
    {
    }
    // Returns a copy of the stored group, so it stays valid after inspect() ends but does not
    // follow later stores; call it again after each OK. An unknown name gives a default
    // ReportGroup with an empty name, which the deletion tests use to show that a group is gone.
    testserver::ReportGroup group(const char* name)
    {
        testserver::ReportGroup found;
        // The copy is made inside the callback, as `s` is only handed out there.
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& g : s.catalogue.reportGroups)
                if (g.name == name) found = g;
        });
        return found;
    }
    // Adds to the selection item by item and does not clear what was selected before. Every name
    // must be in the list: first() on an empty result is not allowed in Qt. So a test that selects
    // a name also relies on the dialog having put it in that list.
    static void select(QListWidget& list, const QStringList& names)
    {
        for (const QString& n : names)
            list.findItems(n, Qt::MatchExactly).first()->setSelected(true);
    }
    // OK while the HR group cannot be read again stores nothing and says so, leaving `list`
    // as `before`; OK again, once it can, stores `after`.
    template <class Dialog>
    void okStoresOnceReadAgain(Dialog& dialog,
                               std::vector<std::string> testserver::ReportGroup::*list,
                               const std::vector<std::string>& before,
                               const std::vector<std::string>& after)
    {
        // The fault goes in after the caller's Load and moves, so it meets the re-read that OK
        // makes and not the first read. It answers one request only, which is why the second OK
        // below gets through with no further setup.
        demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kGroups));
        // One reply for the one box expected: the second OK is meant to store without asking
        // anything.
        boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        EXPECT_FALSE(dialog.OKay());
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
            << boxes_->boxes().back().text.toStdString();
        // `list` is a pointer to member, so the same helper checks either the users or the
        // profiles of HR. The comparison is exact, order included.
        EXPECT_EQ(group("HR").*list, before);
        dialog.btnOK_Click();
        EXPECT_TRUE(dialog.OKay());
        EXPECT_EQ(group("HR").*list, after);
    }
    void failNextGroupUpdate()
    {
        demo_.server().injectFault(
            testserver::Fault::answering(1).onOpcode(kUpdateReportGroupInfo));
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

TEST_F(ReportGroupDialogsTest, TheGroupsOfAUserAreMovedAndSavedWhole)
{
    frmUserGroupMaint dialog;
    dialog.setServer(server_);
    // The trailing blanks are deliberate: the owner label shows "CLERK" and the stored lists hold
    // "CLERK", so the padded id has to be trimmed on the way.
    dialog.setSelUserID(QStringLiteral("CLERK  "));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("User Maintenance"));
    EXPECT_EQ(dialog.lblOwner().text(), QStringLiteral("CLERK"));
    EXPECT_EQ(dialog.pair().assignedNames(), (QStringList{"FINANCE"}));
    EXPECT_EQ(dialog.pair().availableNames(), (QStringList{"ARCHIVE", "HR", "OPERATNS", "SALES"}));
    // Nothing has been moved yet, so there is nothing to store; the moves below enable OK.
    EXPECT_FALSE(dialog.btnOK().isEnabled());

    // Two groups in and one out before a single OK, so that additions and a removal are stored
    // together.
    select(dialog.AvailableList(), {"ARCHIVE", "HR"});
    dialog.pair().Assign();
    select(dialog.AssignedList(), {"FINANCE"});
    dialog.pair().Remove();
    EXPECT_TRUE(dialog.btnOK().isEnabled());
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.OKay());
    EXPECT_TRUE(boxes_->boxes().empty());
    // The catalogue keeps membership on the group's side, so a change to the user's groups is
    // checked by looking for CLERK in each group's users.
    const auto has = [&](const char* g) {
        const auto users = group(g).users;
        return std::find(users.begin(), users.end(), "CLERK") != users.end();
    };
    EXPECT_TRUE(has("ARCHIVE"));
    EXPECT_TRUE(has("HR"));
    EXPECT_FALSE(has("FINANCE"));
}

TEST_F(ReportGroupDialogsTest, TheUsersOfAGroupLeaveTheAdministratorOutAndKeepItsMembership)
{
    frmGroupUserMaint dialog;
    dialog.setServer(server_);
    dialog.setSelGroup(QStringLiteral("HR"));
    ASSERT_TRUE(dialog.Load());
    // HR is stored with ADMIN and DEPTADM, yet only DEPTADM is listed; the next check shows that
    // ADMIN is not offered as available either.
    EXPECT_EQ(dialog.pair().assignedNames(), (QStringList{"DEPTADM"}));
    EXPECT_FALSE(dialog.pair().availableNames().contains(QStringLiteral("ADMIN")));
    EXPECT_TRUE(dialog.pair().availableNames().contains(QStringLiteral("CLERK")));
    select(dialog.AvailableList(), {"CLERK"});
    dialog.pair().Assign();
    dialog.btnOK_Click();
    // The assigned list held only DEPTADM and CLERK at OK. ADMIN is still stored, so the hidden
    // member is carried over; storing just the visible names would have taken it out of the group.
    EXPECT_EQ(group("HR").users, (std::vector<std::string>{"ADMIN", "CLERK", "DEPTADM"}));
}

// A department administrator moves only the users of its own department in and out of a
// report group: any other move is refused when it is made, naming why, and nothing is sent
// for it; what it may move is stored at OK.
TEST_F(ReportGroupDialogsTest, ADepartmentAdministratorMovesOnlyTheUsersOfItsDepartment)
{
    // Adds a user of the department administrator's own department who is not yet in FINANCE, so
    // that one permitted move exists beside the refused ones. It has to be there before Load reads
    // the users.
    demo_.server().inspect([](testserver::ServerState& s) {
        testserver::User temp;
        temp.id = "TEMP";
        temp.password = "TEMP1";
        temp.department = "ACCOUNTS";
        s.catalogue.users.add(temp);
    });
    frmGroupUserMaint dialog;
    // Uses its own DEPTADM logon in place of the fixture's server_, as the refusals depend on who
    // is logged on to the dialog's server.
    dialog.setServer(demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1")));
    dialog.setSelGroup(QStringLiteral("FINANCE"));
    ASSERT_TRUE(dialog.Load());
    const auto before = group("FINANCE").users;
    const QStringList assigned = dialog.pair().assignedNames();
    const QStringList available = dialog.pair().availableNames();
    // The refused cases need ADMIN on the assigned side and SALES on the available side; checking
    // here stops the test before select() looks for a name that is not there.
    ASSERT_TRUE(assigned.contains(QStringLiteral("ADMIN")));
    ASSERT_TRUE(available.contains(QStringLiteral("SALES")));
    // `assign` picks both the list the name is selected in and the direction of the move: true
    // takes it from the available list, false from the assigned one.
    const struct {
        const char* name;
        bool assign;
        const char* text;
    } refused[] = {
        {"SALES", true,
         "Only a system administrator can assign SALES: a department administrator assigns "
         "only the users of its own department."},
        {"ADMIN", false,
         "Only a system administrator can remove ADMIN: a department administrator removes "
         "only the users of its own department."},
        {"NEWUSER", false,
         "Only a system administrator can remove NEWUSER: a department administrator removes "
         "only the users of its own department."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        select(r.assign ? dialog.AvailableList() : dialog.AssignedList(),
               {QString::fromLatin1(r.name)});
        // The box is expected from the move itself, before any OK, so its reply has to be ready
        // here.
        boxes_->answer(ui::vbOK);
        r.assign ? dialog.pair().Assign() : dialog.pair().Remove();
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(r.text));
        // A refused move leaves both lists exactly as loaded, so the next case starts from the
        // same lists.
        EXPECT_EQ(dialog.pair().assignedNames(), assigned);
        EXPECT_EQ(dialog.pair().availableNames(), available);
        // The refused name may still be selected, and select() only adds. Without this, a later
        // move would also carry the earlier name: SALES, for instance, together with TEMP.
        dialog.AssignedList().clearSelection();
        dialog.AvailableList().clearSelection();
    }
    // Counted after the three refusals, so that the permitted move can be shown to raise no
    // further box.
    const auto reported = boxes_->boxes().size();
    select(dialog.AvailableList(), {"TEMP"});
    dialog.pair().Assign();
    EXPECT_EQ(boxes_->boxes().size(), reported) << "TEMP is of its department";
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.OKay());
    auto after = before;
    // Builds the expected list by putting TEMP at its sorted place, which needs `before` to be
    // sorted. With ADMIN, CLERK, DEPTADM, EXPIRED and NEWUSER stored, TEMP goes after NEWUSER. The
    // refused names must not have changed anything else.
    after.insert(std::upper_bound(after.begin(), after.end(), "TEMP"), "TEMP");
    EXPECT_EQ(group("FINANCE").users, after);
}

TEST_F(ReportGroupDialogsTest, AFailedUpdateIsReportedAndTheDialogKeepsItsMoves)
{
    frmProfileGroupMaint dialog;
    dialog.setServer(server_);
    dialog.setRptProfile(QStringLiteral("STAFF"));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.pair().assignedNames(), (QStringList{"HR"}));
    select(dialog.AvailableList(), {"ARCHIVE"});
    dialog.pair().Assign();
    boxes_->answer(ui::vbOK);
    // The fault is on the update and not on a read, so the box carries the plain update failure
    // instead of the "Nothing was stored" text of a failed re-read.
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kUpdateProfileGroups));
    dialog.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Assign Groups to Profile Update Failure"));
    EXPECT_FALSE(dialog.OKay());
    // The dialog still holds ARCHIVE after the failure, so the second OK can store the same move
    // without the user making it again.
    EXPECT_EQ(dialog.pair().assignedNames(), (QStringList{"ARCHIVE", "HR"}));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.OKay());
    const auto profiles = group("ARCHIVE").profiles;
    // The groups of a profile are also kept on the group's side: STAFF has to turn up among
    // ARCHIVE's profiles.
    EXPECT_NE(std::find(profiles.begin(), profiles.end(), "STAFF"), profiles.end());
}

// Two administrators on one list, B's dialog opened first: A's move, stored in between,
// stays when B stores its own (each dialog stores its list whole).
TEST_F(ReportGroupDialogsTest, AListStoreKeepsTheMovesAnotherAdministratorStoredMeanwhile)
{
    // A second logon of the same user, so that the two dialogs work over separate clsServer
    // objects, as two people at two desks would.
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(other);
    using Users = std::vector<std::string>;
    // One pair of moves and one group to check afterwards. Where the two moves touch different
    // groups, the pair is listed twice, once for each group, as a case looks at a single group's
    // list.
    struct Case {
        MembershipKind kind;
        // A group, user or profile name, as `kind` decides; `group` below is the same name only
        // for GroupUsers.
        const char* owner;
        std::function<void(frmReportGroupMembership&)> movedByA, movedByB;
        const char* group; // whose users or profiles are checked
        bool profiles;
        // In sorted order, because the stored list is sorted before the comparison.
        Users expected;
    };
    // Returns the move as a function, to be run later on whichever dialog the case opens. The name
    // is captured as a pointer, which holds because the callers pass string literals.
    const auto assigning = [](const char* name) {
        return [name](frmReportGroupMembership& d) {
            select(d.AvailableList(), {QString::fromLatin1(name)});
            d.pair().Assign();
        };
    };
    const auto removing = [](const char* name) {
        return [name](frmReportGroupMembership& d) {
            select(d.AssignedList(), {QString::fromLatin1(name)});
            d.pair().Remove();
        };
    };
    // In the first case FINANCE starts with CLERK and without SALES. A takes CLERK out, then B,
    // whose list still shows CLERK, adds SALES. The expected list has SALES and no CLERK; B's list
    // stored as it stood would have brought CLERK back.
    const Case cases[] = {
        {MembershipKind::GroupUsers,
         "FINANCE",
         removing("CLERK"),
         assigning("SALES"),
         "FINANCE",
         false,
         {"ADMIN", "DEPTADM", "EXPIRED", "NEWUSER", "SALES"}},
        {MembershipKind::UserGroups,
         "CLERK",
         assigning("ARCHIVE"),
         assigning("HR"),
         "ARCHIVE",
         false,
         {"ADMIN", "CLERK"}},
        {MembershipKind::UserGroups,
         "CLERK",
         assigning("ARCHIVE"),
         assigning("HR"),
         "HR",
         false,
         {"ADMIN", "CLERK", "DEPTADM"}},
        {MembershipKind::ProfileGroups,
         "STAFF",
         assigning("SALES"),
         assigning("ARCHIVE"),
         "SALES",
         true,
         {"COMMISS", "INVOICE", "SALESRP", "STAFF", "STMTS"}},
        {MembershipKind::ProfileGroups,
         "STAFF",
         assigning("SALES"),
         assigning("ARCHIVE"),
         "ARCHIVE",
         true,
         {"OLDINV", "STAFF"}},
    };
    // Each kind names its owner through a setter of its own class, so the name is set before the
    // object is moved to the base pointer. The rest of the test needs only the base class.
    const auto open = [](MembershipKind kind, const std::shared_ptr<clsServer>& server,
                         const char* owner) {
        std::unique_ptr<frmReportGroupMembership> d;
        const QString name = QString::fromLatin1(owner);
        switch (kind) {
        case MembershipKind::UserGroups: {
            auto made = std::make_unique<frmUserGroupMaint>();
            made->setSelUserID(name);
            d = std::move(made);
            break;
        }
        case MembershipKind::GroupUsers: {
            auto made = std::make_unique<frmGroupUserMaint>();
            made->setSelGroup(name);
            d = std::move(made);
            break;
        }
        case MembershipKind::ProfileGroups: {
            auto made = std::make_unique<frmProfileGroupMaint>();
            made->setRptProfile(name);
            d = std::move(made);
            break;
        }
        }
        d->setServer(server);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns the dialog.
        EXPECT_TRUE(d->Load());
        return d;
    };
    // Taken before the first case, as the cases store into the same catalogue. Without the reset,
    // the second CLERK case would find ARCHIVE and HR already assigned and have nothing to select.
    std::vector<testserver::ReportGroup> demoGroups;
    demo_.server().inspect(
        [&](testserver::ServerState& s) { demoGroups = s.catalogue.reportGroups; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.group);
        // Each case starts from the demo catalogue's groups.
        demo_.server().inspect(
            [&](testserver::ServerState& s) { s.catalogue.reportGroups = demoGroups; });
        const auto& a = other;
        const auto& b = server_;
        // Opened before A stores, so its lists are out of date by the time B presses OK. Opened
        // after A's store it would simply read A's result and the test would show nothing.
        const auto later = open(c.kind, b, c.owner);
        {
            const auto first = open(c.kind, a, c.owner);
            c.movedByA(*first);
            first->btnOK_Click();
            // Fatal, because without A's move in the catalogue the check of B's store has no
            // meaning.
            ASSERT_TRUE(first->OKay());
        }
        c.movedByB(*later);
        later->btnOK_Click();
        EXPECT_TRUE(later->OKay());
        EXPECT_TRUE(boxes_->boxes().empty()) << "nothing to ask of two sets";
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& g : s.catalogue.reportGroups)
                if (g.name == c.group) {
                    Users stored = c.profiles ? g.profiles : g.users;
                    // The two stores may leave the names in another order; only the set of members
                    // matters here.
                    std::sort(stored.begin(), stored.end());
                    EXPECT_EQ(stored, c.expected);
                }
        });
    }
}

// A list that cannot be read again before the store is not stored on a guess.
TEST_F(ReportGroupDialogsTest, AListThatCannotBeReadAgainIsNotStored)
{
    frmGroupUserMaint dialog;
    dialog.setServer(server_);
    dialog.setSelGroup(QStringLiteral("HR"));
    ASSERT_TRUE(dialog.Load());
    select(dialog.AvailableList(), {"CLERK"});
    dialog.pair().Assign();
    // ADMIN is in both expected lists though the dialog does not show it, so the store after the
    // failed one must keep the hidden member too.
    okStoresOnceReadAgain(dialog, &testserver::ReportGroup::users, {"ADMIN", "DEPTADM"},
                          {"ADMIN", "CLERK", "DEPTADM"});
}

// A user's groups whose re-read before OK is refused, and whose lookup after it is refused
// too, are not taken for a user deleted elsewhere: the box says the user could not be read
// again, and OK stores once the server answers.
TEST_F(ReportGroupDialogsTest, AUserWhoseLookupIsRefusedIsNotNamedAsDeleted)
{
    constexpr std::uint8_t kUserIds = 78;
    frmUserGroupMaint dialog;
    dialog.setServer(server_);
    dialog.setSelUserID(QStringLiteral("CLERK"));
    ASSERT_TRUE(dialog.Load());
    select(dialog.AvailableList(), {"HR"});
    dialog.pair().Assign();
    // Injected twice on purpose: one refusal is used up by the re-read, the other by the lookup
    // that would tell a deleted user from an unreadable one. With a single fault the lookup would
    // be answered and the case would not arise.
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kUserIds));
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kUserIds));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_FALSE(dialog.OKay());
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    const QString said = boxes_->boxes().back().text;
    EXPECT_TRUE(said.contains(QStringLiteral("could not be read again")) &&
                said.contains(QStringLiteral("Nothing was stored")))
        << said.toStdString();
    // The main point of the test: a refused lookup is not proof that the user is gone.
    EXPECT_FALSE(said.contains(QStringLiteral("no longer exists"))) << said.toStdString();
    const auto before = group("HR").users;
    EXPECT_EQ(std::count(before.begin(), before.end(), "CLERK"), 0);
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.OKay());
    // Still one box, so the second OK stored without a message, both faults being used up.
    EXPECT_EQ(boxes_->boxes().size(), 1U);
    const auto after = group("HR").users;
    EXPECT_EQ(std::count(after.begin(), after.end(), "CLERK"), 1);
}

// An assigned entry another administrator deleted makes the server refuse the list: the box
// names it, and once it is removed the next OK stores the rest.
TEST_F(ReportGroupDialogsTest, ARefusedUpdateNamesTheEntryDeletedElsewhere)
{
    // `assign` is the entry that is moved in the dialog and then deleted on the server;
    // `deleteElsewhere` removes that same entry, and `reported` is the whole text of the box, with
    // its CRLF breaks.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        const char* assign;
        std::function<void(testserver::ServerState&)> deleteElsewhere;
        const char* reported;
    };
    const auto eraseGroup = [](const char* name) {
        return [name](testserver::ServerState& s) {
            std::erase_if(s.catalogue.reportGroups, [&](const auto& g) { return g.name == name; });
        };
    };
    // The order matters, as the catalogue is not reset between cases: the first one opens on the
    // user CLERK, whom the last one deletes.
    const Case cases[] = {
        {"the groups of a user",
         [&] {
             auto d = std::make_unique<frmUserGroupMaint>();
             d->setServer(server_);
             d->setSelUserID(QStringLiteral("CLERK"));
             return d;
         },
         "ARCHIVE", eraseGroup("ARCHIVE"),
         "Assign Groups to User Update Failure\r\n\r\nThe report group ARCHIVE no longer "
         "exists on the server: another user has deleted it.\r\nRemove it from \"Assigned "
         "Groups\" and press OK again."},
        {"the groups of a profile",
         [&] {
             auto d = std::make_unique<frmProfileGroupMaint>();
             d->setServer(server_);
             d->setRptProfile(QStringLiteral("STAFF"));
             return d;
         },
         "OPERATNS", eraseGroup("OPERATNS"),
         "Assign Groups to Profile Update Failure\r\n\r\nThe report group OPERATNS no longer "
         "exists on the server: another user has deleted it.\r\nRemove it from \"Assigned "
         "Groups\" and press OK again."},
        {"the users of a group",
         [&] {
             auto d = std::make_unique<frmGroupUserMaint>();
             d->setServer(server_);
             d->setSelGroup(QStringLiteral("HR"));
             return d;
         },
         "CLERK", [](testserver::ServerState& s) { s.catalogue.users.erase("CLERK"); },
         "Assign Users to Group Update Failure\r\n\r\nThe user CLERK no longer exists on the "
         "server: another user has deleted it.\r\nRemove it from \"Assigned Users\" and press "
         "OK again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = c.open();
        // `open` returns a QDialog pointer, so the cast is unchecked; it holds because each case
        // makes one of the three membership dialogs. A dialog of another base added to the table
        // would break it.
        auto& membership = static_cast<frmReportGroupMembership&>(*dialog);
        ASSERT_TRUE(membership.Load());
        select(membership.AvailableList(), {QString::fromLatin1(c.assign)});
        membership.pair().Assign();
        // Deleted after the move and before OK: earlier, and Load would not have offered the entry
        // at all.
        demo_.server().inspect(c.deleteElsewhere);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        membership.btnOK_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.reported));
        // The deleted name is still in the assigned list after the refusal, and taking it out is
        // left to the user, as the box asks.
        select(membership.AssignedList(), {QString::fromLatin1(c.assign)});
        membership.pair().Remove();
        membership.btnOK_Click();
        EXPECT_EQ(boxes_->boxes().size(), before + 1) << "stored without a box";
        EXPECT_EQ(membership.result(), QDialog::Accepted);
    }
}

// A report group deleted elsewhere while its users or profiles are edited is not created
// again; the box says why the store was refused.
TEST_F(ReportGroupDialogsTest, AGroupDeletedElsewhereIsNamedWhenItsStoreIsRefused)
{
    frmGroupUserMaint users;
    users.setServer(server_);
    users.setSelGroup(QStringLiteral("HR"));
    ASSERT_TRUE(users.Load());
    select(users.AvailableList(), {"CLERK"});
    users.pair().Assign();
    // Both dialogs are loaded on HR before it is deleted, so each holds lists of a group that no
    // longer exists when its OK is pressed.
    frmGroupProfileMaint profiles;
    profiles.setServer(server_);
    profiles.setGroup(QStringLiteral("HR"));
    ASSERT_TRUE(profiles.Load());
    select(profiles.AvailableProfileList(), {"STOCK"});
    profiles.pair().Assign();
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.reportGroups, [](const auto& g) { return g.name == "HR"; });
    });
    // Two replies, one for each refused store. The users dialog goes first, so boxes()[0] is its
    // box and boxes()[1] that of the profiles dialog.
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    users.btnOK_Click();
    profiles.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2U);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Assign Users to Group Update Failure\r\n\r\nThe report group HR no "
                             "longer exists on the server: another user has deleted it."));
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("Assign Profiles to Group Update Failure\r\n\r\nThe report group HR "
                             "no longer exists on the server: another user has deleted it."));
    // group() gives an empty name when it finds nothing, so this shows that neither store put HR
    // back.
    EXPECT_TRUE(group("HR").name.empty()) << "not created again";
    EXPECT_NE(users.result(), QDialog::Accepted);
    EXPECT_NE(profiles.result(), QDialog::Accepted);
}

TEST_F(ReportGroupDialogsTest, AProfileWithGroupsReportsAnUnreadableGroupListAsSuch)
{
    // Injected before Load, so here the first read of the groups fails, not the re-read before OK.
    // The dialog must not take the refusal for a profile without groups.
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kGroups));
    frmProfileGroupMaint dialog;
    dialog.setServer(server_);
    dialog.setRptProfile(QStringLiteral("STAFF"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Get First Group Failure"));
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QStringLiteral("RC = -")));
}

TEST_F(ReportGroupDialogsTest, AStaleAssignedNameEndsTheLoadNamingIt)
{
    // Puts a name into HR's profiles that is not in the catalogue's profile table. Load matches
    // the assigned names against that table, so it stops at ZGHOST and returns false.
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& g : s.catalogue.reportGroups)
            if (g.name == "HR") g.profiles.push_back("ZGHOST");
    });
    frmGroupProfileMaint dialog;
    dialog.setServer(server_);
    dialog.setGroup(QStringLiteral("HR"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Assigned profile: ZGHOST not found in profile table"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Fatal Logic Error"));
    EXPECT_FALSE(dialog.OKay());
}

TEST_F(ReportGroupDialogsTest, ANewGroupNeedsAFreeNameAndAProfile)
{
    // No setGroup call: without a group name the dialog opens for a new group, with the name box
    // in place of the label and OK hidden; the test goes on with Add.
    frmGroupProfileMaint dialog;
    dialog.setServer(server_);
    ASSERT_TRUE(dialog.Load());
    EXPECT_TRUE(dialog.edtGroupName().isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.lblGroupName().isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.btnOK().isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.AvailableProfileList().isEnabled());
    // Typed key by key: the hyphen is dropped with one beep and the letters become capitals, so
    // "sa-les" ends as SALES, the name of an existing group. The first valid name also enables the
    // profile list.
    type(dialog.edtGroupName(), QStringLiteral("sa-les"));
    EXPECT_EQ(dialog.edtGroupName().text(), QStringLiteral("SALES"));
    EXPECT_EQ(beeps_->count(), 1);
    EXPECT_TRUE(dialog.AvailableProfileList().isEnabled());
    // A name alone is not enough; Add becomes available once a profile is assigned as well.
    EXPECT_FALSE(dialog.btnAdd().isEnabled());
    select(dialog.AvailableProfileList(), {"STOCK", "STAFF"});
    dialog.pair().Assign();
    EXPECT_TRUE(dialog.btnAdd().isEnabled());

    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Group Already Exists"));
    EXPECT_FALSE(dialog.OKay());
    // The refused name is left selected, so that typing replaces it.
    EXPECT_EQ(dialog.edtGroupName().selectedText(), QStringLiteral("SALES"));

    // A name the server could not be asked about may be another administrator's group:
    // nothing is stored until the lookup answers.
    constexpr std::uint8_t kReportGroups = 70;
    dialog.edtGroupName().setText(QStringLiteral("WAREHSE"));
    // The same opcode as kGroups. One refusal only, so the next Add, with the same name and
    // profiles, has its lookup answered and stores.
    demo_.server().injectFault(testserver::Fault::answering(44).onOpcode(kReportGroups));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The server could not be asked whether a report group named "
                             "WAREHSE already exists. Nothing was stored."));
    EXPECT_FALSE(dialog.OKay());
    EXPECT_EQ(dialog.edtGroupName().selectedText(), QStringLiteral("WAREHSE"));
    EXPECT_TRUE(group("WAREHSE").profiles.empty());

    dialog.btnAdd_Click();
    EXPECT_TRUE(dialog.OKay());
    EXPECT_EQ(group("WAREHSE").profiles, (std::vector<std::string>{"STAFF", "STOCK"}));
}

// The name check of a new group refused: the group's lookup would answer that as a free name
// and the store would replace SALES; the list of groups is asked instead, and a name it could
// not check is not taken. Asked again, the name is found taken.
TEST_F(ReportGroupDialogsTest, ANewGroupsNameCheckRefusedTakesNoNameAnotherGroupHolds)
{
    // Kept to compare after both attempts: SALES must hold the same profiles whether its name
    // could not be checked or was found taken.
    const auto before = group("SALES").profiles;
    frmGroupProfileMaint dialog;
    dialog.setServer(server_);
    ASSERT_TRUE(dialog.Load());
    type(dialog.edtGroupName(), QStringLiteral("SALES"));
    select(dialog.AvailableProfileList(), {"STOCK", "STAFF"});
    dialog.pair().Assign();
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kGroups));
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The server could not be asked whether a report group named "
                             "SALES already exists. Nothing was stored."));
    EXPECT_FALSE(dialog.OKay());
    EXPECT_EQ(group("SALES").profiles, before);
    // The fault is used up, so this second attempt reaches the real answer and needs a reply for
    // its own box.
    boxes_->answer(ui::vbOK);
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Group Already Exists"));
    EXPECT_EQ(group("SALES").profiles, before);
}

// FINANCE's profiles in two report group profile dialogs, on two logons, this one opened
// first: the other removes PAYROLL and stores, this one assigns STOCK: both moves hold (the
// old store put PAYROLL back). A group deleted meanwhile is named, and nothing is stored.
TEST_F(ReportGroupDialogsTest, GroupProfilesKeepTheMovesAnotherAdministratorStoredMeanwhile)
{
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(other);
    // Shared by all three dialogs of the test; only the logon differs. EXPECT is used because the
    // lambda returns a value.
    const auto open = [](const std::shared_ptr<clsServer>& server) {
        auto dialog = std::make_unique<frmGroupProfileMaint>();
        dialog->setServer(server);
        dialog->setGroup(QStringLiteral("FINANCE"));
        EXPECT_TRUE(dialog->Load());
        return dialog;
    };
    // Opened before the other dialog stores, so its assigned list still shows PAYROLL when its own
    // OK is pressed.
    const auto mine = open(server_);
    {
        const auto first = open(other);
        select(first->AssignedProfileList(), {"PAYROLL"});
        first->pair().Remove();
        first->btnOK_Click();
        ASSERT_TRUE(first->OKay());
    }
    select(mine->AvailableProfileList(), {"STOCK"});
    mine->pair().Assign();
    mine->btnOK_Click();
    EXPECT_TRUE(mine->OKay());
    EXPECT_TRUE(boxes_->boxes().empty()) << "nothing to ask of two sets";
    // PAYROLL is gone and STOCK is in: the dialog's own move was applied to the group as stored
    // now, not to the list it had loaded.
    EXPECT_EQ(group("FINANCE").profiles,
              (std::vector<std::string>{"GLEDGER", "INVOICE", "STMTS", "STOCK", "TRIALBL"}));

    const auto again = open(server_);
    // Some move is needed to have a change to store; STOCK is there from the first half. The group
    // is deleted only after it.
    select(again->AssignedProfileList(), {"STOCK"});
    again->pair().Remove();
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.reportGroups, [](const auto& g) { return g.name == "FINANCE"; });
    });
    boxes_->answer(ui::vbOK);
    again->btnOK_Click();
    EXPECT_FALSE(again->OKay());
    // Counts the whole test, so it also confirms that the two stores above raised no box.
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("The report group FINANCE")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_TRUE(group("FINANCE").name.empty()) << "not created again";
}

// A group whose profiles cannot be read again before OK is not stored; OK again, once they
// can, stores.
TEST_F(ReportGroupDialogsTest, GroupProfilesThatCannotBeReadAgainAreNotStored)
{
    frmGroupProfileMaint dialog;
    dialog.setServer(server_);
    dialog.setGroup(QStringLiteral("HR"));
    ASSERT_TRUE(dialog.Load());
    select(dialog.AvailableProfileList(), {"STOCK"});
    dialog.pair().Assign();
    okStoresOnceReadAgain(dialog, &testserver::ReportGroup::profiles, {"PAYROLL", "STAFF"},
                          {"PAYROLL", "STAFF", "STOCK"});
}

TEST_F(ReportGroupDialogsTest, RemovingEveryProfileDisablesOk)
{
    frmGroupProfileMaint dialog;
    dialog.setServer(server_);
    dialog.setGroup(QStringLiteral("OPERATNS"));
    ASSERT_TRUE(dialog.Load());
    // These are the group's only profiles, so the assigned list is now empty. OK stays disabled
    // then, although the list differs from the stored one.
    select(dialog.AssignedProfileList(), {"DELIVER", "STOCK"});
    dialog.pair().Remove();
    EXPECT_FALSE(dialog.btnOK().isEnabled());
    // One profile back is enough to enable OK again, even with DELIVER still left out.
    select(dialog.AvailableProfileList(), {"STOCK"});
    dialog.pair().Assign();
    EXPECT_TRUE(dialog.btnOK().isEnabled());
}

// The server refuses a late page of the list a dialog offers (every user id for the users of
// a group, every report profile for a group's profiles): the dialog says the list failed and
// does not open on the part it read, so nothing left out of it looks unheld. Opened again
// once the server answers, it offers the whole list.
TEST_F(ReportGroupDialogsTest, AListRefusedPartWayIsNotOfferedAndIsOfferedWholeOnceAnswered)
{
    constexpr std::uint8_t kUserIdNames = 122, kProfiles = 71;
    // Adds 1100 users and 1100 profiles so that each list takes several requests. The numbers are
    // padded to five digits, giving U00000 to U01099 and P00000 to P01099, so names sort in the
    // order they were added.
    demo_.server().inspect([](testserver::ServerState& s) {
        for (int i = 0; i < 1100; ++i) {
            testserver::User user;
            user.id = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
            user.authority = 3;
            s.catalogue.users.add(user);
            testserver::Profile profile;
            profile.name = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
            s.catalogue.profiles.push_back(profile);
        }
        s.profileLists.clear();
    });
    // Counts over the whole request log, so a caller takes the difference of two counts to get the
    // requests of one Load.
    const auto requestsOf = [this](std::uint8_t opcode) {
        std::uint32_t count = 0;
        for (const testserver::Request& r : demo_.server().requestLog())
            count += r.opcode == opcode ? 1 : 0;
        return count;
    };
    struct Case {
        const char* what;
        std::uint8_t opcode;
        std::function<bool()> open; // Load of a fresh dialog; `offered` holds what it offers
        QString box;                // the failure's title, else its text
    };
    QStringList offered;
    // The dialog lives only inside the lambda, so its list is copied to `offered` before it goes,
    // whether Load succeeded or not.
    const auto users = [&] {
        frmGroupUserMaint dialog;
        dialog.setServer(server_);
        dialog.setSelGroup(QStringLiteral("HR"));
        const bool opened = dialog.Load();
        offered = dialog.pair().availableNames();
        return opened;
    };
    const auto profiles = [&] {
        frmGroupProfileMaint dialog;
        dialog.setServer(server_);
        dialog.setGroup(QStringLiteral("HR"));
        const bool opened = dialog.Load();
        offered = dialog.pair().availableNames();
        return opened;
    };
    const Case cases[] = {
        {"users of a group", kUserIdNames, users, QStringLiteral("Get First Userid Failure")},
        {"profiles of a group", kProfiles, profiles,
         QStringLiteral("Unable to get report profile list.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A first, undisturbed Load measures how many requests the whole list takes, so that the
        // fault can be placed without fixing a page size in the test.
        const std::uint32_t before = requestsOf(c.opcode);
        ASSERT_TRUE(c.open());
        EXPECT_GT(offered.size(), 1000);
        const std::uint32_t whole = requestsOf(c.opcode) - before;
        ASSERT_GT(whole, 2U) << "the list comes in pages";
        // Placed by the measured count, near the end of the list. As `whole` is at least 3, onNth
        // gets at least 2, so the refusal does not fall on the first page and the dialog has
        // already read part of the list.
        demo_.server().injectFault(
            testserver::Fault::answering(1).onOpcode(c.opcode).onNth(whole - 1));
        boxes_->answer(ui::vbOK);
        const std::size_t shown = boxes_->boxes().size();
        offered.clear();
        EXPECT_FALSE(c.open());
        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        const auto& box = boxes_->boxes().back();
        // The two dialogs report the failure differently: the users list is known by the box
        // title, the profiles list by its text.
        EXPECT_TRUE(box.title == c.box || box.text == c.box) << box.text.toStdString();
        // Hundreds of names may have been read before the refusal; none of them may be left in the
        // available list.
        EXPECT_TRUE(offered.isEmpty());
        // The way back: the same dialog opens on the whole list once the server answers.
        ASSERT_TRUE(c.open());
        // The fault was used up by the failed Load, so this one reads to the end; more than 1000
        // names shows that it is not a part of the list.
        EXPECT_GT(offered.size(), 1000);
    }
}

} // namespace
} // namespace desk::test
