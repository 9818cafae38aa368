// The server's users: however a user joins (the catalogue file in any order, the generated
// lists, an administrator's store), it is found by its id and listed in id order, and a
// page of a user list starts at its start id, in a group as among every user.
#include "testserver/CatalogueSections.h"
#include "testserver/GeneratedLists.h"
#include "testserver/TestServer.h"
#include "testserver/tests/WireClient.h"

#include "testing/HexBytes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace testserver;
using qvlink::IPC_RQ_PACKET32;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;

namespace {

// Both list requests carry the same payload and differ in their records: 9 bytes for an id alone,
// 60 for an id with its name (9 + 51).
constexpr std::uint8_t kUserIds = 78;
constexpr std::uint8_t kUserIdNames = 122;

// Out of id order on purpose: the file's order is no promise.
constexpr const char* kUsers = R"({
  "users": [{"id": "ZED", "password": "zed123", "authority": 3, "name": "Zed Last"},
            {"id": "ADMIN", "password": "admin1", "authority": 1, "name": "Ada Admin"},
            {"id": "MIA", "password": "mia123", "authority": 3, "name": "Mia Middle"},
            {"id": "CLERK", "password": "clerk1", "authority": 3, "name": "Carl Clerk"}],
  "reportGroups": [{"name": "FIN", "profiles": [], "users": ["ZED", "CLERK", "MIA"]}]
})";

// Copies the ids in the table's own iteration order and sorts nothing, so a comparison with a
// sorted list tests the order the table keeps.
std::vector<std::string> idsOf(const UserTable& users)
{
    std::vector<std::string> ids;
    for (const User& u : users)
        ids.push_back(u.id);
    return ids;
}

// An empty group asks for every user, and an empty start for the first page. The count is the most
// records the page may hold.
IPC_RQ_PACKET32 listRequest(std::uint8_t opcode, const std::string& group, const std::string& start,
                            std::int32_t count)
{
    return {opcode, field(group, 9) + field(start, 9) + le32(count)};
}

// A final reply with status 0 and the records.
std::string listReply(std::uint8_t opcode, const std::vector<std::string>& records)
{
    // The count lands in bytes 4 and 5 and the records begin at byte 6, the offsets
    // PageAfterPageReadsEveryUserOnceInIdOrder reads by hand.
    std::string bytes = fromHex("02") + std::string(1, static_cast<char>(opcode)) +
                        fromHex("00 00") + le16(static_cast<std::uint16_t>(records.size()));
    for (const std::string& r : records)
        bytes += r;
    return bytes;
}

std::string idRecord(const std::string& id)
{
    return field(id, 9);
}

std::string idNameRecord(const std::string& id, const std::string& name)
{
    return field(id, 9) + field(name, 51);
}

} // namespace

