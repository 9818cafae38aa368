// What each demo user may read and change when its requests come straight on the wire, as
// one table: the user, the request, the status it gets, and what ADMIN reads afterwards.
// A refused read is read by ADMIN as well, so that a refusal can never stand for something
// that is not there.
#include "testserver/CatalogueSections.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A namespace of its own: the test files are built together.
namespace rightstable {

using namespace testserver;
using qvlink::IPC_RQ_PACKET;
using qvtest::field;
using qvtest::i32;
using qvtest::zeros;

constexpr std::uint16_t kRefused = status::NotAuthorised;

const std::map<std::string, std::string> kPasswords = {
    {"ADMIN", "ADMIN1"}, {"DEPTADM", "DEPT1"}, {"CLERK", "CLERK1"}, {"SALES", "SALES1"}};

// A request: on the logon port its payload; on the report port the packet's fields from
// byte 1, sent on a connection with version 1 of `profile` open at page 1.
struct Sent {
    Port port;
    std::uint8_t opcode;
    std::string fields;
    const char* profile = "INVOICE";
};

Sent logonPort(std::uint8_t opcode, std::string payload)
{
    return {Port::Logon, opcode, std::move(payload)};
}

Sent reportPort(std::uint8_t opcode, std::string fields, const char* profile = "INVOICE")
{
    return {Port::Report, opcode, std::move(fields), profile};
}

// What is read afterwards, by ADMIN unless a user logs on afresh (`logonAs`).
struct After {
    Sent sent;
    std::uint16_t status = 0;
    // The reply's data behind its header, when it matters.
    std::optional<std::string> data;
    const char* user = "ADMIN";
    // Where the data holds a time the server gives (four bytes, seconds since 1970; zeros
    // in `data`): given anew while the row's request was answered, or kept as the table's
    // row before gave it.
    struct ServerTime {
        std::size_t at;
        bool anew;
    };
    std::optional<ServerTime> serverTime;
};

struct Row {
    const char* user;
    const char* what;
    Sent sent;
    std::uint16_t status;
    // Nothing: ADMIN sends the same request and is answered (the refused thing is there).
    std::optional<After> after;
};

// ---- requests, laid out field by field ----

std::string versions(const char* profile)
{
    return field(profile, 8) + i32(0) + i32(1) + i32(99);
}

std::string groupsOf(const char* user)
{
    return field("", 9) + i32(1) + i32(999) + field(user, 9);
}

std::string profilesFor(const char* user, const char* group)
{
    return field(user, 9) + field(group, 9) + field("", 8) + i32(1) + i32(999);
}

std::string exportTemplate(const char* profile, const char* name)
{
    return field(profile, 8) + field(name, 31);
}

std::string fieldValuesOf(const char* owner)
{
    return field(owner, 9) + field("", 31) + field("", 31) + i32(1) + i32(1000);
}

std::string securityIndexesOf(const char* owner)
{
    return field(owner, 9) + field("", 8) + i32(0) + i32(1) + i32(1000);
}

// A command security block of a user (no report profile): `local` and `remote` values.
std::string commandSecurity(const char* user, const std::string& values)
{
    return field(user, 9) + field("", 8) + values;
}

std::string templateList(const char* user)
{
    return field(user, 9) + i32(1) + i32(1000) + field("", 31);
}

std::string note(const std::string& text)
{
    return i32(static_cast<std::int32_t>(text.size())) + text;
}

std::string passwordOf(const char* user, const char* password)
{
    return field(user, 9) + field("", 9) + field(password, 9) + i32(0);
}

// A user's own password change: the old password and the new.
std::string ownPassword(const char* user, const char* old, const char* password)
{
    return field(user, 9) + field(old, 9) + field(password, 9) + i32(0);
}

// The 196-byte user profile record, as a store sends it and a read gives it back.
struct UserRecord {
    const char* id;
    const char* name = "";
    const char* password = "";
    const char* phone = "";
    const char* comments = "";
    const char* level = "3";
    const char* department = "";
    std::int32_t expires = 0;
    std::int32_t changedTime = 0;
    std::int32_t enabled = 1;
    std::int32_t mustChange = 0;
    std::int32_t allAccess = 0;
    std::int32_t marker = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;

