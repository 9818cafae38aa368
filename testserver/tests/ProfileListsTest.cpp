// The profile lists of the logon port: pages served from the lists the server keeps ready
// carry the bytes each record has on its own, and a change to the catalogue shows in the
// next page however it was made.
#include "testserver/CatalogueLookup.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace testserver;
using qvlink::IPC_RQ_PACKET32;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;

namespace {

constexpr std::uint8_t kProfiles = 71;
constexpr std::uint8_t kProfilesForUser = 179;
constexpr std::int32_t kForward = 1;
constexpr std::int32_t kBackward = 0;

Catalogue catalogue()
{
    Catalogue c;
    for (const auto& [id, password, authority] :
         {std::tuple{"ADMIN", "admin1", 1}, std::tuple{"CLERK", "clerk1", 3}}) {
        User u;
        u.id = id;
        u.password = password;
        u.authority = authority;
        c.users.add(u);
    }
    for (const auto& [name, description] :
         {std::pair{"ALPHA", "Alpha ledger"}, std::pair{"BETA", "Beta register"},
          // Longer than the field: the record cuts it.
          std::pair{"DELTA", "Delta daily balances by branch and region"}}) {
        Profile p;
        p.name = name;
        p.description = description;
        c.profiles.push_back(p);
    }
    // FIN names a profile the catalogue lacks.
    c.reportGroups = {{"FIN", {"ALPHA", "BETA", "GHOST"}, {"CLERK"}},
                      {"OPS", {"BETA", "DELTA"}, {"ADMIN", "CLERK"}}};
    sortCatalogue(c);
    return c;
}

// A profile record as the wire carries it: the name in 8 bytes, the description in 31, each
// cut and NUL-terminated.
std::string record(const std::string& name, const std::string& description = "")
{
    return field(name, 8) + field(description.substr(0, 30), 31);
}

const std::string kAlpha = record("ALPHA", "Alpha ledger");
const std::string kBeta = record("BETA", "Beta register");
const std::string kDelta = record("DELTA", "Delta daily balances by branch");
const std::string kGhost = record("GHOST");

// A final reply to `opcode` with status 0 and the records.
std::string page(std::uint8_t opcode, const std::vector<std::string>& records)
{
    std::string bytes = fromHex("02") + std::string(1, static_cast<char>(opcode)) +
                        fromHex("00 00") + le16(static_cast<std::uint16_t>(records.size()));
    for (const std::string& r : records)
        bytes += r;
    return bytes;
}

IPC_RQ_PACKET32 groupRequest(const std::string& group, const std::string& start,
                             std::int32_t direction, std::int32_t count)
{
    return {kProfiles, field(group, 9) + field(start, 8) + le32(direction) + le32(count)};
}

IPC_RQ_PACKET32 userRequest(const std::string& user, const std::string& group,
                            const std::string& start, std::int32_t direction, std::int32_t count)
{
    return {kProfilesForUser,
            field(user, 9) + field(group, 9) + field(start, 8) + le32(direction) + le32(count)};
}

class ProfileLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        logonPort = std::make_unique<WireConnection>(server, Port::Logon);
        ASSERT_TRUE(logonPort->connected());
        ASSERT_EQ(send(logonRequest("ADMIN", "admin1")).status, 0);
    }

    struct Answer {
        std::uint16_t status = 0xFFFF;
        std::string data;
    };
    Answer send(const IPC_RQ_PACKET32& request)
    {
        const int status = logonPort->send(request);
        if (status < 0) return {};
        return {static_cast<std::uint16_t>(status), std::string(logonPort->reply.Data())};
    }
    // Whether the server holds any list ready right now.
    bool listsKept()
    {
        bool kept = false;
        server.inspect([&](ServerState& s) { kept = !s.profileLists.empty(); });
        return kept;
    }

    qvtest::TempRegistry registry;
    TestServer server{catalogue()};
    std::unique_ptr<WireConnection> logonPort;
};

} // namespace

