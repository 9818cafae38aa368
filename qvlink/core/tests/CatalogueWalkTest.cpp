// The catalogue lists walked against the stand-in server on loopback: what comes back and
// which requests went out (count asked, start key, direction), read from the server's log.
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/session/CQuivClient.h"

#include "testserver/Families.h"
#include "testserver/GeneratedLists.h"
#include "testserver/Statuses.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace qvlink;
using testserver::generatedName;

namespace {

// The sizes sit around the 999-record page: 0 gives an empty first page, 999 fills it exactly,
// 1000 and 1001 spill one and two entries over, and 2500 and 100000 need several pages.
constexpr int kSizes[] = {0, 999, 1000, 1001, 2500, 100000};

// What one list request asked, as the server received it.
struct Asked {
    // Empty when the request asks from the beginning of the list.
    std::string start;
    std::int32_t direction;
    std::int32_t count;
    // EXPECT_EQ on whole vectors of requests needs this comparison.
    bool operator==(const Asked&) const = default;
};

// googletest prints a mismatch through this operator; it has to stay in the namespace of Asked to
// be found.
std::ostream& operator<<(std::ostream& os, const Asked& a)
{
    return os << "{\"" << a.start << "\", dir " << a.direction << ", count " << a.count << "}";
}

// The tests find the lists by their size: group "L2500" holds P000001 to P002500, "V250" has
// versions 1 to 250, "U40" users U0000001 to U0000040. Changing a size here breaks the names and
// counts expected below.
testserver::Catalogue walkCatalogue()
{
    testserver::Catalogue c;
    testserver::User admin;
    admin.id = "ADMIN";
    admin.password = "admin1";
    admin.authority = 1;
    admin.name = "Ada Admin";
    c.users.add(admin);
    for (const int size : kSizes)
        testserver::addGeneratedProfiles(c, size);
    for (const int size : {0, 99, 250})
        testserver::addGeneratedVersions(c, size);
    // At 19 a page both sizes need more than two pages, and users 41 to 57 belong to the larger
    // group alone.
    for (const int size : {40, 57}) {
        testserver::addGeneratedUsers(c, size);
        testserver::addGeneratedMasterIndex(c, size);
        testserver::addGeneratedCustomIndex(c, size);
    }
    testserver::addGeneratedTextLists(c, 2500);
    return c;
}

// One server serves the whole suite, since building the catalogue with its 100000 profiles for
// every test would be slow. The session and the request log are fresh for each test, so a test
// that changes the server itself has to put it back.
class CatalogueWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new testserver::TestServer(walkCatalogue());
        server->start();
    }
    static void TearDownTestSuite()
    {
        // By now the fixtures, and with them their sessions, are gone, so no client outlives the
        // server.
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        session = std::make_unique<CQuivClient>(
            "ADMIN", "admin1",
            CQuivServer("TEST", "", "127.0.0.1", server->reportPort(), server->logonPort()), false,
            "", 1);
        // Cleared after the session is built, so that a test sees only the requests of its own
        // calls.
        server->clearRequestLog();
    }

    // The requests of one opcode: start key at `startAt` (`width` bytes), direction and
    // count at their offsets (no direction: -1).
    static std::vector<Asked> asked(std::uint8_t opcode, std::size_t startAt, std::size_t width,
                                    std::ptrdiff_t directionAt, std::size_t countAt)
    {
        std::vector<Asked> out;
        for (const auto& request : server->requestLog()) {
            // Other opcodes are skipped, and the rest keep the order in which they arrived.
            if (request.opcode != opcode) continue;
            auto r = request.reader();
            out.push_back({r.text(startAt, width), directionAt < 0 ? -1 : r.i32(directionAt),
                           r.i32(countAt)});
        }
        return out;
    }
    // The three fields lie back to back: an 8-byte key at 9, the direction at 9 + 8 = 17 and the
    // count at 17 + 4 = 21.
    static std::vector<Asked> profileRequests() { return asked(71, 9, 8, 17, 21); }

    static testserver::TestServer* server;
    std::unique_ptr<CQuivClient> session;
};

testserver::TestServer* CatalogueWalk::server = nullptr;

std::vector<std::string> names(const std::vector<CQuivProfile>& profiles)
{
    std::vector<std::string> out;
    for (const auto& p : profiles)
        out.push_back(p.Name());
    return out;
}

// Both ends are included, and `to` below `from` gives an empty vector, which is what the list of
// size 0 expects.
std::vector<std::string> generated(char letter, int from, int to, int digits = 6)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(generatedName(letter, i, digits));
    return out;
}