    std::string bytes() const
    {
        return field(id, 9) + field(name, 51) + field(password, 9) + field(phone, 16) +
               field(comments, 56) + field(level, 2) + field(department, 21) + i32(expires) +
               i32(changedTime) + i32(enabled) + i32(mustChange) + i32(allAccess) + i32(marker) +
               i32(start) + i32(end);
    }
};

// Request 'P': add (insert 1) or update a profile; `newPassword` is the record's
// password-changed flag.
std::string storeProfile(bool insert, bool newPassword, const UserRecord& record)
{
    return i32(insert ? 1 : 0) + i32(newPassword ? 1 : 0) + record.bytes();
}

constexpr std::uint8_t kGroups = 70, kVersions = 72, kIndexDefinitions = 77, kUserProfile = 79,
                       kStoreUser = 80, kDeleteUser = 81, kImportProfiles = 92,
                       kChangePassword = 114, kImportFiles = 115, kFieldValues = 143,
                       kSecurityIndexes = 148, kReportDefinition = 152, kLogonTemplate = 155,
                       kCustomOfUser = 163, kUserCommands = 171, kUpdateUserCommands = 175,
                       kProfilesForUser = 179, kLogon = 202;
constexpr std::uint8_t kGetPage = 4, kGetNote = 103, kSaveNote = 104, kDeleteNote = 105,
                       kTemplateList = 154, kTemplate = 155, kDeleteTemplate = 156;
constexpr std::size_t kDeleteNotesRight = 4;
constexpr std::size_t kCommandValues = 37;

// Every command allowed to a local and a remote client but the one at `denied`.
std::string everyCommandBut(std::size_t denied)
{
    std::string values;
    for (int side = 0; side < 2; ++side)
        for (std::size_t i = 0; i < kCommandValues; ++i)
            values += i32(i == denied ? 0 : 1);
    return values;
}

// ADMIN's read afterwards.
After adminReads(Sent sent, std::uint16_t status = 0, std::optional<std::string> data = {})
{
    return {std::move(sent), status, std::move(data), "ADMIN", std::nullopt};
}

// ADMIN's read of the user's profile: `record` with the password-changed time the server
// gives, anew by the row or as it was.
After adminReadsProfile(const UserRecord& record, bool timeGivenAnew)
{
    After after = adminReads(logonPort(kUserProfile, field(record.id, 9)), 0, record.bytes());
    after.serverTime = After::ServerTime{168, timeGivenAnew};
    return after;
}

// A logon that changes the password as it logs on.
Sent logonChanging(const char* user, const char* password, const char* newPassword)
{
    return logonPort(kLogon, field(user, 9) + field(password, 9) + i32(1).substr(0, 1) +
                                 field(newPassword, 9) + i32(1));
}

After adminReadsNote(const std::string& text)
{
    return adminReads(reportPort(kGetNote, ""), 0, note(text));
}

class RightsTable : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    WireConnection& logonOf(const std::string& user)
    {
        auto& c = logons[user];
        if (!c) {
            c = std::make_unique<WireConnection>(server, Port::Logon);
            clientIds[user] = c->logOn(user, kPasswords.at(user));
        }
        return *c;
    }

    // The user's report connection with version 1 of the profile open, standing on page 1.
    WireConnection& reportOf(const std::string& user, const std::string& profile)
    {
        auto& c = reports[{user, profile}];
        if (!c) {
            logonOf(user);
            c = std::make_unique<WireConnection>(server, Port::Report);
            EXPECT_EQ(c->send(openReportRequest(profile, 1, clientIds[user])), 0) << user;
            IPC_RQ_PACKET page(kGetPage);
            page.Fields().i16(1, c->reply.Reader().i16(4));
            page.Fields().u16(3, 64000);
            page.Fields().u32(5, 1);
            EXPECT_EQ(c->send(page), 0) << user;
        }
        return *c;
    }

    // The status, and the reply's data on the connection it came on. A logon comes on a
    // connection of its own.
    std::pair<int, std::string> send(const std::string& user, const Sent& s)
    {
        if (s.port == Port::Logon && s.opcode == kLogon) {
            WireConnection fresh(server, Port::Logon);
            return {fresh.send(s.opcode, s.fields), std::string(fresh.reply.Data())};
        }
        if (s.port == Port::Logon) {
            WireConnection& c = logonOf(user);
            return {c.send(s.opcode, s.fields), std::string(c.reply.Data())};
        }
        WireConnection& c = reportOf(user, s.profile);
        IPC_RQ_PACKET packet(s.opcode);
        packet.Fields().bytes(1, s.fields);
        return {c.send(packet), std::string(c.reply.Data())};
    }

