// What the demo server lets each authority level change when requests come straight on
// the wire: the rights table of user profiles, deletions, memberships, inherited access and
// access rules, each refused with "not authorised" and nothing changed, or stored. And what
// becomes of the session of a user disabled or deleted while logged on.
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace testserver;
using qvlink::IPC_RQ_PACKET;
using qvtest::field;
using qvtest::i32;

namespace {

constexpr std::uint8_t kInsertUser = 80, kDeleteUser = 81, kInsertGroup = 85, kChangePassword = 114,
                       kUserGroups = 121, kAssign = 145, kUnassign = 146, kUpdateField = 138,
                       kDeleteField = 139, kFieldValue = 140, kUpdatePageGroup = 134,
                       kUpdateUserGroup = 135, kDeletePageGroup = 136, kDeleteUserGroup = 137,
                       kUpdateUserCommands = 175, kUpdateUserProfileCommands = 172,
                       kUserTemplateList = 158, kDeleteProfile = 89, kSaveLogonDefaults = 117,
                       kUserProfile = 79;

// The 204 bytes of a 'P' request, laid out as the user profile record.
struct ProfileRequest {
    bool insert = false;
    bool passwordChanged = false;
    std::string id, name, password, phone, comments, department;
    int authority = 3;
    std::int32_t expires = 1, changedTime = 0, enabled = 1, mustChange = 0, allAccess = 0,
                 marker = 0, start = 0, end = 0;

    std::string bytes() const
    {
        return i32(insert ? 1 : 0) + i32(passwordChanged ? 1 : 0) + field(id, 9) + field(name, 51) +
               field(password, 9) + field(phone, 16) + field(comments, 56) +
               field(std::to_string(authority), 2) + field(department, 21) + i32(expires) +
               i32(changedTime) + i32(enabled) + i32(mustChange) + i32(allAccess) + i32(marker) +
               i32(start) + i32(end);
    }
};

// A new user's request.
ProfileRequest newUser(const char* id, const char* name, const char* password,
                       const char* department, int authority = 3)
{
    ProfileRequest p;
    p.insert = true;
    p.id = id;
    p.name = name;
    p.password = password;
    p.department = department;
    p.authority = authority;
    return p;
}

class AdministrationRights : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    std::unique_ptr<WireConnection> logon(const std::string& user, const std::string& password)
    {
        auto c = std::make_unique<WireConnection>(server, Port::Logon);
        clientIds[user] = c->logOn(user, password);
        return c;
    }
    // The request an update dialog sends back for a stored user, unchanged.
    ProfileRequest stored(const std::string& id)
    {
        ProfileRequest p;
        server.inspect([&](ServerState& s) {
            const User* u = s.catalogue.findUser(id);
            ASSERT_NE(u, nullptr) << id;
            p.id = u->id;
            p.name = u->name;
            p.phone = u->phone;
            p.comments = u->comments;
            p.department = u->department;
            p.authority = u->authority;
            p.expires = u->passwordExpires;
            p.enabled = u->disabled ? 0 : 1;
            p.mustChange = u->mustChange ? 1 : 0;
            p.allAccess = u->allAccess;
            p.changedTime = u->passwordChangedTime;
            p.marker = u->expDateMarker;
            p.start = u->startDate;
            p.end = u->endDate;
        });
        return p;
    }
    // Everything the server keeps of users, memberships and access rules, as text.
    std::string administrationData()
    {
        std::ostringstream out;
        server.inspect([&](ServerState& s) {
            for (const User& u : s.catalogue.users)
                out << u.id << '|' << u.name << '|' << u.password << '|' << u.authority << '|'
                    << u.department << '|' << u.disabled << u.mustChange << u.allAccess << '|'
                    << u.phone << '|' << u.comments << '|' << u.startDate << '|'
                    << u.passwordChangedTime << '|' << u.expDateMarker << '\n';
            for (const ReportGroup& g : s.catalogue.reportGroups) {
                out << g.name << ':';
                for (const auto& id : g.users)
                    out << id << ',';
                out << '\n';
            }
            for (const Supervision& v : s.catalogue.security.supervisions) {
                out << v.supervisor << '>';
                for (const auto& id : v.users)
                    out << id << ',';
                out << '\n';
            }
            for (const SecurityFieldValue& v : s.catalogue.security.fieldValues)
                out << v.owner << '=' << v.field << '=' << v.value << '\n';
            for (const SecurityField& f : s.catalogue.security.fields)
                out << f.name << '~' << f.description << '\n';
            for (const TemplateAssignment& a : s.catalogue.templateAssignments) {
                out << a.user << '/' << a.profile << ':';
                for (const auto& t : a.templates)
                    out << t << ',';
                out << '\n';
            }
        });
        return out.str();
    }

