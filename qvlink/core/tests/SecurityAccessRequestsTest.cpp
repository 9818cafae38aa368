// The security field and security index requests byte for byte: payloads against the
// protocol's layouts, and the parallel arrays of their replies.
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/session/SecurityFieldRequests.h"
#include "qvlink/core/session/SecurityIndexRequests.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace qvlink;
using namespace qvlink::securityop;
using qvtest::expectPayloads;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;
using qvtest::PayloadCase;

namespace {

TEST(SecurityAccessRequests, PayloadsMatchTheirLayouts)
{
    const std::vector<CQuivSecurityIndexCriteria> criteria = {{2, 1, "REGION", 1, 1},
                                                              {3, 7, "DEPT", 3, 2}};
    const std::vector<PayloadCase> cases = {
        // 142: 0 start field name (31); 31 direction; 35 count.
        {"SecurityFields", fieldList("REGION", 1, 699),
         field("REGION", 31) + fromHex("01 00 00 00"
                                       "bb 02 00 00")},
        // 138: name and description, NUL-terminated, back to back.
        {"UpdateSecurityField", fieldUpdate("REGION", "Sales region"),
         fromHex("52 45 47 49 4f 4e 00"
                 "53 61 6c 65 73 20 72 65 67 69 6f 6e 00")},
        // 139: 0 field name (31).
        {"DeleteSecurityField", fieldName("REGION"), field("REGION", 31)},
        // 143: 0 owner (9); 9 field name (31); 40 start value (31); 71 direction; 75 count.
        {"SecurityFieldValues", fieldValueList("JDOE", "REGION", "NORTH", 0, 999),
         field("JDOE", 9) + field("REGION", 31) + field("NORTH", 31) +
             fromHex("00 00 00 00"
                     "e7 03 00 00")},
        // 140: owner, field name, old value, new value, NUL-terminated, back to back.
        {"UpdateSecurityFieldValue", fieldValueUpdate("JDOE", "REGION", "NORTH", "SOUTH"),
         fromHex("4a 44 4f 45 00"
                 "52 45 47 49 4f 4e 00"
                 "4e 4f 52 54 48 00"
                 "53 4f 55 54 48 00")},
        {"UpdateSecurityFieldValueNewValue", fieldValueUpdate("JDOE", "REGION", "", "EAST"),
         fromHex("4a 44 4f 45 00 52 45 47 49 4f 4e 00 00 45 41 53 54 00")},
        // 141: 0 owner (9); 9 field name (31); 40 value (31).
        {"DeleteSecurityFieldValue", fieldValueKey("PAYVIEW", "REGION", "NORTH"),
         field("PAYVIEW", 9) + field("REGION", 31) + field("NORTH", 31)},
        // 148: 0 owner (9); 9 start profile (8); 17 start index number; 21 direction;
        // 25 count.
        {"SecurityIndexes", indexList("JDOE", "PAYROLL", 2, 1, 999),
         fromHex("4a 44 4f 45 00 00 00 00 00"
                 "50 41 59 52 4f 4c 4c 00"
                 "02 00 00 00"
                 "01 00 00 00"
                 "e7 03 00 00")},
        // 147: owner and profile NUL-terminated, index number, count, then per criterion
        // index field, comparison operator, security field name, connector, order.
        {"UpdateSecurityIndex", indexUpdate("JDOE", "PAYROLL", 3, criteria),
         fromHex("4a 44 4f 45 00"
                 "50 41 59 52 4f 4c 4c 00"
                 "03 00 00 00"
                 "02 00 00 00"
                 "02 00 00 00 01 00 00 00 52 45 47 49 4f 4e 00 01 00 00 00 01 00 00 00"
                 "03 00 00 00 07 00 00 00 44 45 50 54 00 03 00 00 00 02 00 00 00")},
        {"UpdateSecurityIndexNoCriteria", indexUpdate("G", "P", 1, {}),
         fromHex("47 00 50 00 01 00 00 00 00 00 00 00")},
        // 149: 0 owner (9); 9 profile (8); 17 index number, one byte.
        {"DeleteSecurityIndex", indexDelete("JDOE", "PAYROLL", 44),
         field("JDOE", 9) + field("PAYROLL", 8) + fromHex("2c")},
        {"DeleteSecurityIndex255", indexDelete("JDOE", "PAYROLL", 255),
         field("JDOE", 9) + field("PAYROLL", 8) + fromHex("ff")},
        // 150: 0 owner (9); 9 profile (8); 17 index number, 32-bit.
        {"SecurityIndexCriteria", indexKey("JDOE", "PAYROLL", 300),
         field("JDOE", 9) + field("PAYROLL", 8) + fromHex("2c 01 00 00")},
    };
    expectPayloads(cases);
}

TEST(SecurityAccessRequests, PayloadsThatWouldAddressAnotherObjectAreRefused)
{
    using namespace std::string_literals;
    // An index number whose low byte names another index: 300 would delete 44.
    EXPECT_FALSE(indexDelete("JDOE", "PAYROLL", 300));
    EXPECT_FALSE(indexDelete("JDOE", "PAYROLL", 256));
    EXPECT_FALSE(indexDelete("JDOE", "PAYROLL", -1));
    // Names and keys too long for their fields are never cut into another's.
    EXPECT_FALSE(fieldName(std::string(31, 'F')));
    EXPECT_FALSE(fieldUpdate(std::string(31, 'F'), ""));
    EXPECT_FALSE(fieldValueKey("ABCDEFGHI", "REGION", "NORTH"));
    EXPECT_FALSE(fieldValueUpdate("JDOE", "REGION", "", std::string(31, 'V')));
    EXPECT_FALSE(indexUpdate("JDOE", "PAYROLL1", 1, {}));
    EXPECT_FALSE(indexList("JDOE", "PAYROLL1", 0, 1, 999));
    // A NUL inside a variable payload's text would shift every later part.
    EXPECT_FALSE(fieldValueUpdate("JD"s + '\0' + "E", "REGION", "", "X"));
    // More criteria than a reply can carry back are not saved.
    std::vector<CQuivSecurityIndexCriteria> many(100, CQuivSecurityIndexCriteria(1, 1, "F", 3, 1));
    EXPECT_TRUE(indexUpdate("JDOE", "P", 1, many));
    many.emplace_back(1, 1, "F", 3, 2);
    EXPECT_FALSE(indexUpdate("JDOE", "P", 1, many));
}

TEST(SecurityAccessRequests, DescriptionIsCutToItsField)
{
    // A free text: cut to 30 characters, as the server's field holds it.
    const auto p = fieldUpdate("REGION", std::string(40, 'd'));
    ASSERT_TRUE(p);
    EXPECT_BYTES_EQ(fromHex("52 45 47 49 4f 4e 00") + std::string(30, 'd') + fromHex("00"), *p);
}

// A reply of two 31-byte arrays: header, count at 4, the first array from 6, the second
// from 6 + 31 x slots.
std::string pairReply(std::uint16_t count,
                      const std::vector<std::pair<std::string, std::string>>& e, std::size_t slots,
                      std::size_t size = 0)
{
    std::string r = fromHex("02 8e 00 00") + le16(count);
    r.resize(size == 0 ? 6 + 62 * slots : size, '\0');
    for (std::size_t i = 0; i < e.size(); ++i) {
        r.replace(6 + 31 * i, 31, field(e[i].first, 31));
        r.replace(6 + 31 * slots + 31 * i, 31, field(e[i].second, 31));
    }
    return r;
}

TEST(SecurityAccessRequests, FieldAndValueRepliesReadParallelArrays)
{
    // Fields: names from 6, descriptions from 21706.
    const auto fields =
        readFieldArrays(pairReply(2, {{"DEPT", "Department"}, {"REGION", "Region"}}, 700), 699);
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 2u);
    EXPECT_EQ((*fields)[1].first, "REGION");
    EXPECT_EQ((*fields)[1].second, "Region");
    const std::string fieldReply = pairReply(1, {{"A", "B"}}, 700);
    EXPECT_BYTES_EQ(field("B", 31), fieldReply.substr(21706, 31));