// The requests a whole walk of a list of `size` sends, by the walk's rules: the first
// asks from the start; every later one from the last entry collected, which the server
// repeats first; the walk stops after a page of fewer than two records, or after a first
// page shorter than asked.
std::vector<Asked> wholeWalk(int size, std::int32_t direction, std::int32_t page,
                             bool forward = true)
{
    std::vector<Asked> requests{{"", direction, page}};
    // Counts distinct entries, without the repeats that open the later pages.
    int collected = std::min(size, page);
    if (collected < page) return requests;
    for (;;) {
        // Backwards, the last entry collected is the lowest so far: of 2500 entries with 999
        // collected, 2500 - 999 + 1 = 1502.
        const int last = forward ? collected : size - collected + 1;
        requests.push_back({generatedName('P', last), direction, page});
        // The 1 added is the repeated entry. With 1997 of 2500 collected the page has 504 records,
        // of which 503 are new.
        const int records = std::min(page, size - collected + 1);
        // A lone record is the repeat, so nothing is left. A short page with something new on it
        // is still followed by one more request: size 2500 takes four requests, size 1000 three,
        // and size 999 two.
        if (records < 2) return requests;
        collected += records - 1;
    }
}

} // namespace

// The limit of a million lies far above the largest list, so it never trims the count of 999 and
// only the end of the list stops the walk.
TEST_F(CatalogueWalk, WholeListsForwards)
{
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        server->clearRequestLog();
        const auto list =
            session->RetrieveReportProfiles("L" + std::to_string(size), "", 1, 1, 1'000'000);
        ASSERT_TRUE(list);
        EXPECT_EQ(names(*list), generated('P', 1, size));
        EXPECT_EQ(profileRequests(), wholeWalk(size, 1, 999));
    }
}

// Direction 0 makes the start keys fall while the result still reads upwards. For 2500 entries the
// requests start at "", P001502, P000504 and P000001.
TEST_F(CatalogueWalk, WholeListsBackwardsComeBackAscending)
{
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        server->clearRequestLog();
        const auto list =
            session->RetrieveReportProfiles("L" + std::to_string(size), "", 0, 1, 1'000'000);
        ASSERT_TRUE(list);
        EXPECT_EQ(names(*list), generated('P', 1, size));
        EXPECT_EQ(profileRequests(), wholeWalk(size, 0, 999, false));
    }
}

TEST_F(CatalogueWalk, AThousandAtATime)
{
    // The automation layer's page: a full first page of 999, then 1 more asked from the
    // last key, which brings only the repeat.
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        server->clearRequestLog();
        const auto list =
            session->RetrieveReportProfiles("L" + std::to_string(size), "", 1, 1, 1000);
        ASSERT_TRUE(list);
        // The repeat uses up the last of the 1000 places, so a limit of 1000 yields at most 999
        // names.
        EXPECT_EQ(names(*list), generated('P', 1, std::min(size, 999)));
        std::vector<Asked> expected{{"", 1, 999}};
        // A full first page is what triggers the second request, so size 999 sends it too,
        // although nothing follows.
        if (size >= 999) expected.push_back({"P000999", 1, 1});
        EXPECT_EQ(profileRequests(), expected);
    }
    // Backwards, the list comes in ascending order: the last 999 of the group.
    server->clearRequestLog();
    const auto tail = session->RetrieveReportProfiles("L2500", "", 0, 1, 1000);
    ASSERT_TRUE(tail);
    EXPECT_EQ(names(*tail), generated('P', 1502, 2500));
    EXPECT_EQ(profileRequests(), (std::vector<Asked>{{"", 0, 999}, {"P001502", 0, 1}}));
}