    qvtest::TempRegistry registry;
    TestServer server{loadCatalogue(QV_DEMO_CATALOGUE)};
    std::map<std::string, std::uint32_t> clientIds;
};

// One request of a table of cases, named for the trace.
struct WireCase {
    const char* what;
    std::uint8_t opcode;
    std::string payload;
};

std::string pair(const std::string& a, const std::string& b)
{
    return field(a, 9) + field(b, 9);
}

// A user's export template list for a report profile, as request 158 carries it.
std::string templateList(const std::string& user, const std::string& profile,
                         const std::vector<std::string>& names)
{
    std::string out =
        qvtest::le16(static_cast<std::uint16_t>(names.size())) + field(user, 9) + field(profile, 8);
    for (const auto& n : names)
        out += field(n, 31);
    return out + std::string(31019 - out.size(), '\0');
}

// An access group as its update request carries it: name, description, members.
std::string accessGroup(const std::string& name, const std::vector<std::string>& members)
{
    std::string out = name + '\0' + "Again" + '\0' + i32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members)
        out += m + '\0';
    return out;
}

// A command security block for a user (and a report profile), every command allowed.
std::string commandSecurity(const std::string& user, const std::string& profile)
{
    std::string out = field(user, 9) + field(profile, 8);
    for (int i = 0; i < 2 * 37; ++i)
        out += i32(1);
    return out;
}

std::string fieldValue(const std::string& owner)
{
    return owner + std::string(1, '\0') + "EMPLOYEE" + std::string(1, '\0') + "1000" +
           std::string(1, '\0') + "0001" + std::string(1, '\0');
}

} // namespace

