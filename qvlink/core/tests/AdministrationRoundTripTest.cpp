// Administration requests through the stand-in server on loopback: what is stored reads
// back the same, every status the client tells apart is reached, and a user who is not
// an administrator is refused.
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testing/TempDir.h"
#include "testserver/TestServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include <memory>

using namespace qvlink;

namespace {

// Builds the server's starting state: an administrator, a user with authority 3, and two profiles
// without versions. The profile order matters, because the version test reaches PAYROLL as
// profiles[1].
testserver::Catalogue adminCatalogue()
{
    testserver::Catalogue c;
    testserver::User admin;
    admin.id = "ADMIN";
    admin.password = "admin1";
    admin.authority = 1;
    c.users.add(admin);
    testserver::User clerk;
    clerk.id = "CLERK";
    clerk.password = "clerk1";
    clerk.authority = 3;
    c.users.add(clerk);
    for (const char* name : {"INVOICE", "PAYROLL"}) {
        testserver::Profile p;
        p.name = name;
        c.profiles.push_back(p);
    }
    return c;
}

// Each test gets its own fixture object, and so its own server and catalogue: what one test stores
// or deletes is not seen by the next. A test may therefore count on the starting state of
// adminCatalogue().
class Administration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server must be running before the logon, which connects to the ports it reports.
        server.start();
        admin = logon("ADMIN", "admin1");
    }
    // Logs on by constructing the client; a refused logon would show as an exception. The caller
    // owns the client, and can hold several sessions at once beside the fixture's own.
    std::unique_ptr<CQuivClient> logon(const std::string& user, const std::string& password)
    {
        return std::make_unique<CQuivClient>(
            user, password,
            CQuivServer("TEST", "", "127.0.0.1", server.reportPort(), server.logonPort()), false,
            "", 1);
    }

    // Declared ahead of the client so that it is destroyed after it: members go in reverse order,
    // and the session closes while its server still exists.
    testserver::TestServer server{adminCatalogue()};
    std::unique_ptr<CQuivClient> admin;
};

// Gives a profile as a plain record that can be compared as a whole. The password is blanked
// because a profile read back carries none, so a stored and a read record could otherwise never be
// equal.
UserProfileRecord recordOf(const CQuivUserProfile& p)
{
    UserProfileRecord r;
    p.GetUserProfileDef(r);
    r.password.clear();
    return r;
}

TEST_F(Administration, UserProfilesAreAddedReadUpdatedAndDeleted)
{
    // Day numbers: 1 January 2025 to 31 December 2099, a span that holds today.
    CQuivUserProfile p("NEWUSER", "Nina New", "555-0199", "temp", "2", "SALES", 0, 30, 1, 0, 1,
                       CQuivUserProfile::ExpDateMarkerValue, 45658, 73050);
    p.Password("pw");
    // The second argument chooses between adding (1) and updating (0). Success is 0 here, while
    // the delete calls answer 1 when something was removed and 0 when nothing was.
    EXPECT_EQ(50, admin->InsertUserProfile(p, 1)); // password too short
    p.Password("pass1234");
    EXPECT_EQ(0, admin->InsertUserProfile(p, 1));
    EXPECT_EQ(45, admin->InsertUserProfile(p, 1)); // exists

    auto back = admin->RetrieveUserProfile("NEWUSER");
    ASSERT_TRUE(back);
    // The server gives the password-changed time; the rest comes back as sent.
    UserProfileRecord sent = recordOf(p), read = recordOf(*back);
    EXPECT_GT(read.passwordChangedTime, 0);
    // Copied only after it was checked to be set, so that one comparison of the records covers the
    // remaining fields.
    sent.passwordChangedTime = read.passwordChangedTime;
    EXPECT_EQ(sent, read);
    EXPECT_TRUE(back->Password().empty());

    // The new user logs on with the password stored.
    EXPECT_NO_THROW(logon("NEWUSER", "pass1234"));

    back->Phone("555-0200");
    back->Enabled(0);
    EXPECT_EQ(0, admin->InsertUserProfile(*back, 0)); // update, password unchanged
    auto again = admin->RetrieveUserProfile("NEWUSER");
    ASSERT_TRUE(again);
    EXPECT_EQ("555-0200", again->Phone());
    EXPECT_EQ(0, again->Enabled());

    EXPECT_EQ(1, admin->DeleteUserProfile("NEWUSER"));
    EXPECT_EQ(0, admin->DeleteUserProfile("NEWUSER"));
    EXPECT_EQ(nullptr, admin->RetrieveUserProfile("NEWUSER"));
    // p still holds a complete profile with a password long enough, so the status can only come
    // from the user having been deleted.
    EXPECT_EQ(46, admin->InsertUserProfile(p, 0)); // update of a user not there
}