// The start key itself is part of the result. The one record meets the limit, so no second request
// goes out.
TEST_F(CatalogueWalk, ASingleLookupAsksForOne)
{
    const auto one = session->RetrieveReportProfiles("L2500", "P001234", 1, 1, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(names(*one), std::vector<std::string>{"P001234"});
    EXPECT_EQ(profileRequests(), (std::vector<Asked>{{"P001234", 1, 1}}));
}

TEST_F(CatalogueWalk, AFailureOnALaterPageDropsTheList)
{
    // A copy of the handler, used both to answer the other requests and to restore the shared
    // server afterwards.
    const testserver::Handler standard =
        *testserver::standardHandlers().find(testserver::Port::Logon, 71);
    int served = 0;
    server->addHandler(testserver::Port::Logon, 71, [&](testserver::RequestContext& ctx) {
        // The first page is served normally and only the second request fails, so 999 good entries
        // are already in hand when the error arrives.
        return ++served == 2 ? testserver::Reply::final(71, testserver::status::Unsupported)
                             : standard(ctx);
    });
    const auto list = session->RetrieveReportProfiles("L2500", "", 1, 1, 5000);
    // Restored before any check, because the replacement refers to locals of this test and the
    // server outlives them.
    server->addHandler(testserver::Port::Logon, 71, standard);
    EXPECT_FALSE(list);
    // The walk stops at the error, with neither a retry nor a third page.
    EXPECT_EQ(profileRequests().size(), 2u);

    // A profile list of a group the server does not know fails on the first page.
    EXPECT_FALSE(session->RetrieveReportProfiles("NOGROUP", "", 1, 1, 1000));
}

TEST_F(CatalogueWalk, VersionsPageByNinetyNine)
{
    // The automation layer's backward walk from the highest version number.
    const auto latest = session->RetrieveReportVersions("V250", 2147483647u, 0, 1, 1000);
    ASSERT_TRUE(latest);
    ASSERT_EQ(latest->size(), 250u);
    EXPECT_EQ(latest->front().Version(), 1u);
    EXPECT_EQ(latest->back().Version(), 250u);
    EXPECT_EQ(latest->front().Profile(), "V250");
    // Only the counts are used from these. The start of this list is a number, which asked() would
    // read as text, so it is taken from the log separately below.
    const auto requests = asked(72, 0, 8, 12, 16);
    ASSERT_EQ(requests.size(), 4u);
    for (const Asked& a : requests)
        EXPECT_EQ(a.count, 99);
    // The start version travels at offset 8: 2147483647 first, then the last number held.
    std::vector<std::uint32_t> starts;
    for (const auto& request : server->requestLog())
        if (request.opcode == 72) starts.push_back(request.reader().u32(8));
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{2147483647u, 152u, 54u, 1u}));

    // A profile without versions gives an empty list, unlike the unknown group above, which gives
    // none at all.
    const auto none = session->RetrieveReportVersions("V0", 0, 1, 1, 1000);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(CatalogueWalk, UsersComeInTheServersOrderNineteenAtATime)
{
    const auto ids = session->RetrieveUserIDs("U40", "", 1000);
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, generated('U', 1, 40, 7));
    // 19, then 19 from U0000019 (18 new), then 19 from U0000037 (3 new), then the repeat.
    EXPECT_EQ(asked(78, 9, 9, -1, 18),
              (std::vector<Asked>{
                  {"", -1, 19}, {"U0000019", -1, 19}, {"U0000037", -1, 19}, {"U0000040", -1, 19}}));

    // The start id is included, so three users from 50 on are 50, 51 and 52.
    const auto named = session->RetrieveUserIDNames("", "U0000050", 3);
    ASSERT_TRUE(named);
    ASSERT_EQ(named->size(), 3u);
    EXPECT_EQ((*named)[0].UserID(), "U0000050");
    EXPECT_EQ((*named)[2].Name(), "Generated user 52");
}

TEST_F(CatalogueWalk, TextBlocksContinueAfterTheLastName)
{
    // These lists do not repeat the start name, so the limit is met exactly: 999 + 999 + 502 =
    // 2500. The last count is what remains of the limit, and no fourth request follows.
    const auto groups = session->RetrieveArchiveGroups("", 1, 1, 2500);
    ASSERT_TRUE(groups);
    EXPECT_EQ(*groups, generated('A', 1, 2500));
    EXPECT_EQ(asked(123, 0, 12, 12, 16),
              (std::vector<Asked>{{"", 1, 999}, {"A000999", 1, 999}, {"A001998", 1, 502}}));

    // A list that ends on a page boundary ends on the empty page that follows.
    server->clearRequestLog();
    // D001502 to D002500 is exactly 999 names. A full page cannot show that it was the last one,
    // hence the second request.
    const auto all = session->RetrieveDepartments("D001501", 1, 1, 5000);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, generated('D', 1502, 2500));
    EXPECT_EQ(asked(124, 0, 21, 21, 25),
              (std::vector<Asked>{{"D001501", 1, 999}, {"D002500", 1, 999}}));

    // The start name is left out in this direction too, and the nine names below it come back
    // ascending.
    const auto backwards = session->RetrieveDepartments("D000010", 0, 1, 1000);
    ASSERT_TRUE(backwards);
    EXPECT_EQ(*backwards, generated('D', 1, 9));
}

TEST_F(CatalogueWalk, MasterIndexMatchesAndData)
{
    const auto matches = session->RetrieveMasterMatches("M57", "ALL", "", 0, 0, 1, 1, 500);
    ASSERT_TRUE(matches);
    ASSERT_EQ(matches->size(), 57u);
    EXPECT_EQ(matches->front().MasterXID(), "M57");
    EXPECT_EQ(matches->front().Profile(), "V57");
    EXPECT_EQ(matches->back().Version(), 57u);
    EXPECT_EQ(matches->back().IndexNumber(), 1);

    // The highest version and index number place the start beyond every row, so the backward walk
    // covers all 57, again returned in ascending order.
    const auto backwards =
        session->RetrieveMasterMatches("M57", "ALL", "", 2147483647u, 2147483647, 0, 1, 500);
    ASSERT_TRUE(backwards);
    ASSERT_EQ(backwards->size(), 57u);
    EXPECT_EQ(backwards->front().Version(), 1u);

    const auto keys = session->RetrieveMasterIndexData("M57", "K000050", 1, 1, 1000);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->front(), "K000050");
    EXPECT_EQ(*keys, generated('K', 50, 57)); // "ALL" sorts before them
}