    // Values: field names from 6, values from 31006.
    const auto values =
        readFieldValueArrays(pairReply(2, {{"DEPT", "SALES"}, {"REGION", "NORTH"}}, 1000), 999);
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 2u);
    EXPECT_EQ((*values)[0].first, "DEPT");
    EXPECT_EQ((*values)[0].second, "SALES");
    EXPECT_EQ((*values)[1].second, "NORTH");
}

TEST(SecurityAccessRequests, RepliesBeyondTheirSlotsFail)
{
    struct Case {
        const char* name;
        std::optional<std::vector<TextPair>> result;
    };
    const Case cases[] = {
        {"more fields than slots", readFieldArrays(pairReply(701, {}, 700, 64000), 5000)},
        {"more fields than asked", readFieldArrays(pairReply(3, {}, 700), 2)},
        // The second field's description ends at 21706 + 62 = 21768.
        {"descriptions cut off", readFieldArrays(pairReply(2, {}, 700, 21767), 699)},
        {"more values than slots", readFieldValueArrays(pairReply(1001, {}, 1000, 64000), 5000)},
        {"values cut off", readFieldValueArrays(pairReply(1, {}, 1000, 31036), 999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result);
    }
}

// An index list reply: profiles (8) from 6, index numbers from 8006, names (31) from
// 12006.
std::string indexReply(std::uint16_t count, std::size_t size = 43006)
{
    std::string r = fromHex("02 94 00 00") + le16(count);
    r.resize(std::max<std::size_t>(size, 43006), '\0');
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 1000); ++i) {
        r.replace(6 + 8 * i, 8, field("P" + std::to_string(i), 8));
        r.replace(8006 + 4 * i, 4, le32(static_cast<std::uint32_t>(i + 1)));
        r.replace(12006 + 31 * i, 31, field("INDEX" + std::to_string(i), 31));
    }
    r.resize(size);
    return r;
}