TEST_F(Administration, ImageMappingsRoundTrip)
{
    CQuivImageMapping m("PAYROLL", "IMAGING", 2, "EMPNO", 7, "K", "EMPLOYEE", 1, 10, "D", "DATE", 5,
                        8, "", "", 0, 0, "", "", 0, 0, 3, 12, 1);
    EXPECT_EQ(nullptr, admin->RetrieveImageMapping("PAYROLL"));
    // One call both adds and replaces, and answers 1 either way. The lookup before it shows that
    // this first call adds.
    EXPECT_EQ(1, admin->InsertImageMapping(m));
    auto back = admin->RetrieveImageMapping("PAYROLL");
    ASSERT_TRUE(back);
    ImageMappingRecord a;
    ImageMappingRecord b;
    m.GetImageMappingDef(a);
    back->GetImageMappingDef(b);
    EXPECT_EQ(a, b);

    m.LastVer(13);
    EXPECT_EQ(1, admin->InsertImageMapping(m)); // replaces
    EXPECT_EQ(13, admin->RetrieveImageMapping("PAYROLL")->LastVer());
    EXPECT_EQ(1, admin->DeleteImageMapping("PAYROLL"));
    EXPECT_EQ(0, admin->DeleteImageMapping("PAYROLL"));
}

TEST_F(Administration, ImportProfilesRoundTripAndJoinTheList)
{
    CQuivImportProfile p("PAYIMP", "PAYROLL.TXT", "PAYROLL", "T", "N", 133, 20260101, 1200, 4096,
                         "Y", 8000);
    EXPECT_EQ(1, admin->InsertImportProfile(p));
    auto back = admin->RetrieveImportProfile("PAYIMP");
    ASSERT_TRUE(back);
    ImportProfileRecord a;
    ImportProfileRecord b;
    p.GetImportProfileDef(a);
    back->GetImportProfileDef(b);
    EXPECT_EQ(a, b);
    const auto names = admin->RetrieveImportProfiles("", 1, 1, 10);
    ASSERT_TRUE(names);
    // The catalogue starts without import profiles, so the list must hold exactly the one just
    // stored.
    EXPECT_EQ(std::vector<std::string>{"PAYIMP"}, *names);
    EXPECT_EQ(1, admin->DeleteImportProfile("PAYIMP"));
    EXPECT_EQ(nullptr, admin->RetrieveImportProfile("PAYIMP"));
    EXPECT_EQ(0, admin->DeleteImportProfile("PAYIMP"));
}

TEST_F(Administration, LogonDefaultsAreSavedAndReadBack)
{
    auto defaults = admin->RetrieveLogonDefaults();
    ASSERT_TRUE(defaults);
    // Only three fields are set; the others keep the record's initial values and are compared too
    // when the defaults are read back.
    LgnDefaultsRecord r;
    r.passwordMinLength = 6;
    r.passwordDuration = 90;
    r.logonAttempts = 3;
    EXPECT_EQ(1, admin->SaveLogonDefaults(CQuivLgnDefaults(r)));
    defaults = admin->RetrieveLogonDefaults();
    ASSERT_TRUE(defaults);
    LgnDefaultsRecord back;
    defaults->GetLgnDefaultsDef(back);
    EXPECT_EQ(r, back);
}

