// A user's report groups (CQuivUserProfileInfo) against the stand-in server on loopback:
// lists of every size walked page by page and saved whole, a walk stopped early that
// still saves everything, and failed reads that must never reach the server's list.
#include "qvlink/core/records/CQuivUserProfileInfo.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/CatalogueLookup.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace qvlink;
using ListState = CQuivUserProfileInfo::ListState;

namespace {

// Drives CQuivUserProfileInfo through reading, editing and saving a user's group list, then looks
// into the test server's own catalogue to see what was stored. Each test starts from a fresh
// server and session built by the fixture, and binds its records to that session with Initialize.
// The helpers compute the expected lists from the same numbering that fills the catalogue, so
// results compare whole and in order. Request counts back up the return values where nothing may
// be sent.
constexpr int kListSizes[] = {0, 1, 999, 1000, 1001, 2500};
// Opcode of the requests that read the list: faults are aimed at it, and requestsOf counts it.
constexpr std::uint8_t kReportGroups = 70;
constexpr std::uint8_t kUpdateUserGroups = 121;

// Zero-padded to five digits, so 7 gives G00007 and string order equals numeric order, which the
// sorted lists here rely on. The number must be 0 to 99999: with a sixth digit the unsigned
// subtraction would wrap.
std::string numberedGroupName(int i)
{
    const std::string digits = std::to_string(i);
    return "G" + std::string(5 - digits.size(), '0') + digits;
}

std::string userOf(int size)
{
    return "U" + std::to_string(size);
}

// Groups G00002, G00004, ... : the user of a size is assigned that many, and the odd
// numbers between exist unassigned.
std::vector<std::string> assigned(int size)
{
    std::vector<std::string> out;
    for (int i = 1; i <= size; ++i)
        out.push_back(numberedGroupName(2 * i));
    return out;
}

testserver::Catalogue groupsCatalogue()
{
    testserver::Catalogue c;
    testserver::User admin;
    admin.id = "ADMIN";
    admin.password = "admin1";
    admin.authority = 1;
    c.users.add(admin);
    for (const int size : kListSizes) {
        testserver::User u;
        u.id = userOf(size);
        u.password = "pw";
        c.users.add(u);
    }
    // Runs to 5001, one past the largest assigned number, so the last group is an unassigned one
    // too.
    for (int i = 1; i <= 2 * 2500 + 1; ++i) {
        testserver::ReportGroup g;
        g.name = numberedGroupName(i);
        // Group 2000 has i / 2 = 1000 and so gets U1000, U1001 and U2500. No even i from 2 up has
        // i / 2 <= 0, which leaves U0 without groups.
        for (const int size : kListSizes)
            if (i % 2 == 0 && i / 2 <= size) g.users.push_back(userOf(size));
        c.reportGroups.push_back(g);
    }
    // Ids are pushed in order of size, U999 before U1000, but as strings U1000 comes first. The
    // binary search in serverGroups needs string order.
    testserver::sortCatalogue(c);
    return c;
}

// The limit is tested after a name is added, so it must be at least 1; 0 would never match and the
// walk would run to the end. Stopping skips the next GetNextGroupName call, so the record stays at
// the last name taken.
std::vector<std::string> walk(CQuivUserProfileInfo& info,
                              std::size_t limit = std::numeric_limits<std::size_t>::max())
{
    std::vector<std::string> out;
    for (const char* g = info.GetFirstGroupName(); g != nullptr; g = info.GetNextGroupName()) {
        out.push_back(g);
        if (out.size() == limit) break;
    }
    return out;
}

class UserReportGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<testserver::TestServer>(groupsCatalogue());
        server->start();
        session = std::make_unique<CQuivClient>(
            "ADMIN", "admin1",
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
        // Drops whatever setting up the session logged, so requestsOf counts a test's own requests
        // only.
        server->clearRequestLog();
    }