TEST_F(ProfileLists, PagesCarryTheRecordsOfTheirNamesEitherWayFromAnyStart)
{
    struct Case {
        const char* what;
        IPC_RQ_PACKET32 request;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"group, first page", groupRequest("FIN", "", kForward, 2), {kAlpha, kBeta}},
        {"group, from a name held", groupRequest("FIN", "BETA", kForward, 9), {kBeta, kGhost}},
        {"group, from a name between two", groupRequest("FIN", "B", kForward, 9), {kBeta, kGhost}},
        {"group, past the end", groupRequest("FIN", "ZZZ", kForward, 9), {}},
        {"group, last page backwards", groupRequest("FIN", "", kBackward, 2), {kGhost, kBeta}},
        {"group, backwards from a name held",
         groupRequest("FIN", "BETA", kBackward, 9),
         {kBeta, kAlpha}},
        {"group, backwards from a name between two",
         groupRequest("FIN", "C", kBackward, 9),
         {kBeta, kAlpha}},
        {"every profile", groupRequest("", "", kForward, 9), {kAlpha, kBeta, kDelta}},
        {"every profile, backwards", groupRequest("", "C", kBackward, 9), {kBeta, kAlpha}},
        {"a user's groups",
         userRequest("CLERK", "", "", kForward, 9),
         {kAlpha, kBeta, kDelta, kGhost}},
        {"a user's groups, backwards",
         userRequest("CLERK", "", "DELTA", kBackward, 2),
         {kDelta, kBeta}},
        {"a user's group", userRequest("CLERK", "OPS", "", kForward, 9), {kBeta, kDelta}},
        {"a group the user is not in", userRequest("ADMIN", "FIN", "", kForward, 9), {}},
        {"another user's groups", userRequest("ADMIN", "", "", kBackward, 9), {kDelta, kBeta}},
    };
    // Each twice: once as the list is made, once from the list kept; every list stays
    // beside the others.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const Answer answer = send(c.request);
            EXPECT_BYTES_EQ(page(c.request.Opcode(), c.records), answer.data)
                << c.what << ", round " << round;
        }
    }
}

TEST_F(ProfileLists, AChangeShowsInTheNextPageWhoeverMadeIt)
{
    ASSERT_BYTES_EQ(page(kProfiles, {kAlpha, kBeta, kDelta}),
                    send(groupRequest("", "", kForward, 9)).data);
    ASSERT_BYTES_EQ(page(kProfiles, {kAlpha, kBeta, kGhost}),
                    send(groupRequest("FIN", "", kForward, 9)).data);

    // A test's own change to the catalogue.
    server.inspect([](ServerState& s) {
        const_cast<Profile*>(findProfile(s.catalogue, "ALPHA"))->description = "Changed";
    });
    const std::string changed = record("ALPHA", "Changed");
    EXPECT_BYTES_EQ(page(kProfiles, {changed, kBeta, kDelta}),
                    send(groupRequest("", "", kForward, 9)).data);

    // An administrator deletes a profile: it leaves every list.
    ASSERT_EQ(send({89, field("BETA", 8)}).status, 0);
    EXPECT_BYTES_EQ(page(kProfiles, {changed, kDelta}),
                    send(groupRequest("", "", kForward, 9)).data);
    EXPECT_BYTES_EQ(page(kProfiles, {changed, kGhost}),
                    send(groupRequest("FIN", "", kForward, 9)).data);
    EXPECT_BYTES_EQ(page(kProfilesForUser, {changed, kDelta, kGhost}),
                    send(userRequest("CLERK", "", "", kForward, 9)).data);

    // A handler a test adds may change the catalogue, even one that then fails.
    server.addHandler(Port::Logon, 99, [](RequestContext& ctx) -> Reply {
        ctx.server.catalogue.reportGroups.front().profiles.push_back("ZULU");
        throw std::runtime_error("failed halfway");
    });
    EXPECT_NE(send({99, ""}).status, 0);
    EXPECT_BYTES_EQ(page(kProfiles, {changed, kGhost, record("ZULU")}),
                    send(groupRequest("FIN", "", kForward, 9)).data);
}

TEST_F(ProfileLists, OnlyRequestsThatMayChangeTheCatalogueDropTheListsKept)
{
    ASSERT_EQ(send(groupRequest("", "", kForward, 9)).status, 0);
    EXPECT_TRUE(listsKept());
    // inspect() itself may have changed the catalogue.
    EXPECT_FALSE(listsKept());

    // Other lists and the report port's pages and pings keep them.
    ASSERT_EQ(send(groupRequest("", "", kForward, 9)).status, 0);
    ASSERT_EQ(send({70, field("", 9) + le32(kForward) + le32(9) + field("", 9)}).status, 0);
    WireConnection reportPort(server, Port::Report);
    ASSERT_TRUE(reportPort.connected());
    ASSERT_GE(reportPort.send(qvlink::IPC_RQ_PACKET(40)), 0) << "the ping is answered";
    EXPECT_TRUE(listsKept());

    // A request that only reads, but is not known to: the lists go.
    ASSERT_EQ(send(groupRequest("", "", kForward, 9)).status, 0);
    ASSERT_EQ(send({116, ""}).status, 0);
    EXPECT_FALSE(listsKept());
}