// A request that gave no list and one that gave an empty list both come out empty. The tests
// compare with lists that hold at least one name, so a failed request cannot pass as a good
// answer.
std::vector<std::string> groupNames(const std::optional<std::vector<CQuivGroup>>& groups)
{
    std::vector<std::string> out;
    if (groups)
        for (const auto& g : *groups)
            out.push_back(g.Name());
    return out;
}

TEST_F(Administration, ReportGroupsAndTheirAssignments)
{
    using V = std::vector<std::string>;
    // The steps build on each other, so their order matters: SALES gets PAYROLL, HR starts without
    // a profile, and later updates move PAYROLL and CLERK between the two groups.
    EXPECT_EQ(1, admin->InsertReportGroup("SALES", "PAYROLL"));
    EXPECT_EQ(0, admin->InsertReportGroup("SALES", "PAYROLL")); // exists
    EXPECT_EQ(0, admin->InsertReportGroup("SALES", "NOSUCH"));  // not found
    EXPECT_EQ(1, admin->InsertReportGroup("HR", ""));
    EXPECT_EQ(V({"SALES"}),
              groupNames(admin->RetrieveReportGroupsAssignedToProfile("", "PAYROLL", 1, 1, 99)));

    const V profiles{"INVOICE", "PAYROLL"};
    const V users{"CLERK"};
    // A null profile list is refused even though the user list is good. The next call sends the
    // same users with a profile list and is accepted.
    EXPECT_EQ(0, admin->UpdateReportGroupInfo("HR", nullptr, &users));
    EXPECT_EQ(1, admin->UpdateReportGroupInfo("HR", &profiles, &users));
    EXPECT_EQ(V({"HR"}), groupNames(admin->RetrieveReportGroups("", 1, 1, 99, "CLERK")));
    // HR comes first although SALES was made first, so the expected order is not the order of
    // creation.
    EXPECT_EQ(V({"HR", "SALES"}),
              groupNames(admin->RetrieveReportGroupsAssignedToProfile("", "PAYROLL", 1, 1, 99)));

    // The list given replaces the profile's groups instead of adding to them: PAYROLL was in HR
    // and SALES, and is left in SALES alone. The user update below works the same way and takes
    // CLERK out of HR.
    EXPECT_EQ(1, admin->UpdateReportProfileGroupsInfo("PAYROLL", {"SALES"}));
    EXPECT_EQ(V({"SALES"}),
              groupNames(admin->RetrieveReportGroupsAssignedToProfile("", "PAYROLL", 1, 1, 99)));
    EXPECT_EQ(1, admin->UpdateUserProfileGroupsInfo("CLERK", {"SALES"}));
    EXPECT_EQ(V({"SALES"}), groupNames(admin->RetrieveReportGroups("", 1, 1, 99, "CLERK")));
    EXPECT_EQ(0, admin->UpdateUserProfileGroupsInfo("CLERK", {"NOSUCH"}));

    EXPECT_EQ(1, admin->DeleteReportGroup("SALES", "PAYROLL"));
    EXPECT_EQ(0, admin->DeleteReportGroup("SALES", "PAYROLL"));
    // A null profile deletes the group itself. SALES is still there to delete, because removing
    // its assignment to PAYROLL left the group standing.
    EXPECT_EQ(1, admin->DeleteReportGroup("SALES", nullptr));
    EXPECT_EQ(V({"HR"}), groupNames(admin->RetrieveReportGroups("", 1, 1, 99)));
}

// Reads the count from the server's own state, not through a client, so it does not depend on the
// requests under test. An unknown profile also gives 0.
std::uint32_t versionCount(testserver::TestServer& server, const std::string& profile)
{
    std::uint32_t n = 0;
    server.inspect([&](testserver::ServerState& s) {
        for (const auto& p : s.catalogue.profiles)
            if (p.name == profile) n = static_cast<std::uint32_t>(p.versions.size());
    });
    return n;
}