TEST_F(AdministrationRights, ADepartmentAdministratorIsRefusedWhatTheRightsTableDenies)
{
    const auto deptadm = logon("DEPTADM", "DEPT1");
    ProfileRequest adminPassword = stored("ADMIN");
    adminPassword.passwordChanged = true;
    adminPassword.password = "TAKEN1";
    ProfileRequest raised = stored("DEPTADM");
    raised.authority = 1;
    const ProfileRequest headOffice = newUser("BOSS", "Made up", "BOSS1", "HEAD OFFICE", 1);
    const ProfileRequest otherDepartmentUser = newUser("BOSS", "Made up", "BOSS1", "HEAD OFFICE");
    ProfileRequest ignoresPageSecurity = newUser("PEEK", "", "PEEK1", "ACCOUNTS");
    ignoresPageSecurity.allAccess = 1;
    ProfileRequest sales = stored("SALES");
    sales.comments = "renamed by ACCOUNTS";
    sales.mustChange = 1;
    ProfileRequest adminName = stored("ADMIN");
    adminName.name = "Someone else";
    ProfileRequest clerkLevel = stored("CLERK");
    clerkLevel.authority = 2;
    ProfileRequest clerkEnabled = stored("CLERK");
    clerkEnabled.enabled = 0;
    ProfileRequest ownDates = stored("DEPTADM");
    ownDates.start = 45000;
    ownDates.end = 47000;
    ProfileRequest clerkMarked = stored("CLERK");
    clerkMarked.marker = 229245369;

    const std::string before = administrationData();
    const WireCase cases[] = {
        {"ADMIN's password", kInsertUser, adminPassword.bytes()},
        {"ADMIN's name", kInsertUser, adminName.bytes()},
        {"itself raised to level 1", kInsertUser, raised.bytes()},
        {"itself time-limited", kInsertUser, ownDates.bytes()},
        {"a level-1 user in HEAD OFFICE", kInsertUser, headOffice.bytes()},
        {"a user in HEAD OFFICE", kInsertUser, otherDepartmentUser.bytes()},
        {"a user who ignores page security", kInsertUser, ignoresPageSecurity.bytes()},
        {"SALES of another department", kInsertUser, sales.bytes()},
        {"CLERK raised to level 2", kInsertUser, clerkLevel.bytes()},
        {"CLERK disabled", kInsertUser, clerkEnabled.bytes()},
        {"CLERK's dates made to count", kInsertUser, clerkMarked.bytes()},
        {"SALES's export templates", kUserTemplateList, templateList("SALES", "INVOICE", {})},
        {"ADMIN's export templates", kUserTemplateList,
         templateList("ADMIN", "INVOICE", {"Invoice amounts"})},
        {"a security field's description", kUpdateField,
         std::string("REGION") + '\0' + "Anything" + '\0'},
        {"a new security field", kUpdateField, std::string("BRANCH") + '\0' + "" + '\0'},
        {"a security field another department's values use", kDeleteField, field("REGION", 31)},
        {"ADMIN deleted", kDeleteUser, field("ADMIN", 9)},
        {"SALES deleted", kDeleteUser, field("SALES", 9)},
        {"itself deleted", kDeleteUser, field("DEPTADM", 9)},
        {"itself inheriting ADMIN", kAssign, pair("DEPTADM", "ADMIN")},
        {"itself inheriting PAYVIEW", kAssign, pair("DEPTADM", "PAYVIEW")},
        {"CLERK inheriting ADMIN", kAssign, pair("CLERK", "ADMIN")},
        {"its own inheritance of CLERK ended", kUnassign, pair("DEPTADM", "CLERK")},
        {"its own report groups", kUserGroups,
         std::string("DEPTADM") + '\0' + i32(1) + "SALES" + '\0'},
        {"ADMIN's security field values", kFieldValue, fieldValue("ADMIN")},
        {"a new report group", kInsertGroup, field("NEWGRP", 9) + field("", 8)},
        {"ADMIN's password by the password request", kChangePassword,
         field("ADMIN", 9) + field("", 9) + field("TAKEN1", 9) + i32(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(deptadm->send(c.opcode, c.payload), status::NotAuthorised);
        // The refusal is the reply header alone: mark, opcode, status 47.
        EXPECT_BYTES_EQ(std::string("\x02", 1) + char(c.opcode) + std::string("\x2f\x00", 2),
                        std::string(deptadm->reply.Data()));
    }
    EXPECT_EQ(administrationData(), before);
    // ADMIN's password is still its own.
    EXPECT_EQ(WireConnection(server, Port::Logon).send(logonRequest("ADMIN", "ADMIN1")), 0);
}

TEST_F(AdministrationRights, ADepartmentAdministratorManagesTheUsersOfItsDepartment)
{
    const auto deptadm = logon("DEPTADM", "DEPT1");
    // A password's age is the server's to tell: a time sent ahead, which would put off
    // an expiry, is not taken.
    ProfileRequest added = newUser("TEMP", "Tess Temporary", "TEMP1", "ACCOUNTS");
    added.changedTime = 2000000000;
    EXPECT_EQ(deptadm->send(kInsertUser, added.bytes()), 0);
    server.inspect([](ServerState& s) {
        ASSERT_NE(s.catalogue.findUser("TEMP"), nullptr);
        EXPECT_NE(s.catalogue.findUser("TEMP")->passwordChangedTime, 2000000000);
    });
    ProfileRequest clerk = stored("CLERK");
    clerk.name = "Carol Clerk-Smith";
    clerk.phone = "555-0199";
    clerk.mustChange = 1;
    clerk.changedTime = 2000000000;
    EXPECT_EQ(deptadm->send(kInsertUser, clerk.bytes()), 0);
    ProfileRequest own = stored("DEPTADM");
    own.comments = "Accounts lead";
    EXPECT_EQ(deptadm->send(kInsertUser, own.bytes()), 0);
    EXPECT_EQ(deptadm->send(kAssign, pair("CLERK", "TEMP")), 0);
    EXPECT_EQ(deptadm->send(kUnassign, pair("CLERK", "TEMP")), 0);
    EXPECT_EQ(deptadm->send(kFieldValue, fieldValue("CLERK")), 0);
    EXPECT_EQ(
        deptadm->send(kUserTemplateList, templateList("CLERK", "INVOICE", {"Customers by region"})),
        0);
    EXPECT_EQ(deptadm->send(kDeleteUser, field("TEMP", 9)), 0);
    server.inspect([](ServerState& s) {
        EXPECT_EQ(s.catalogue.findUser("TEMP"), nullptr);
        const User* c = s.catalogue.findUser("CLERK");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, "Carol Clerk-Smith");
        EXPECT_TRUE(c->mustChange);
        EXPECT_EQ(c->password, "CLERK1");
        EXPECT_EQ(c->passwordChangedTime, 0);
        EXPECT_EQ(s.catalogue.findUser("DEPTADM")->comments, "Accounts lead");
    });
}

// A user changes name, phone and comment of its own profile, and nothing else of anyone's.
TEST_F(AdministrationRights, AUserStoresItsOwnNamePhoneAndCommentOnly)
{
    const auto clerk = logon("CLERK", "CLERK1");
    ProfileRequest own = stored("CLERK");
    own.name = "Carol C. Clerk";
    own.phone = "555-0102";
    own.comments = "Receivables and payables";
    // Its password's age, which would put off its expiry, is the server's: not taken.
    own.changedTime = 2000000000;
    EXPECT_EQ(clerk->send(kInsertUser, own.bytes()), 0);
    server.inspect([](ServerState& s) {
        const User* c = s.catalogue.findUser("CLERK");
        EXPECT_EQ(c->passwordChangedTime, 0);
        EXPECT_EQ(c->name, "Carol C. Clerk");
        EXPECT_EQ(c->phone, "555-0102");
        EXPECT_EQ(c->comments, "Receivables and payables");
    });

    ProfileRequest level = stored("CLERK"), everything = stored("CLERK"),
                   password = stored("CLERK"), never = stored("CLERK"), sales = stored("SALES"),
                   added = newUser("MINE", "", "MINE1", "ACCOUNTS"), marked = stored("CLERK");
    level.authority = 1;
    everything.allAccess = 1;
    password.passwordChanged = true;
    password.password = "NOOLD1";
    never.expires = never.expires == 0 ? 1 : 0;
    sales.name = "Changed";
    // Whether its dates count: putting them off would put off expiry.
    marked.marker = 229245369;
    const std::string before = administrationData();
    for (const ProfileRequest* p :
         {&level, &everything, &password, &never, &sales, &added, &marked}) {
        SCOPED_TRACE(p->id);
        EXPECT_EQ(clerk->send(kInsertUser, p->bytes()), status::NotAuthorised);
    }
    EXPECT_EQ(administrationData(), before);
}

// A user disabled while logged on has its next request refused as disabled, and the logon
// is over; a deleted user's next request is refused as not logged on, its open report too.
TEST_F(AdministrationRights, ASessionEndsWithItsUsersDisablingOrDeletion)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    const auto clerk = logon("CLERK", "CLERK1");
    const std::string changePassword =
        field("CLERK", 9) + field("CLERK1", 9) + field("FRESH1", 9) + i32(0);
    ProfileRequest disabled = stored("CLERK");
    disabled.enabled = 0;
    ASSERT_EQ(admin->send(kInsertUser, disabled.bytes()), 0);
    EXPECT_EQ(clerk->send(kChangePassword, changePassword), status::UserDisabled);
    ProfileRequest enabled = stored("CLERK");
    enabled.enabled = 1;
    ASSERT_EQ(admin->send(kInsertUser, enabled.bytes()), 0);
    // Enabled again, it must log on again.
    EXPECT_EQ(clerk->send(kChangePassword, changePassword), status::NotLoggedOn);
    server.inspect(
        [](ServerState& s) { EXPECT_EQ(s.catalogue.findUser("CLERK")->password, "CLERK1"); });

    const auto again = logon("CLERK", "CLERK1");
    WireConnection report(server, Port::Report);
    ASSERT_EQ(report.send(openReportRequest("INVOICE", 1, clientIds["CLERK"])), 0);
    const std::int16_t handle = report.reply.Reader().i16(4);
    IPC_RQ_PACKET page(4);
    page.Fields().i16(1, handle);
    page.Fields().u16(3, 64000);
    page.Fields().u32(5, 1);
    ASSERT_EQ(report.send(page), 0);

    ASSERT_EQ(admin->send(kDeleteUser, field("CLERK", 9)), 0);
    EXPECT_EQ(report.send(page), status::NotLoggedOn);
    EXPECT_EQ(again->send(kChangePassword, changePassword), status::NotLoggedOn);
    // What the refused report held is gone: a page is no longer served on it.
    EXPECT_NE(report.send(page), 0);
    server.inspect([&](ServerState& s) { EXPECT_EQ(s.userOf(clientIds["CLERK"]), nullptr); });
}