    void check(const Row& row)
    {
        SCOPED_TRACE(std::string(row.user) + ": " + row.what);
        const auto sentAt = static_cast<std::int32_t>(std::time(nullptr));
        const auto [status, data] = send(row.user, row.sent);
        const auto answeredBy = static_cast<std::int32_t>(std::time(nullptr));
        EXPECT_EQ(status, row.status);
        // A refusal is the reply header alone: mark, opcode, status.
        if (row.status != 0) {
            EXPECT_BYTES_EQ(
                std::string("\x02", 1) + char(row.sent.opcode) + qvtest::le16(row.status), data);
        }
        const After after = row.after.value_or(adminReads(row.sent));
        if (after.sent.opcode == kLogon) {
            WireConnection fresh(server, Port::Logon);
            EXPECT_EQ(fresh.send(after.sent.opcode, after.sent.fields), after.status)
                << "logging on afterwards";
            return;
        }
        const auto [afterStatus, afterData] = send(after.user, after.sent);
        EXPECT_EQ(afterStatus, after.status) << after.user << " afterwards";
        std::string read = afterData.substr(std::min<std::size_t>(4, afterData.size()));
        if (const auto time = after.serverTime; time && read.size() >= time->at + 4) {
            const auto given = static_cast<std::int32_t>(qvlink::WireReader(read).u32(time->at));
            if (time->anew) {
                // Never given twice, a time may run ahead of the clock by the times given
                // within one second; this table gives a handful.
                EXPECT_GE(given, sentAt);
                EXPECT_LE(given, answeredBy + 10);
                EXPECT_GT(given, lastGivenTime) << "a time given earlier in the table";
                lastGivenTime = given;
            } else {
                EXPECT_EQ(given, lastGivenTime) << "the time given before";
            }
            read.replace(time->at, 4, zeros(4));
        }
        if (after.data) {
            EXPECT_BYTES_EQ(*after.data, read);
        }
    }

    void checkEveryRow();

    qvtest::TempRegistry registry;
    TestServer server{loadCatalogue(QV_DEMO_CATALOGUE)};
    std::map<std::string, std::unique_ptr<WireConnection>> logons;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<WireConnection>> reports;
    std::map<std::string, std::uint32_t> clientIds;
    std::int32_t lastGivenTime = 0;
};

After logsOn(const char* user, const char* password, std::uint16_t status)
{
    return {logonPort(kLogon, field(user, 9) + field(password, 9) + zeros(1) + field("", 9) +
                                  qvtest::le32(1)),
            status, std::nullopt, nullptr, std::nullopt};
}