TEST_F(Administration, VersionsAreDeletedAndRecycled)
{
    // PAYROLL gets two versions. The first keeps the number a new version starts with, which the
    // deletion of version 1 below relies on; the second must be numbered by hand.
    server.inspect([](testserver::ServerState& s) {
        s.catalogue.profiles[1].versions.resize(2);
        s.catalogue.profiles[1].versions[1].number = 2;
    });
    // Recycling moves version 2 from PAYROLL to INVOICE and answers 0 on success. A second try
    // finds no version 2 under PAYROLL and gives 46. Only version 1 is then left, so deleting it
    // brings PAYROLL to 0.
    EXPECT_EQ(0, admin->RecycleReport("PAYROLL", 2, "INVOICE"));
    EXPECT_EQ(1u, versionCount(server, "INVOICE"));
    EXPECT_EQ(46, admin->RecycleReport("PAYROLL", 2, "INVOICE"));
    EXPECT_EQ(1, admin->DeleteReportVersion("PAYROLL", 1));
    EXPECT_EQ(0, admin->DeleteReportVersion("PAYROLL", 1));
    EXPECT_EQ(0u, versionCount(server, "PAYROLL"));
    EXPECT_EQ(1, admin->DeleteReportDefinition("PAYROLL"));
    EXPECT_EQ(0, admin->DeleteReportDefinition("PAYROLL"));
    // The session still answers after the two-reply requests.
    EXPECT_NE(nullptr, admin->RetrieveUserProfile("ADMIN"));
}