// A logon belongs to the user record it was made by: a user deleted and made anew under its
// id (as an administrator, with a new password), or disabled and enabled again, between two
// requests of its old logon finds both of that logon's connections ended, and nothing the
// old logon held serves the new record.
TEST_F(AdministrationRights, ALogonEndsWithItsUserRecordWhateverComesAfter)
{
    const std::string readAdmin = field("ADMIN", 9);
    const std::string setClerksPassword =
        field("CLERK", 9) + field("", 9) + field("TAKEN1", 9) + i32(0);
    IPC_RQ_PACKET page(4);
    page.Fields().u16(3, 64000);
    page.Fields().u32(5, 1);
    struct Case {
        const char* what;
        std::function<void(WireConnection& admin)> between;
        // Its report connection's next request, then its logon connection's two.
        std::uint16_t report, logon, logonAgain;
    };
    const Case cases[] = {
        {"deleted and made anew as a system administrator",
         [&](WireConnection& admin) {
             ASSERT_EQ(admin.send(kDeleteUser, field("GHOST", 9)), 0);
             ASSERT_EQ(admin.send(kInsertUser, newUser("GHOST", "", "NEWPW1", "", 1).bytes()), 0);
         },
         status::NotLoggedOn, status::NotLoggedOn, status::NotLoggedOn},
        {"disabled and enabled again",
         [&](WireConnection& admin) {
             ProfileRequest p = stored("GHOST");
             p.enabled = 0;
             ASSERT_EQ(admin.send(kInsertUser, p.bytes()), 0);
             p.enabled = 1;
             ASSERT_EQ(admin.send(kInsertUser, p.bytes()), 0);
         },
         status::UserDisabled, status::UserDisabled, status::NotLoggedOn},
        // The user is gone, not disabled: its connections are told so.
        {"disabled, then deleted and made anew",
         [&](WireConnection& admin) {
             ProfileRequest p = stored("GHOST");
             p.enabled = 0;
             ASSERT_EQ(admin.send(kInsertUser, p.bytes()), 0);
             ASSERT_EQ(admin.send(kDeleteUser, field("GHOST", 9)), 0);
             ASSERT_EQ(admin.send(kInsertUser, newUser("GHOST", "", "NEWPW1", "", 1).bytes()), 0);
         },
         status::NotLoggedOn, status::NotLoggedOn, status::NotLoggedOn},
    };
    const auto admin = logon("ADMIN", "ADMIN1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(admin->send(kInsertUser, newUser("GHOST", "", "GHOST1", "SALES").bytes()), 0);
        ASSERT_EQ(admin->send(kUserGroups, std::string("GHOST") + '\0' + i32(1) + "SALES" + '\0'),
                  0);
        const auto ghost = logon("GHOST", "GHOST1");
        const std::uint32_t oldClientId = clientIds["GHOST"];
        const auto secondLogon = logon("GHOST", "GHOST1");
        WireConnection report(server, Port::Report);
        ASSERT_EQ(report.send(openReportRequest("INVOICE", 1, oldClientId)), 0);
        page.Fields().i16(1, report.reply.Reader().i16(4));
        ASSERT_EQ(report.send(page), 0);

        c.between(*admin);
        EXPECT_EQ(report.send(page), c.report);
        EXPECT_EQ(ghost->send(kUserProfile, readAdmin), c.logon);
        EXPECT_EQ(secondLogon->send(kUserProfile, readAdmin), c.logon);
        EXPECT_EQ(ghost->send(kChangePassword, setClerksPassword), c.logonAgain);
        WireConnection reopened(server, Port::Report);
        EXPECT_EQ(reopened.send(openReportRequest("OLDINV", 1, oldClientId)), status::NotLoggedOn);
        // CLERK's password is still its own.
        EXPECT_EQ(WireConnection(server, Port::Logon).send(logonRequest("CLERK", "CLERK1")), 0);
        ASSERT_EQ(admin->send(kDeleteUser, field("GHOST", 9)), 0);
    }
}