TEST(SecurityAccessRequests, IndexListReplyReadsParallelArrays)
{
    const auto entries = readIndexArrays(indexReply(2), 999);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[1].profile, "P1");
    EXPECT_EQ((*entries)[1].indexNumber, 2);
    EXPECT_EQ((*entries)[1].indexName, "INDEX1");
    EXPECT_FALSE(readIndexArrays(indexReply(1001, 64000), 5000));
    // The second entry's name ends at 12006 + 62.
    EXPECT_FALSE(readIndexArrays(indexReply(2, 12067), 999));
}

// A criteria reply: index fields from 6, bytes 406 to 3505 unread, comparison operators
// from 3506, security field names (31) from 3906, connectors from 7006, orders from 7406.
std::string criteriaReply(std::uint16_t count, std::size_t size = 7806)
{
    std::string r = fromHex("02 96 00 00") + le16(count);
    r.resize(7806, '\0');
    // What the client does not read is filled with bytes it must not take for anything.
    r.replace(406, 3100, std::string(3100, 'x'));
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 100); ++i) {
        r.replace(6 + 4 * i, 4, le32(static_cast<std::uint32_t>(i + 1)));
        r.replace(3506 + 4 * i, 4, le32(static_cast<std::uint32_t>(i % 7 + 1)));
        r.replace(3906 + 31 * i, 31, field("FIELD" + std::to_string(i) + "   ", 31));
        r.replace(7006 + 4 * i, 4, le32(i + 1 == count ? 3 : 1));
        r.replace(7406 + 4 * i, 4, le32(static_cast<std::uint32_t>(100 - i)));
    }
    r.resize(size);
    return r;
}

TEST(SecurityAccessRequests, CriteriaReplyReadsParallelArraysInReplyOrder)
{
    const auto two = readCriteriaArrays(criteriaReply(2));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    const CQuivSecurityIndexCriteria& second = (*two)[1];
    EXPECT_EQ(second.IndexField(), 2);
    EXPECT_EQ(second.CompareOp(), 2);
    EXPECT_EQ(second.SecurityField(), "FIELD1"); // trimmed
    EXPECT_EQ(second.BooleanOp(), 3);
    EXPECT_EQ(second.Order(), 99);
    EXPECT_EQ((*two)[0].Order(), 100); // reply order, not sorted

    // All 100 slots in use.
    const auto full = readCriteriaArrays(criteriaReply(100));
    ASSERT_TRUE(full);
    ASSERT_EQ(full->size(), 100u);
    EXPECT_EQ(full->back().IndexField(), 100);
    EXPECT_EQ(full->back().SecurityField(), "FIELD99");
    EXPECT_EQ(full->back().Order(), 1);
    // One more than the slots, or slots not received whole, fail the reply.
    EXPECT_FALSE(readCriteriaArrays(criteriaReply(101)));
    EXPECT_FALSE(readCriteriaArrays(criteriaReply(2, 7409)));
    EXPECT_TRUE(readCriteriaArrays(criteriaReply(0, 6)));
}

} // namespace