class Import : public Administration {
protected:
    void SetUp() override
    {
        Administration::SetUp();
        // The import tests name this profile, so it must be stored first. If that fails, the fatal
        // assertion keeps the test body from running.
        ASSERT_EQ(1, admin->InsertImportProfile(CQuivImportProfile("PAYIMP", "", "PAYROLL", "T",
                                                                   "N", 133, 0, 0, 0, "N", 0)));
    }
    // Uses the same path every time, so each call replaces the file of the call before. The
    // temporary stream closes at the end of its statement, which puts the bytes in the file before
    // the path is returned.
    std::string write(std::size_t size)
    {
        const std::string path = dir.path() + "/pay.txt";
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    // Flags and data size of each import request sent.
    std::vector<std::tuple<int, int, std::size_t>> chunks()
    {
        std::vector<std::tuple<int, int, std::size_t>> out;
        for (const auto& request : server.requestLog()) {
            if (request.opcode != 15) continue;
            auto r = request.reader();
            const int first = r.i32(0);
            const int last = r.i32(4);
            // What precedes the data depends on the flags: 8 bytes for the flags themselves, 4
            // more on the first chunk, and 279 more on a first or last one. That makes 291 for a
            // first chunk, 287 for a last one that is not first, and 8 for one in between.
            const std::size_t head = 8 + (first ? 4 : 0) + (first || last ? 279 : 0);
            out.emplace_back(first, last, request.fields().size() - head);
        }
        return out;
    }

    qvtest::TempDir dir;
};

TEST_F(Import, FilesGoInChunksOfAtMost512000Bytes)
{
    using C = std::tuple<int, int, std::size_t>;
    // Sizes on both sides of the limit. An empty file still sends one chunk, both first and last,
    // and exactly 512000 bytes fit in one. One byte more needs a second chunk holding 1 byte, and
    // 1024001 bytes give a middle chunk with neither flag.
    const struct {
        std::size_t size;
        std::vector<C> expected;
    } cases[] = {
        {0, {C{1, 1, 0}}},
        {512000, {C{1, 1, 512000}}},
        {512001, {C{1, 0, 512000}, C{0, 1, 1}}},
        {1024001, {C{1, 0, 512000}, C{0, 0, 512000}, C{0, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        server.clearRequestLog();
        // Versions pile up over the cases, since they share one server; each case is measured
        // against the count just before it.
        const std::uint32_t before = versionCount(server, "PAYROLL");
        EXPECT_EQ(27,
                  admin->ImportFile(write(c.size), "pay.txt", "N", "T", 133, "PAYIMP", "PAYROLL"));
        EXPECT_EQ(c.expected, chunks());
        EXPECT_EQ(before + 1, versionCount(server, "PAYROLL"));
    }
}

TEST_F(Import, RefusalsAndUnreadableFiles)
{
    // Drops the requests sent during set-up, so that an empty log proves the missing file was
    // noticed before anything was sent.
    server.clearRequestLog();
    EXPECT_EQ(501, admin->ImportFile(dir.path() + "/missing.txt", "missing.txt", "N", "T", 0,
                                     "PAYIMP", "PAYROLL"));
    EXPECT_TRUE(server.requestLog().empty());
    EXPECT_EQ(46, admin->ImportFile(write(10), "pay.txt", "N", "T", 0, "NOSUCH", "PAYROLL"));
    // 600000 bytes take two chunks, 512000 and 88000, so a refusal is tried on a longer import as
    // well as on a single chunk.
    EXPECT_EQ(46, admin->ImportFile(write(600000), "pay.txt", "N", "T", 0, "PAYIMP", "NOSUCH"));
    auto clerk = logon("CLERK", "clerk1");
    EXPECT_EQ(47, clerk->ImportFile(write(10), "pay.txt", "N", "T", 0, "PAYIMP", "PAYROLL"));
    EXPECT_EQ(47, clerk->ImportFile(write(600000), "pay.txt", "N", "T", 0, "PAYIMP", "PAYROLL"));
    // The same session that was refused twice completes an import, so no stray reply was left
    // behind to be taken for this one's.
    EXPECT_EQ(27, admin->ImportFile(write(10), "pay.txt", "N", "T", 0, "PAYIMP", "PAYROLL"));
}

// The server ends the logon (the user disabled) before an import's last chunk or a recycle:
// both are still answered twice, so the call says the user is disabled (55) and notes the
// logon's end, rather than waiting for a second reply that never comes.
TEST_F(Import, ARequestAnsweredTwiceIsRefusedWholeOnceTheLogonEnded)
{
    constexpr std::uint16_t kUserDisabled = 55;
    const std::string small = write(10);
    const struct {
        const char* what;
        std::function<std::uint16_t(CQuivClient&)> call;
    } cases[] = {
        {"import",
         [&](CQuivClient& c) {
             return c.ImportFile(small, "pay.txt", "N", "T", 0, "PAYIMP", "PAYROLL");
         }},
        {"recycle", [](CQuivClient& c) { return c.RecycleReport("PAYROLL", 1, "INVOICE"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new session, as the one before has ended. It logs on before the user
        // is disabled, so that it is a running logon that ends.
        auto user = logon("ADMIN", "admin1");
        ASSERT_NE(user, nullptr);
        server.inspect(
            [](testserver::ServerState& st) { st.catalogue.findUser("ADMIN")->disabled = true; });
        const std::uint32_t before = versionCount(server, "PAYROLL");
        EXPECT_EQ(kUserDisabled, c.call(*user));
        EXPECT_NE(0, user->LogonEnded());
        EXPECT_EQ(before, versionCount(server, "PAYROLL"));
        // Enabled again so that the next case can log on as the same user.
        server.inspect(
            [](testserver::ServerState& st) { st.catalogue.findUser("ADMIN")->disabled = false; });
    }
}

// A file that changes while its chunks go out (another program still writing it) is not
// completed at the size it had when the send began: the last chunk is never sent and the
// status says the file changed. One that changes after its last chunk was read, while the
// server takes that chunk, was imported as it was then: the status says so, never a plain
// completed import. One left alone goes out whole.
TEST_F(Import, AFileThatChangesWhileItIsSentIsNotCompleted)
{
    const auto grow = [](const std::string& path) {
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(100, 'y');
    };
    const struct {
        const char* what;
        void (*change)(const std::string& path);
        std::uint16_t status;
        // The defaults suit the rows that change the file early: 600000 bytes need two chunks,
        // which leaves a last one to be held back.
        std::size_t size = 600000;
        bool atLast = false;
    } cases[] = {
        {"grows while its last chunk is imported", grow, 503, 600000, true},
        {"grows while its one chunk is imported", grow, 503, 10, true},
        {"grows",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << std::string(100, 'y');
         },
         502},
        {"shrinks", [](const std::string& path) { std::filesystem::resize_file(path, 1000); }, 502},
        {"is rewritten",
         [](const std::string& path) {
             // Opening for both reading and writing keeps the contents, so only the first byte
             // changes and the size stays the same. The write time is moved on by two seconds so
             // that the change shows there, however coarse the clock.
             std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << 'z';
             std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                        std::chrono::seconds(2));
         },
         502},
        {"is left alone", nullptr, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write(c.size);
        bool changed = false;
        std::vector<int> lasts;
        // Answers the imports in the server's place, so the file can be changed at a known moment:
        // after a chunk has arrived and before its reply goes out. It captures this round's
        // variables by reference and must not answer in a later round.
        server.addHandler(testserver::Port::Logon, 15, [&](testserver::RequestContext& ctx) {
            auto r = ctx.request.reader();
            const bool last = r.i32(4) == 1;
            lasts.push_back(last ? 1 : 0);
            // Changes the file once: at the first request, or at the last chunk for rows with
            // atLast. In a file of 10 bytes the only chunk is already the last.
            if (!changed && c.change && (last || !c.atLast)) {
                c.change(path);
                changed = true;
            }
            testserver::Reply reply = testserver::Reply::final(15, 0);
            // The last chunk is answered twice, first with 0 and then with the import's result,
            // 27; earlier chunks get the single 0.
            if (last) reply.then(testserver::Reply::final(15, 27).frames.front());
            return reply;
        });
        EXPECT_EQ(c.status, admin->ImportFile(path, "pay.txt", "N", "T", 133, "PAYIMP", "PAYROLL"));
        const std::vector<int> whole =
            c.size > 512000 ? std::vector<int>{0, 1} : std::vector<int>{1};
        // An early change leaves only the first chunk sent, flagged 0. Otherwise the whole file
        // goes out: 0 then 1 for 600000 bytes, a single 1 for 10.
        EXPECT_EQ(lasts, c.change && !c.atLast ? std::vector<int>{0} : whole);
    }
}

TEST_F(Administration, AUserWhoIsNoAdministratorIsRefused)
{
    auto clerk = logon("CLERK", "clerk1");
    EXPECT_EQ(nullptr, clerk->RetrieveUserProfile("ADMIN"));
    CQuivUserProfile p("X", "", "", "", "3", "", 0, 0, 1, 0, 0, 0, 0, 0);
    // Long enough to be accepted, so the refusal is about the user's authority and not status 50.
    p.Password("pass1234");
    EXPECT_EQ(47, clerk->InsertUserProfile(p, 1));
    EXPECT_EQ(0, clerk->DeleteUserProfile("ADMIN"));
    EXPECT_EQ(0, clerk->InsertImageMapping(CQuivImageMapping()));
    EXPECT_EQ(0, clerk->SaveLogonDefaults(CQuivLgnDefaults()));
    EXPECT_EQ(nullptr, clerk->RetrieveImportProfile("X"));
    EXPECT_EQ(0, clerk->InsertReportGroup("CLERKS", ""));
    // PAYROLL has no version 1 here, which would give an administrator 46; 47 shows that authority
    // is checked first.
    EXPECT_EQ(47, clerk->RecycleReport("PAYROLL", 1, "INVOICE"));
    // The profile the clerk tried to delete is still there.
    EXPECT_NE(nullptr, admin->RetrieveUserProfile("ADMIN"));
}

TEST_F(Administration, ArgumentsThatDoNotFitSendNothing)
{
    // A refusal by the server would also give null or 0, so only the empty log shows that the
    // nine-character user and eight-character profile were stopped in the client.
    server.clearRequestLog();
    EXPECT_EQ(nullptr, admin->RetrieveUserProfile("TOOLONGID"));
    EXPECT_EQ(0, admin->DeleteImageMapping("TOOLONGP"));
    EXPECT_TRUE(server.requestLog().empty());
}

} // namespace