// A department administrator without a department administers nobody, not even the users
// without one: two empty departments are no shared department.
TEST_F(AdministrationRights, ADepartmentAdministratorWithoutADepartmentAdministersNobody)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    ASSERT_EQ(admin->send(kInsertUser, newUser("NODEPT", "", "NODEPT1", "", 2).bytes()), 0);
    ASSERT_EQ(admin->send(kInsertUser, newUser("LOOSE", "", "LOOSE1", "").bytes()), 0);
    const auto nodept = logon("NODEPT", "NODEPT1");
    ProfileRequest loose = stored("LOOSE");
    loose.name = "Renamed";
    const std::string before = administrationData();
    EXPECT_EQ(nodept->send(kChangePassword,
                           field("LOOSE", 9) + field("", 9) + field("TAKEN1", 9) + i32(0)),
              status::NotAuthorised);
    EXPECT_EQ(nodept->send(kInsertUser, loose.bytes()), status::NotAuthorised);
    EXPECT_EQ(nodept->send(kInsertUser, newUser("MORE", "", "MORE1", "").bytes()),
              status::NotAuthorised);
    EXPECT_EQ(nodept->send(kDeleteUser, field("LOOSE", 9)), status::NotAuthorised);
    EXPECT_EQ(administrationData(), before);
    EXPECT_EQ(WireConnection(server, Port::Logon).send(logonRequest("LOOSE", "LOOSE1")), 0);
}