    // Reads the server's state directly rather than through the client, so a mistake in the
    // client's reading cannot hide one in its saving. Names come in catalogue order.
    std::vector<std::string> serverGroups(const std::string& user)
    {
        std::vector<std::string> out;
        server->inspect([&](testserver::ServerState& s) {
            for (const auto& g : s.catalogue.reportGroups)
                if (std::binary_search(g.users.begin(), g.users.end(), user)) out.push_back(g.name);
        });
        return out;
    }

    std::size_t requestsOf(std::uint8_t opcode) const
    {
        std::size_t n = 0;
        for (const auto& r : server->requestLog())
            n += r.opcode == opcode;
        return n;
    }

    // Declared before the session, so it is destroyed after it: the session never outlives its
    // server at teardown.
    std::unique_ptr<testserver::TestServer> server;
    std::unique_ptr<CQuivClient> session;
};

TEST_F(UserReportGroups, ListsOfEverySizeAreWalkedAndSavedWhole)
{
    // All sizes share one server; each has its own user, so saving one list leaves the others'
    // expectations intact.
    for (const int size : kListSizes) {
        SCOPED_TRACE(size);
        CQuivUserProfileInfo info(userOf(size));
        ASSERT_EQ(info.Initialize(session.get()), 0);
        EXPECT_EQ(info.GetNextGroupName(), nullptr); // before a first call
        EXPECT_EQ(walk(info), assigned(size));
        // An empty list is a list the server holds, not a failed read.
        EXPECT_EQ(info.GroupListState(), ListState::Complete);
        EXPECT_EQ(info.GetNextGroupName(), nullptr);
        // Trailing blanks do not count: the second call, without them, finds the name already
        // there and returns 0, and the server must end up with the unpadded name.
        EXPECT_EQ(info.AssignReportGroup("G00003  "), 1);
        EXPECT_EQ(info.AssignReportGroup("G00003"), 0);
        ASSERT_EQ(info.Update(), 1);
        auto expected = assigned(size);
        // G00003 belongs after G00002: at the front of the empty list, at the end for size 1, and
        // at index 1 for the larger ones.
        expected.insert(std::lower_bound(expected.begin(), expected.end(), "G00003"), "G00003");
        EXPECT_EQ(serverGroups(userOf(size)), expected);
    }
}

TEST_F(UserReportGroups, AWalkStoppedEarlyStillSavesTheWholeList)
{
    CQuivUserProfileInfo info(userOf(2500));
    ASSERT_EQ(info.Initialize(session.get()), 0);
    EXPECT_EQ(walk(info, 10).size(), 10u);
    EXPECT_EQ(info.GroupListState(), ListState::Partial);
    // Only part of the list has been walked, so Update has to fetch the rest before it sends;
    // otherwise the user would lose the groups not yet read.
    ASSERT_EQ(info.Update(), 1);
    EXPECT_EQ(serverGroups(userOf(2500)), assigned(2500));

    // Edits read the rest first as well.
    CQuivUserProfileInfo other(userOf(2500));
    ASSERT_EQ(other.Initialize(session.get()), 0);
    ASSERT_NE(other.GetFirstGroupName(), nullptr);
    EXPECT_EQ(other.UnassignReportGroup(numberedGroupName(5000)), 1); // the last one, on page three
    EXPECT_EQ(other.UnassignReportGroup(numberedGroupName(5000)), 0);
    ASSERT_EQ(other.Update(), 1);
    auto expected = assigned(2500);
    expected.pop_back();
    EXPECT_EQ(serverGroups(userOf(2500)), expected);
}

