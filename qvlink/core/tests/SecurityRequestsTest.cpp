// The security group requests byte for byte: payloads against the protocol's layouts, and
// the parallel arrays of the group list reply.
#include "qvlink/core/session/SecurityRequests.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace qvlink::securityop;
using qvtest::expectPayloads;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::PayloadCase;

namespace {

TEST(SecurityRequests, PayloadsMatchTheirLayouts)
{
    const std::vector<PayloadCase> cases = {
        // 0 start name (9); 9 direction; 13 count.
        {"SecurityGroups", groupList("PAYVIEW", 1, 999),
         fromHex("50 41 59 56 49 45 57 00 00"
                 "01 00 00 00"
                 "e7 03 00 00")},
        // 0 group (9); 9 start user id (9); 18 direction; 22 count.
        {"GroupMembers", memberList("LEADS", "JDOE", 0, 999),
         fromHex("4c 45 41 44 53 00 00 00 00"
                 "4a 44 4f 45 00 00 00 00 00"
                 "00 00 00 00"
                 "e7 03 00 00")},
        // Name and description NUL-terminated, the 32-bit count, the members.
        {"UpdateGroup", groupUpdate("PAYVIEW", "Payroll", {"ASMITH", "JDOE"}),
         fromHex("50 41 59 56 49 45 57 00"
                 "50 61 79 72 6f 6c 6c 00"
                 "02 00 00 00"
                 "41 53 4d 49 54 48 00"
                 "4a 44 4f 45 00")},
        {"UpdateGroupNoMembers", groupUpdate("G", "", {}), fromHex("47 00 00 00 00 00 00")},
        {"DeleteGroup", groupName("PAYVIEW"), fromHex("50 41 59 56 49 45 57 00 00")},
        // 0 supervisor (9); 9 user id (9).
        {"AssignSupervisor", supervisorPair("BOSS", "JDOE"),
         fromHex("42 4f 53 53 00 00 00 00 00"
                 "4a 44 4f 45 00 00 00 00 00")},
    };
    expectPayloads(cases);
}

TEST(SecurityRequests, TextsThatWouldChangeTheRequestAreRefused)
{
    // Too long for the slot: never cut into another group's name.
    EXPECT_FALSE(groupName("PAYVIEWER"));
    EXPECT_FALSE(memberList("G", "ABCDEFGHI", 1, 999));
    EXPECT_FALSE(supervisorPair("BOSS", "ABCDEFGHI"));
    // A NUL inside a text would end it early and shift every later field.
    using namespace std::string_literals;
    EXPECT_FALSE(groupUpdate("G"s + '\0' + "X", "", {}));
    EXPECT_FALSE(groupUpdate("G", "", {"A"s + '\0' + "B"}));
}

// A group list reply: header, count at 4, names (9) from 6, descriptions (31) from 9006.
std::string groupReply(std::uint16_t count,
                       const std::vector<std::pair<std::string, std::string>>& e,
                       std::size_t size = 40006)
{
    std::string r = fromHex("02 82 00 00") + le16(count);
    r.resize(size, '\0');
    for (std::size_t i = 0; i < e.size(); ++i) {
        r.replace(6 + 9 * i, 9, field(e[i].first, 9));
        r.replace(9006 + 31 * i, 31, field(e[i].second, 31));
    }
    return r;
}

TEST(SecurityRequests, GroupListReplyReadsParallelArrays)
{
    const auto entries = readGroupArrays(
        groupReply(2, {{"LEADS", "Team leads"}, {"PAYVIEW", "Payroll readers"}}), 999);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, "LEADS");
    EXPECT_EQ((*entries)[0].description, "Team leads");
    EXPECT_EQ((*entries)[1].name, "PAYVIEW");
    EXPECT_EQ((*entries)[1].description, "Payroll readers");
}

TEST(SecurityRequests, GroupListReplyBeyondItsSlotsFails)
{
    struct Case {
        const char* name;
        std::string reply;
        std::int32_t asked;
    };
    const Case cases[] = {
        {"more than the slots", groupReply(1001, {}, 64000), 5000},
        {"more than asked", groupReply(3, {}), 2},
        // The descriptions of two entries end at 9068.
        {"descriptions cut off", groupReply(2, {}, 9067), 999},
        {"no count", fromHex("02 82 00 00 01"), 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readGroupArrays(c.reply, c.asked));
    }
}

} // namespace