// A deleted user takes its access with it: a new user created later under the same id
// inherits none of it.
TEST_F(AdministrationRights, ADeletedUsersAccessIsNotHandedToANewUserOfItsId)
{
    server.inspect([](ServerState& s) {
        SecurityCatalogue& sc = s.catalogue.security;
        sc.fieldValues.insert(sc.fieldValues.begin(), {"CLERK", "EMPLOYEE", "1001"});
        sc.indexes.push_back({"CLERK", "PAYROLL", 1, {{0, 5, "EMPLOYEE", 3, 0}}});
        sc.supervisions.push_back({"CLERK", {"SALES"}});
        CommandSecurity own;
        own.user = "CLERK";
        own.local.fill(1);
        sc.commandSecurity.push_back(own);
    });
    const auto admin = logon("ADMIN", "ADMIN1");
    ASSERT_EQ(admin->send(kDeleteUser, field("CLERK", 9)), 0);
    ASSERT_EQ(admin->send(kInsertUser, newUser("CLERK", "", "NEW1", "ACCOUNTS").bytes()), 0);
    server.inspect([](ServerState& s) {
        const SecurityCatalogue& sc = s.catalogue.security;
        for (const AccessGroup& g : sc.securityGroups)
            EXPECT_EQ(std::count(g.members.begin(), g.members.end(), "CLERK"), 0) << g.name;
        for (const SecurityFieldValue& v : sc.fieldValues)
            EXPECT_NE(v.owner, "CLERK") << v.field;
        for (const SecurityIndex& i : sc.indexes)
            EXPECT_NE(i.owner, "CLERK") << i.profile;
        for (const Supervision& v : sc.supervisions) {
            EXPECT_NE(v.supervisor, "CLERK");
            EXPECT_EQ(std::count(v.users.begin(), v.users.end(), "CLERK"), 0) << v.supervisor;
        }
        for (const CommandSecurity& c : sc.commandSecurity)
            EXPECT_NE(c.user, "CLERK");
        // What others hold stays.
        EXPECT_EQ(sc.securityGroups.at(0).members, std::vector<std::string>{"DEPTADM"});
        EXPECT_EQ(sc.fieldValues.size(), 2u);
        EXPECT_EQ(sc.indexes.size(), 1u);
        // The export templates it made stay, but are not the new user's to change.
        for (const Profile& p : s.catalogue.profiles)
            for (const ExportTemplateDef& t : p.exportTemplates)
                EXPECT_NE(t.owner, "CLERK") << t.name;
        EXPECT_NE(findProfile(s.catalogue, "INVOICE"), nullptr);
        EXPECT_EQ(findProfile(s.catalogue, "INVOICE")->exportTemplates.size(), 2u);
    });
}

// Inherited access names only what the server holds, for a system administrator too.
TEST_F(AdministrationRights, InheritedAccessNamesOnlyUsersAndGroupsTheServerHolds)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    const std::string before = administrationData();
    EXPECT_EQ(admin->send(kAssign, pair("SALES", "GHOST")), status::NotFound);
    EXPECT_EQ(admin->send(kAssign, pair("GHOST", "SALES")), status::NotFound);
    // A page access group is supervised, never a supervisor; a user access group the other
    // way round.
    EXPECT_EQ(admin->send(kAssign, pair("PAYVIEW", "SALES")), status::NotFound);
    EXPECT_EQ(admin->send(kAssign, pair("SALES", "LEADS")), status::NotFound);
    EXPECT_EQ(administrationData(), before);
    EXPECT_EQ(admin->send(kAssign, pair("LEADS", "PAYVIEW")), 0);
    EXPECT_EQ(admin->send(kAssign, pair("SALES", "CLERK")), 0);
}