TEST_F(UserReportGroups, AFailedReadSendsNothing)
{
    struct Case {
        const char* name;
        testserver::Fault fault;
    };
    const Case cases[] = {
        {"transport failure",
         testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kReportGroups)},
        {"unexpected status",
         testserver::Fault::answering(testserver::status::Unsupported).onOpcode(kReportGroups)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run this once; running it again also empties the request
        // log, so the zero count below holds for each case alone.
        SetUp(); // a fresh server and session for each case
        CQuivUserProfileInfo info(userOf(2500));
        ASSERT_EQ(info.Initialize(session.get()), 0);
        // Every call tries the read again, and each meets the fault.
        for (int i = 0; i < 3; ++i)
            server->injectFault(c.fault);
        EXPECT_EQ(info.GetFirstGroupName(), nullptr);
        EXPECT_EQ(info.GroupListState(), ListState::Unread); // told apart from an empty list
        EXPECT_EQ(info.AssignReportGroup("G00003"), 0);
        EXPECT_EQ(info.Update(), 0);
        // A return of 0 alone would not show that the update was held back; the count does.
        EXPECT_EQ(requestsOf(kUpdateUserGroups), 0u);
        EXPECT_EQ(serverGroups(userOf(2500)), assigned(2500));
    }
}

TEST_F(UserReportGroups, AFailedLaterPageKeepsWhatWasReadAndSendsNothing)
{
    CQuivUserProfileInfo info(userOf(2500));
    ASSERT_EQ(info.Initialize(session.get()), 0);
    ASSERT_NE(info.GetFirstGroupName(), nullptr);
    // One fault is enough: it meets the page that Update asks for next, and the later walk reads
    // on undisturbed.
    server->injectFault(
        testserver::Fault::answering(testserver::status::Unsupported).onOpcode(kReportGroups));
    EXPECT_EQ(info.Update(), 0);
    EXPECT_EQ(info.GroupListState(), ListState::Partial);
    EXPECT_EQ(requestsOf(kUpdateUserGroups), 0u);
    // Exactly 2500 also shows that the first page was not added a second time when reading
    // resumed.
    EXPECT_EQ(walk(info).size(), 2500u); // the names read stayed; the rest is read now
    ASSERT_EQ(info.Update(), 1);
    EXPECT_EQ(serverGroups(userOf(2500)), assigned(2500));
}

TEST_F(UserReportGroups, NoUserIdReadsNothing)
{
    // An id of blanks alone counts as empty, so Initialize succeeds but no list is ever requested.
    CQuivUserProfileInfo info("   ");
    ASSERT_EQ(info.Initialize(session.get()), 0);
    EXPECT_EQ(info.GetFirstGroupName(), nullptr);
    EXPECT_EQ(info.AssignReportGroup("G00001"), 0);
    EXPECT_EQ(info.Update(), 0);
    // An empty user id would have listed every group of the server.
    EXPECT_EQ(requestsOf(kReportGroups), 0u);
    EXPECT_EQ(requestsOf(kUpdateUserGroups), 0u);

    // Never initialized, so it has a user id but no session: reads give null and Update gives 0.
    CQuivUserProfileInfo unbound(userOf(1));
    EXPECT_EQ(unbound.GetFirstGroupName(), nullptr);
    EXPECT_EQ(unbound.Update(), 0);
}

TEST_F(UserReportGroups, AnotherUserIdNeverSavesTheListReadBefore)
{
    CQuivUserProfileInfo info(userOf(1001));
    ASSERT_EQ(info.Initialize(session.get()), 0);
    ASSERT_NE(info.GetFirstGroupName(), nullptr);
    // Changing the id drops the names held for U1001, so the walk gives the single group of U1.
    info.UserID(userOf(1));
    EXPECT_EQ(info.GroupListState(), ListState::Unread);
    EXPECT_EQ(walk(info), assigned(1));

    CQuivUserProfileInfo target(userOf(999));
    ASSERT_EQ(target.Initialize(session.get()), 0);
    ASSERT_NE(target.GetFirstGroupName(), nullptr);
    target = CQuivUserProfileInfo(userOf(0)); // takes the user id alone, keeps the session
    // No walk comes first, so Update itself must read U0's empty list. Had the names read for U999
    // survived the assignment, U0 would now be in those groups.
    ASSERT_EQ(target.Update(), 1);
    EXPECT_TRUE(serverGroups(userOf(0)).empty());
    EXPECT_EQ(serverGroups(userOf(999)), assigned(999));
}

} // namespace