// No call passes a position: each one goes on from the block the call before it returned, so their
// order matters. Last gives 57 - 20 + 1 = 38 to 57, and the block before that is 18 to 37, without
// overlap.
TEST_F(CatalogueWalk, MasterIndexDataByPosition)
{
    const std::vector<CSearchFieldCriteria> startsWithK{{0, 7, "K", 3}};
    const auto first = session->GetFirstMasterIndexData("M57", 20, startsWithK);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, generated('K', 1, 20));
    const auto next = session->GetNextMasterIndexData("M57", 20, startsWithK);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, generated('K', 21, 40));
    const auto last = session->GetLastMasterIndexData("M57", 20, startsWithK);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, generated('K', 38, 57));
    const auto previous = session->GetPrevMasterIndexData("M57", 20, startsWithK);
    ASSERT_TRUE(previous);
    EXPECT_EQ(*previous, generated('K', 18, 37));

    // Refused without a request: a null id, more than 1000 keys, more than 20 criteria.
    server->clearRequestLog();
    EXPECT_FALSE(session->GetFirstMasterIndexData(nullptr, 20, {}));
    EXPECT_FALSE(session->GetFirstMasterIndexData("M57", 1001, {}));
    EXPECT_FALSE(session->GetFirstMasterIndexData(
        "M57", 20, std::vector<CSearchFieldCriteria>(21, {0, 7, "K", 1})));
    EXPECT_FALSE(session->RetrieveMasterIndexData(nullptr, "", 1, 1, 10));
    // A false result could also come from a server error; the empty log shows that the session
    // refused by itself.
    EXPECT_TRUE(server->requestLog().empty());
}

// The three variants share one signature and must return the same rows from the same number of
// requests.
TEST_F(CatalogueWalk, CustomMatchesGoOnFromTheLastMatch)
{
    for (const auto retrieve :
         {&CQuivClient::RetrieveCustomMatches, &CQuivClient::RetrieveCustomMatches2,
          &CQuivClient::RetrieveCustomMatches3}) {
        server->clearRequestLog();
        // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
        const auto rows = (session.get()->*retrieve)("ROW", "GEN40", "", "", 0, 0, 0, 1, 1, 500);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 40u);
        EXPECT_EQ(rows->front().QueryResults(), "ROW R000001");
        EXPECT_EQ(rows->back().Version(), 40u);
        EXPECT_EQ(rows->back().PageNo(), 1);
        EXPECT_EQ(rows->back().LineNo(), 1);
        // 19 + 19 + 2; the short third page does not end the walk, the empty fourth does.
        EXPECT_EQ(server->requestLog().size(), 4u);
    }
    const auto none =
        session->RetrieveCustomMatches("NOTHING", "GEN40", "", "", 0, 0, 0, 1, 1, 500);
    // A search without matches is a success with an empty list.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(CatalogueWalk, GroupListsOfAUserAndOfAProfile)
{
    const auto all = session->RetrieveReportGroups("", 1, 1, 1000);
    ASSERT_TRUE(all);
    ASSERT_FALSE(all->empty());
    EXPECT_EQ(all->front().Name(), "L0");

    const auto ofProfile =
        session->RetrieveReportGroupsAssignedToProfile("", "P001001", 1, 1, 1000);
    ASSERT_TRUE(ofProfile);
    std::vector<std::string> groups;
    for (const auto& g : *ofProfile)
        groups.push_back(g.Name());
    // Only groups of at least 1001 profiles hold P001001. They come in text order, not by size:
    // "L100000" precedes "L1001" because '0' sorts before '1' at the fifth character.
    EXPECT_EQ(groups, (std::vector<std::string>{"L100000", "L1001", "L2500"}));

    // User 45 is past the end of U40, so U57 is the only group left.
    const auto ofUser = session->RetrieveReportGroups("", 1, 1, 1000, "U0000045");
    ASSERT_TRUE(ofUser);
    ASSERT_EQ(ofUser->size(), 1u);
    EXPECT_EQ(ofUser->front().Name(), "U57");

    const auto userProfiles = session->RetrieveReportProfilesForUser("", "ADMIN", "", 1, 1, 1000);
    ASSERT_TRUE(userProfiles);
    // An empty list here, not a failure, although the groups themselves hold profiles.
    EXPECT_TRUE(userProfiles->empty());
}