TEST(UserTable, UsersJoinedEveryWayAreFoundAndKeptInIdOrder)
{
    struct Way {
        const char* what;
        std::function<void(Catalogue&)> join;
        // The ids the join adds to the four of kUsers. Their order here doesn't matter, as the
        // expected list is sorted before use.
        std::vector<std::string> joined;
    };
    const Way ways[] = {
        {"the catalogue file, out of order", [](Catalogue&) {}, {}},
        {"added one by one, before, between and after",
         [](Catalogue& c) {
             // Against ADMIN, CLERK, MIA, ZED these land between the first two, before all, after
             // all, and between MIA and ZED.
             for (const char* id : {"BOB", "AAA", "ZZZ", "NED"}) {
                 User u;
                 u.id = id;
                 c.users.add(u);
             }
         },
         {"AAA", "BOB", "NED", "ZZZ"}},
        {"generated",
         [](Catalogue& c) { addGeneratedUsers(c, 3); },
         {"U0000001", "U0000002", "U0000003"}},
        {"a second users section",
         [](Catalogue& c) {
             // The catalogue already holds users here, so this also shows that a further section
             // adds to them and doesn't replace them.
             loadUsers(
                 nlohmann::json::parse(R"([{"id": "BEA", "password": "bea123", "authority": 3}])"),
                 c);
         },
         {"BEA"}},
    };
    for (const Way& way : ways) {
        // A fresh catalogue for each way, so ids joined by one cannot show up in the next.
        Catalogue c = parseCatalogue(kUsers);
        way.join(c);
        std::vector<std::string> expected = {"ADMIN", "CLERK", "MIA", "ZED"};
        expected.insert(expected.end(), way.joined.begin(), way.joined.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(idsOf(c.users), expected) << way.what;
        for (const std::string& id : expected) {
            const User* u = c.findUser(id);
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(u, nullptr) << way.what << ": " << id;
            EXPECT_EQ(u->id, id) << way.what;
        }
        // All four misses lie close to a real id or to none: other case, a prefix, one letter too
        // many, empty. "ZE" sorts just before ZED, so a search by order that skipped the test for
        // equality would return ZED.
        EXPECT_EQ(c.findUser("zed"), nullptr) << way.what << ": ids match exactly";
        EXPECT_EQ(c.findUser("ZE"), nullptr) << way.what;
        EXPECT_EQ(c.findUser("ZEDD"), nullptr) << way.what;
        EXPECT_EQ(c.findUser(""), nullptr) << way.what;
    }
}

TEST(UserTable, AUserIsNeverHeldTwiceAndLeavesOnlyByItsId)
{
    Catalogue c = parseCatalogue(kUsers);
    User again;
    again.id = "MIA";
    // The table itself refuses with std::invalid_argument, while the loaders below report the same
    // clash as a CatalogueError with a message.
    EXPECT_THROW(c.users.add(again), std::invalid_argument);
    // Gives the message of a CatalogueError, or "taken" when the load went through. Any other
    // exception passes out and fails the test.
    const auto refusal = [](const std::function<void()>& load) -> std::string {
        try {
            load();
        } catch (const CatalogueError& e) {
            return e.what();
        }
        return "taken";
    };
    // The password differs from the one held, so the id alone must decide that this is a
    // duplicate.
    EXPECT_EQ(refusal([&] {
                  loadUsers(nlohmann::json::parse(
                                R"([{"id": "MIA", "password": "mia456", "authority": 3}])"),
                            c);
              }),
              "user MIA: listed twice");
    // The two B entries are apart, with A between them, so comparing neighbours in the file would
    // not catch this. Through parseCatalogue the message also names the section, which the direct
    // loadUsers call above leaves out.
    EXPECT_EQ(refusal([] {
                  (void)parseCatalogue(R"({"users": [{"id": "B", "password": "b", "authority": 3},
                                              {"id": "A", "password": "a", "authority": 3},
                                              {"id": "B", "password": "c", "authority": 3}]})");
              }),
              "section \"users\": user B: listed twice");
    EXPECT_EQ(c.users.size(), 4u) << "a refused user changes nothing";

    // A prefix of a held id removes nothing, and the second erase of MIA reports false because the
    // first already took it.
    EXPECT_FALSE(c.users.erase("MI"));
    EXPECT_TRUE(c.users.erase("MIA"));
    EXPECT_FALSE(c.users.erase("MIA"));
    EXPECT_EQ(idsOf(c.users), (std::vector<std::string>{"ADMIN", "CLERK", "ZED"}));
    EXPECT_EQ(c.findUser("MIA"), nullptr);
    EXPECT_NE(c.findUser("ZED"), nullptr);
}

// Gives each test its own running server with the users of kUsers, and one connection on which
// ADMIN is logged on before the test body runs.
class UserLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        logonPort = std::make_unique<WireConnection>(server, Port::Logon);
        ASSERT_TRUE(logonPort->connected());
        ASSERT_EQ(logonPort->send(logonRequest("ADMIN", "admin1")), 0);
    }
    // Only a missing reply becomes "no reply". A reply with a non-zero status comes back as its
    // bytes, so a comparison shows what the server answered.
    std::string send(const IPC_RQ_PACKET32& request)
    {
        if (logonPort->send(request) < 0) return "no reply";
        return std::string(logonPort->reply.Data());
    }

    // Members are destroyed in reverse order: the connection goes first, then the server, then the
    // registry. The connection is a pointer because it can only be made once SetUp has started the
    // server.
    qvtest::TempRegistry registry;
    TestServer server{parseCatalogue(kUsers)};
    std::unique_ptr<WireConnection> logonPort;
};