// A deleted access group takes its access with it: a new group created later under the same
// name inherits none of it. What a user of the same name holds stays with the user.
TEST_F(AdministrationRights, ADeletedAccessGroupsAccessIsNotHandedToANewGroupOfItsName)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    ASSERT_EQ(admin->send(kAssign, pair("LEADS", "PAYVIEW")), 0);
    ASSERT_EQ(admin->send(kAssign, pair("LEADS", "CLERK")), 0);
    ASSERT_EQ(admin->send(kAssign, pair("SALES", "PAYVIEW")), 0);
    // A user access group that shares its name with a user (as data from before names were
    // kept apart may): the user's own supervision stays.
    ASSERT_EQ(admin->send(kInsertUser, newUser("TEAM", "", "TEAM1", "SALES").bytes()), 0);
    server.inspect([](ServerState& s) {
        s.catalogue.security.supervisorGroups.push_back({"TEAM", "Team", {"SALES"}});
    });
    ASSERT_EQ(admin->send(kAssign, pair("TEAM", "NEWUSER")), 0);

    for (const auto& [opcode, name] :
         {std::pair{kDeletePageGroup, "PAYVIEW"}, std::pair{kDeleteUserGroup, "LEADS"},
          std::pair{kDeleteUserGroup, "TEAM"}})
        ASSERT_EQ(admin->send(opcode, field(name, 9)), 0) << name;
    ASSERT_EQ(admin->send(kUpdatePageGroup, accessGroup("PAYVIEW", {})), 0);
    ASSERT_EQ(admin->send(kUpdateUserGroup, accessGroup("LEADS", {})), 0);
    server.inspect([](ServerState& s) {
        const SecurityCatalogue& sc = s.catalogue.security;
        for (const SecurityFieldValue& v : sc.fieldValues)
            EXPECT_NE(v.owner, "PAYVIEW") << v.field;
        for (const SecurityIndex& i : sc.indexes)
            EXPECT_NE(i.owner, "PAYVIEW") << i.profile;
        std::map<std::string, std::vector<std::string>> supervised;
        for (const Supervision& v : sc.supervisions)
            if (!v.users.empty()) supervised[v.supervisor] = v.users;
        const std::map<std::string, std::vector<std::string>> expected = {
            {"DEPTADM", {"CLERK", "SALES"}}, {"TEAM", {"NEWUSER"}}};
        EXPECT_EQ(supervised, expected);
        // What others hold stays.
        EXPECT_EQ(sc.fieldValues.size(), 1u);
    });
}

// Command security names only users and report profiles the server holds: a block stored
// for nobody would pass to whoever is created later under that id.
TEST_F(AdministrationRights, CommandSecurityNamesOnlyUsersAndProfilesTheServerHolds)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    const auto commands = [&] {
        std::size_t n = 0;
        server.inspect([&](ServerState& s) { n = s.catalogue.security.commandSecurity.size(); });
        return n;
    };
    const std::size_t before = commands();
    EXPECT_EQ(admin->send(kUpdateUserCommands, commandSecurity("GHOST", "")), status::NotFound);
    EXPECT_EQ(admin->send(kUpdateUserProfileCommands, commandSecurity("GHOST", "INVOICE")),
              status::NotFound);
    EXPECT_EQ(admin->send(kUpdateUserProfileCommands, commandSecurity("CLERK", "NOSUCH")),
              status::NotFound);
    EXPECT_EQ(commands(), before);
    EXPECT_EQ(admin->send(kUpdateUserCommands, commandSecurity("CLERK", "")), 0);
    EXPECT_EQ(admin->send(kUpdateUserProfileCommands, commandSecurity("CLERK", "INVOICE")), 0);
    EXPECT_EQ(commands(), before + 2);
}

// An access group's members are users the server holds, so that no later user of a name
// becomes a member it was never made.
TEST_F(AdministrationRights, AccessGroupMembersAreUsersTheServerHolds)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    const std::string before = administrationData();
    EXPECT_EQ(admin->send(kUpdatePageGroup, accessGroup("PAYVIEW", {"CLERK", "GHOST"})),
              status::NotFound);
    EXPECT_EQ(admin->send(kUpdateUserGroup, accessGroup("LEADS", {"GHOST"})), status::NotFound);
    EXPECT_EQ(admin->send(kUpdateUserGroup, accessGroup("FRESH", {"GHOST"})), status::NotFound);
    EXPECT_EQ(administrationData(), before);
    server.inspect([](ServerState& s) {
        EXPECT_EQ(s.catalogue.security.securityGroups.at(0).members,
                  (std::vector<std::string>{"CLERK", "DEPTADM"}));
        EXPECT_EQ(s.catalogue.security.supervisorGroups.size(), 1u);
    });
    EXPECT_EQ(admin->send(kUpdatePageGroup, accessGroup("PAYVIEW", {"CLERK", "SALES"})), 0);
}

