// Several sessions on one stand-in server at once, as the desktop's report windows use it:
// each logs on, walks the lists and reads pages over and over for a while, next to a
// client that stalled in the middle of a request and one that asks and never reads its
// replies. None of them may hold the others up, and no reply may fail.
#include "qvlink/core/tests/ReportServerFixture.h"

#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivProfile.h"

#include "testserver/CatalogueLookup.h"
#include "testserver/GeneratedLists.h"

#include "platform/win/Socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace qvlink;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSessions = 10;
constexpr int kProfiles = 2500; // three pages of the profile walk
constexpr std::uint32_t kPages = 50;
constexpr auto kBusyFor = std::chrono::milliseconds(1500);
// A request of the test's own, answered with a reply near the short frame's limit.
constexpr std::uint8_t kLarge = 150;

win::Socket connectTo(std::uint16_t port)
{
    win::Socket s;
    EXPECT_TRUE(s.open());
    EXPECT_TRUE(s.connect("127.0.0.1", port));
    return s;
}

struct Outcome {
    int rounds = 0;
    std::vector<std::string> failures;
};

// One session's work until `until`: every list and page is checked whole.
Outcome work(const CQuivServer& entry, Clock::time_point until, int seed)
{
    Outcome out;
    const auto fail = [&](std::string what) {
        out.failures.push_back("round " + std::to_string(out.rounds) + ": " + std::move(what));
    };
    try {
        CQuivClient session("CLERK", "clerk1", entry, false, "", 1);
        const auto report = session.OpenReport("LEDGER", 1, 0, {});
        const testserver::PageGenerator pages = qvtest::ledgerPages();
        std::uint32_t page = 1 + static_cast<std::uint32_t>(seed) % kPages;
        do {
            const auto groups = session.RetrieveReportGroups("", 1, 1, 100, "");
            if (!groups || groups->size() != 2) fail("report groups");
            const auto profiles = session.RetrieveReportProfiles("", "", 1, 1, kProfiles + 10);
            if (!profiles || profiles->size() != kProfiles + 1) fail("profile walk");
            for (int i = 0; i < 10; ++i, page = page % kPages + 1) {
                const auto p = report->GetPage(page);
                if (!p || p->Data() == nullptr || p->Data() != pages.page(page))
                    fail("page " + std::to_string(page));
            }
            ++out.rounds;
        } while (Clock::now() < until && out.failures.empty());
    } catch (const std::exception& e) {
        fail(e.what());
    }
    return out;
}

} // namespace

TEST(ConcurrentSessions, TenSessionsWorkTogetherBesideAStalledAndADeafClient)
{
    auto catalogue = testserver::parseCatalogue(qvtest::ledgerCatalogue());
    testserver::addGeneratedProfiles(catalogue, kProfiles);
    // The sessions log on as CLERK, a user listed only the profiles of its report groups:
    // the generated group is one of them, so that the walk spans its pages.
    for (testserver::ReportGroup& g : catalogue.reportGroups)
        if (g.name == "L" + std::to_string(kProfiles)) g.users.push_back("CLERK");
    testserver::sortCatalogue(catalogue);
    testserver::ServerOptions options;
    options.recordRequests = false;
    testserver::TestServer server(std::move(catalogue), options);
    server.addHandler(testserver::Port::Logon, kLarge, [](testserver::RequestContext&) {
        return testserver::Reply::final(kLarge, 0, std::string(60000, 'x'));
    });
    server.start();
    const CQuivServer entry("TEST", "", "127.0.0.1", server.reportPort(), server.logonPort());

    // Half a request, then silence.
    win::Socket stalled = connectTo(server.logonPort());
    ASSERT_TRUE(stalled.sendAll(std::string("\x01\x20\x00", 3)));
    // Far more reply bytes than the sockets between it and the server can hold, none read:
    // the server's thread for it blocks in its send.
    win::Socket deaf = connectTo(server.logonPort());
    const IPC_RQ_PACKET32 large(kLarge, "");
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(deaf.sendAll(large.Bytes()));

    const auto until = Clock::now() + kBusyFor;
    std::vector<Outcome> outcomes(kSessions);
    std::vector<std::thread> sessions;
    for (int i = 0; i < kSessions; ++i)
        sessions.emplace_back([&, i] { outcomes[i] = work(entry, until, i * 7); });
    for (auto& t : sessions)
        t.join();

    for (int i = 0; i < kSessions; ++i) {
        EXPECT_GE(outcomes[i].rounds, 1) << "session " << i;
        for (const auto& f : outcomes[i].failures)
            ADD_FAILURE() << "session " << i << ": " << f;
    }
    // Both odd clients are still connected, and stopping the server ends them too.
    EXPECT_TRUE(server.waitForOpenConnections(2, 10000));
    server.stop();
}