void RightsTable::checkEveryRow()
{
    // CLERK holds every user right but "delete page notes"; ADMIN's note is on the page.
    ASSERT_EQ(send("ADMIN", reportPort(kSaveNote, note("hello"))).first, 0);
    ASSERT_EQ(send("ADMIN", logonPort(kUpdateUserCommands,
                                      commandSecurity("CLERK", everyCommandBut(kDeleteNotesRight))))
                  .first,
              0);
    const After customersByRegionStays =
        adminReads(logonPort(kLogonTemplate, exportTemplate("INVOICE", "Customers by region")));
    // A new user sending a password-changed time of its own.
    const Sent addNewOne = logonPort(kStoreUser, storeProfile(true, true,
                                                              {.id = "NEWONE",
                                                               .password = "NEWPW1",
                                                               .department = "SALES",
                                                               .changedTime = 0x7fff0000}));
    const After newOneGivenATime = adminReadsProfile({.id = "NEWONE", .department = "SALES"}, true);
    const Row rows[] = {
        // Page notes: an empty save is a delete.
        {"CLERK", "deletes ADMIN's note", reportPort(kDeleteNote, ""), kRefused,
         adminReadsNote("hello")},
        {"CLERK", "saves an empty note over ADMIN's", reportPort(kSaveNote, note("")), kRefused,
         adminReadsNote("hello")},
        {"CLERK", "saves a note", reportPort(kSaveNote, note("Paid.")), 0, adminReadsNote("Paid.")},
        // Versions and definitions of the profiles a user's report groups give it.
        {"SALES", "PAYROLL's versions", logonPort(kVersions, versions("PAYROLL")), kRefused, {}},
        {"SALES", "OLDINV's versions", logonPort(kVersions, versions("OLDINV")), kRefused, {}},
        {"SALES", "INVOICE's versions", logonPort(kVersions, versions("INVOICE")), 0, {}},
        {"SALES",
         "PAYROLL's report definition",
         logonPort(kReportDefinition, field("PAYROLL", 8)),
         kRefused,
         {}},
        {"SALES",
         "PAYROLL's index definitions",
         logonPort(kIndexDefinitions, field("PAYROLL", 8)),
         kRefused,
         {}},
        {"SALES",
         "INVOICE's index definitions",
         logonPort(kIndexDefinitions, field("INVOICE", 8)),
         0,
         {}},
        {"SALES",
         "a template of INVOICE, which it may open",
         logonPort(kLogonTemplate, exportTemplate("INVOICE", "Invoice amounts")),
         0,
         {}},
        {"SALES",
         "the same template on the report port",
         reportPort(kTemplate, field("Invoice amounts", 31)),
         0,
         {}},
        // What a user owns: its custom index, groups, profiles by group and template lists.
        {"SALES",
         "CLERK's custom index",
         logonPort(kCustomOfUser, field("CLERK", 64)),
         kRefused,
         {}},
        {"CLERK", "its own custom index", logonPort(kCustomOfUser, field("CLERK", 64)), 0, {}},
        {"SALES", "CLERK's report groups", logonPort(kGroups, groupsOf("CLERK")), kRefused, {}},
        {"SALES", "its own report groups", logonPort(kGroups, groupsOf("SALES")), 0, {}},
        {"SALES", "every report group's name", logonPort(kGroups, groupsOf("")), 0, {}},
        {"SALES",
         "FINANCE's profiles for CLERK",
         logonPort(kProfilesForUser, profilesFor("CLERK", "FINANCE")),
         kRefused,
         {}},
        {"DEPTADM",
         "FINANCE's profiles for CLERK, whom it administers",
         logonPort(kProfilesForUser, profilesFor("CLERK", "FINANCE")),
         0,
         {}},
        {"SALES",
         "CLERK's template list",
         reportPort(kTemplateList, templateList("CLERK")),
         kRefused,
         {}},
        {"SALES", "its own template list", reportPort(kTemplateList, templateList("SALES")), 0, {}},
        {"SALES", "every template's name", reportPort(kTemplateList, templateList("")), 0, {}},
        // Import profiles and files are administered.
        {"SALES",
         "the import profiles",
         logonPort(kImportProfiles, field("", 9) + i32(1) + i32(999)),
         kRefused,
         {}},
        {"SALES", "the import file names", logonPort(kImportFiles, field("*", 255)), kRefused, {}},
        {"DEPTADM",
         "the import profiles",
         logonPort(kImportProfiles, field("", 9) + i32(1) + i32(999)),
         0,
         {}},
        // An administrator reads every user's profile (the profile dialogs load any for it);
        // a department administrator reads the access rules only of the users it
        // administers, and command security not at all.
        {"DEPTADM", "ADMIN's profile", logonPort(kUserProfile, field("ADMIN", 9)), 0, {}},
        {"DEPTADM", "SALES's profile", logonPort(kUserProfile, field("SALES", 9)), 0, {}},
        {"CLERK", "ADMIN's profile", logonPort(kUserProfile, field("ADMIN", 9)), kRefused, {}},
        {"CLERK", "its own profile", logonPort(kUserProfile, field("CLERK", 9)), 0, {}},
        {"DEPTADM",
         "SALES's security field values",
         logonPort(kFieldValues, fieldValuesOf("SALES")),
         kRefused,
         {}},
        {"DEPTADM",
         "CLERK's security field values",
         logonPort(kFieldValues, fieldValuesOf("CLERK")),
         0,
         {}},
        {"DEPTADM",
         "PAYVIEW's security indexes",
         logonPort(kSecurityIndexes, securityIndexesOf("PAYVIEW")),
         kRefused,
         {}},
        {"DEPTADM",
         "ADMIN's command security",
         logonPort(kUserCommands, commandSecurity("ADMIN", zeros(148))),
         kRefused,
         {}},
        {"DEPTADM",
         "CLERK's command security",
         logonPort(kUserCommands, commandSecurity("CLERK", zeros(148))),
         kRefused,
         {}},
        {"DEPTADM", "deletes SALES's export template",
         reportPort(kDeleteTemplate, field("Customers by region", 31)), kRefused,
         customersByRegionStays},
        {"CLERK", "deletes SALES's export template",
         reportPort(kDeleteTemplate, field("Customers by region", 31)), kRefused,
         customersByRegionStays},
        {"DEPTADM", "deletes SALES", logonPort(kDeleteUser, field("SALES", 9)), kRefused,
         adminReads(logonPort(kUserProfile, field("SALES", 9)))},
        {"SALES", "sets CLERK's password",
         logonPort(kChangePassword, passwordOf("CLERK", "TAKEN1")), kRefused,
         logsOn("CLERK", "TAKEN1", status::InvalidUser)},
        {"DEPTADM", "sets ADMIN's password",
         logonPort(kChangePassword, passwordOf("ADMIN", "TAKEN1")), kRefused,
         logsOn("ADMIN", "ADMIN1", 0)},
        {"DEPTADM", "deletes CLERK's export template, CLERK being of its department",
         reportPort(kDeleteTemplate, field("Invoice amounts", 31)), 0,
         adminReads(logonPort(kLogonTemplate, exportTemplate("INVOICE", "Invoice amounts")),
                    status::NotFound)},
        // The password-changed time is the server's: given whenever a password is set,
        // whatever the client sends in its place, and kept otherwise.
        {"ADMIN", "adds NEWONE, sending a password-changed time of its own", addNewOne, 0,
         newOneGivenATime},
        {"ADMIN", "stores NEWONE's phone, sending another time",
         logonPort(
             kStoreUser,
             storeProfile(
                 false, false,
                 {.id = "NEWONE", .phone = "555-0199", .department = "SALES", .changedTime = 5})),
         0, adminReadsProfile({.id = "NEWONE", .phone = "555-0199", .department = "SALES"}, false)},
        {"ADMIN", "stores NEWONE with a new password",
         logonPort(kStoreUser, storeProfile(false, true,
                                            {.id = "NEWONE",
                                             .password = "NEWPW2",
                                             .phone = "555-0199",
                                             .department = "SALES",
                                             .changedTime = 5})),
         0, adminReadsProfile({.id = "NEWONE", .phone = "555-0199", .department = "SALES"}, true)},
        {"ADMIN", "deletes NEWONE", logonPort(kDeleteUser, field("NEWONE", 9)), 0,
         adminReads(logonPort(kUserProfile, field("NEWONE", 9)), status::NotFound)},
        {"ADMIN", "makes NEWONE anew within the second, sending the old one's time", addNewOne, 0,
         newOneGivenATime},
        {"ADMIN", "resets SALES's password",
         logonPort(kChangePassword, passwordOf("SALES", "RESET1")), 0,
         adminReadsProfile(
             {.id = "SALES", .name = "Sam Seller", .phone = "555-0140", .department = "SALES"},
             true)},
        {"NEWUSER", "changes its password as it logs on",
         logonChanging("NEWUSER", "START1", "FRESH1"), 0,
         adminReadsProfile({.id = "NEWUSER", .name = "Nina Newcomer", .department = "SALES"},
                           true)},
        {"CLERK", "changes its own password",
         logonPort(kChangePassword, ownPassword("CLERK", "CLERK1", "CLERK2")), 0,
         adminReadsProfile({.id = "CLERK",
                            .name = "Carol Clerk",
                            .phone = "555-0101",
                            .comments = "Accounts receivable",
                            .department = "ACCOUNTS"},
                           true)},
    };
    for (const Row& row : rows)
        check(row);
}

} // namespace rightstable

using rightstable::RightsTable;

TEST_F(RightsTable, EachDemoUserReadsAndChangesWhatItsRightsGiveAndNothingElse)
{
    checkEveryRow();
}