// A deleted report profile takes its access rules with it: a new profile created later
// under its name starts with none of its security indexes or command security.
TEST_F(AdministrationRights, ADeletedReportProfilesAccessRulesGoWithIt)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    ASSERT_EQ(admin->send(kUpdateUserProfileCommands, commandSecurity("CLERK", "PAYROLL")), 0);
    ASSERT_EQ(admin->send(kUpdateUserProfileCommands, commandSecurity("CLERK", "INVOICE")), 0);
    ASSERT_EQ(admin->send(kDeleteProfile, field("PAYROLL", 8)), 0);
    server.inspect([](ServerState& s) {
        const SecurityCatalogue& sc = s.catalogue.security;
        EXPECT_TRUE(sc.indexes.empty());
        ASSERT_EQ(sc.commandSecurity.size(), 1u);
        EXPECT_EQ(sc.commandSecurity[0].profile, "INVOICE");
    });
}

// A user id and an access group name are kept apart: a new user named like a group (or a
// new group named like a user) would take on the other's access rules, memberships and
// supervisions.
TEST_F(AdministrationRights, ANewUserOrAccessGroupTakesNoNameTheOtherHolds)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    const std::string before = administrationData();
    std::size_t groups = 0;
    const auto groupCount = [&] {
        server.inspect([&](ServerState& s) {
            groups = s.catalogue.security.securityGroups.size() +
                     s.catalogue.security.supervisorGroups.size();
        });
        return groups;
    };
    const std::size_t groupsBefore = groupCount();
    const WireCase cases[] = {
        {"a user named like a page access group", kInsertUser,
         newUser("PAYVIEW", "", "PAYVIEW1", "SALES").bytes()},
        {"a user named like a user access group", kInsertUser,
         newUser("LEADS", "", "LEADS1", "SALES").bytes()},
        {"a page access group named like a user", kUpdatePageGroup, accessGroup("CLERK", {})},
        {"a user access group named like a user", kUpdateUserGroup, accessGroup("SALES", {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(admin->send(c.opcode, c.payload), status::AlreadyExists);
    }
    EXPECT_EQ(administrationData(), before);
    EXPECT_EQ(groupCount(), groupsBefore);
    // An existing group is stored as before.
    EXPECT_EQ(admin->send(kUpdateUserGroup, accessGroup("LEADS", {"DEPTADM"})), 0);
}

// A department administrator makes a password never expire only while the logon defaults
// allow never-expiring passwords; once a system administrator allows them, it may.
TEST_F(AdministrationRights, ADepartmentAdministratorMakesPasswordsNeverExpireOnlyWhereAllowed)
{
    const auto admin = logon("ADMIN", "ADMIN1");
    const auto deptadm = logon("DEPTADM", "DEPT1");
    ASSERT_EQ(deptadm->send(kInsertUser, newUser("TEMP", "", "TEMP1", "ACCOUNTS").bytes()), 0);
    ProfileRequest never = stored("TEMP");
    never.expires = 0;
    ProfileRequest added = newUser("FOREVER", "", "FOREVER1", "ACCOUNTS");
    added.expires = 0;
    const std::string before = administrationData();
    EXPECT_EQ(deptadm->send(kInsertUser, never.bytes()), status::NotAuthorised);
    EXPECT_EQ(deptadm->send(kInsertUser, added.bytes()), status::NotAuthorised);
    EXPECT_EQ(administrationData(), before);

    // Never-expiring passwords allowed: minimum length 4, 90 days, never expiring allowed.
    ASSERT_EQ(admin->send(kSaveLogonDefaults, i32(4) + i32(90) + i32(1) + std::string(12, '\0')),
              0);
    EXPECT_EQ(deptadm->send(kInsertUser, never.bytes()), 0);
    EXPECT_EQ(deptadm->send(kInsertUser, added.bytes()), 0);
    server.inspect([](ServerState& s) {
        EXPECT_EQ(s.catalogue.findUser("TEMP")->passwordExpires, 0);
        ASSERT_NE(s.catalogue.findUser("FOREVER"), nullptr);
        EXPECT_EQ(s.catalogue.findUser("FOREVER")->passwordExpires, 0);
    });
}