TEST_F(UserLists, APageStartsAtItsStartIdAmongEveryUserAndInAGroup)
{
    // MIA leaves the catalogue but not the group: the group's pages pass over it.
    server.inspect([](ServerState& s) { (void)s.catalogue.users.erase("MIA"); });
    struct Case {
        const char* what;
        IPC_RQ_PACKET32 request;
        std::vector<std::string> records;
    };
    // "B" falls between ADMIN and CLERK, so that page opens at CLERK. "D" falls between CLERK and
    // the erased MIA, and with a count of 1 the page must still hold ZED: a member passed over
    // uses up no place. FIN names ZED first, yet its pages come in id order.
    const Case cases[] = {
        {"every user, first page",
         listRequest(kUserIds, "", "", 2),
         {idRecord("ADMIN"), idRecord("CLERK")}},
        {"every user, from an id held",
         listRequest(kUserIds, "", "CLERK", 9),
         {idRecord("CLERK"), idRecord("ZED")}},
        {"every user, from between two ids",
         listRequest(kUserIds, "", "B", 9),
         {idRecord("CLERK"), idRecord("ZED")}},
        {"every user, past the end", listRequest(kUserIds, "", "ZZ", 9), {}},
        {"every user with names",
         listRequest(kUserIdNames, "", "", 9),
         {idNameRecord("ADMIN", "Ada Admin"), idNameRecord("CLERK", "Carl Clerk"),
          idNameRecord("ZED", "Zed Last")}},
        {"a group, first page", listRequest(kUserIds, "FIN", "", 1), {idRecord("CLERK")}},
        {"a group, over an id the catalogue lost",
         listRequest(kUserIds, "FIN", "D", 1),
         {idRecord("ZED")}},
        {"a group, from an id held",
         listRequest(kUserIdNames, "FIN", "CLERK", 9),
         {idNameRecord("CLERK", "Carl Clerk"), idNameRecord("ZED", "Zed Last")}},
        {"a group, past the end", listRequest(kUserIds, "FIN", "ZZ", 9), {}},
    };
    // Compares the whole reply, so the status and record count are checked along with the records.
    for (const Case& c : cases)
        EXPECT_BYTES_EQ(listReply(c.request.Opcode(), c.records), send(c.request)) << c.what;
}

// A long list read page after page, each from the last id of the one before (as the client
// reads it), holds every user once, in id order.
TEST_F(UserLists, PageAfterPageReadsEveryUserOnceInIdOrder)
{
    server.inspect([](ServerState& s) { addGeneratedUsers(s.catalogue, 500); });
    std::vector<std::string> expected;
    server.inspect([&](ServerState& s) { expected = idsOf(s.catalogue.users); });
    // The 500 generated users and the four of kUsers.
    ASSERT_EQ(expected.size(), 504u);

    std::vector<std::string> read;
    std::string start;
    // The bound ends the loop if the start id stops advancing. Eight pages suffice: the first
    // brings 64 new ids and each later one at most 63, so seven give 442 and the eighth holds 63
    // records, the repeated id and the last 62.
    for (int pages = 0; pages < 100; ++pages) {
        const std::string reply = send(listRequest(kUserIds, "", start, 64));
        ASSERT_GE(reply.size(), 6u);
        // Little-endian. The casts keep a byte of 0x80 or more from being sign-extended where char
        // is signed.
        const std::size_t count =
            static_cast<unsigned char>(reply[4]) | static_cast<unsigned char>(reply[5]) << 8;
        // Guards the substr calls below, and also catches send's "no reply": its bytes 4 and 5,
        // 'e' and 'p', would read as a count of 28773.
        ASSERT_EQ(reply.size(), 6 + count * 9);
        for (std::size_t i = 0; i < count; ++i) {
            // Going through c_str() cuts the field at its first zero byte, so the id compares
            // equal to an unpadded one.
            const std::string id = reply.substr(6 + i * 9, 9).c_str();
            // Each page repeats its start id, the last of the page before.
            if (i == 0 && !read.empty() && id == read.back()) continue;
            read.push_back(id);
        }
        // A short page is the last. Had the list ended exactly on a full page, the next would hold
        // just the repeated id and stop the loop here.
        if (count < 64) break;
        start = read.back();
    }
    EXPECT_EQ(read, expected);
}
