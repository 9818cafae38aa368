// Administration payloads against the bytes of the protocol's tables.
#include "qvlink/core/session/AdministrationRequests.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace qvlink;
using namespace qvlink::administration;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le32;

namespace {

// A profile with a distinct text in each field, so a misplaced slot shows in the bytes. The
// password is not a constructor argument; it is set through its setter, and the payload's second
// flag is expected to be 1.
CQuivUserProfile clerk()
{
    CQuivUserProfile p("CLERK", "Carl Clerk", "555-0100", "night shift", "3", "ACCOUNTS", 1, 90, 1,
                       20260101, 0, CQuivUserProfile::ExpDateMarkerValue, 20260101, 20261231);
    p.Password("secret1");
    return p;
}

// The numbers do not travel in constructor order: the constructor takes 1, 90, 1, 20260101, while
// the record starts 90, 20260101, 1, 1. 20260101 is 0x01352505, hence the bytes 05 25 35 01.
TEST(AdministrationPayloads, UserProfileIsTheFlagsThenTheRecord)
{
    const auto payload = userProfile(clerk(), 1);
    ASSERT_TRUE(payload);
    // 0 insert; 4 password changed; 8 user id (9); 17 name (51); 68 password (9);
    // 77 phone (16); 93 comments (56); 149 authority (2); 151 department (21); 172 the
    // eight numbers.
    const std::string expected = fromHex("01 00 00 00  01 00 00 00"
                                         "43 4c 45 52 4b 00 00 00 00") +
                                 field("Carl Clerk", 51) + fromHex("73 65 63 72 65 74 31 00 00") +
                                 field("555-0100", 16) + field("night shift", 56) +
                                 fromHex("33 00") + field("ACCOUNTS", 21) +
                                 fromHex("5a 00 00 00  05 25 35 01  01 00 00 00  01 00 00 00"
                                         "00 00 00 00  b9 01 aa 0d  05 25 35 01  6f 29 35 01");
    EXPECT_BYTES_EQ(expected, *payload);
    // Eight 4-byte numbers from 172 end the payload at 172 + 32 = 204.
    EXPECT_EQ(204u, payload->size());
}

TEST(AdministrationPayloads, LongFreeTextsAreCutButALongUserIdSendsNothing)
{
    CQuivUserProfile p = clerk();
    p.Comments(std::string(80, 'c'));
    const auto cut = userProfile(p, 0);
    ASSERT_TRUE(cut);
    // The comments slot is 56 bytes wide, so 80 characters are cut to 55 and the last byte stays a
    // NUL.
    EXPECT_BYTES_EQ(std::string(55, 'c') + std::string(1, '\0'), cut->substr(93, 56));
    EXPECT_BYTES_EQ(le32(0), cut->substr(0, 4));

    // Nine characters need ten bytes with the terminator, one more than the user id slot; the
    // eight of "TOOLONGP" likewise overflow the 8-byte profile slot. Cutting an id could name
    // another user, so the whole payload is refused.
    p.UserID("TOOLONGID");
    EXPECT_FALSE(userProfile(p, 0));
    EXPECT_FALSE(userId("TOOLONGID"));
    EXPECT_FALSE(profile("TOOLONGP"));
}

// Fields left unset must appear as zero bytes, so that later fields keep their offsets.
TEST(AdministrationPayloads, ImageMappingIsItsRecord)
{
    CQuivImageMapping m;
    m.QV_Report("PAYROLL");
    m.JU_App("IMAGING");
    m.QV_IndxNum(2);
    m.Map1Type("K");
    m.QV_Len1(10);
    m.ProcessVer(-1);
    const auto payload = imageMapping(m);
    ASSERT_TRUE(payload);
    // The pieces add up to 250 bytes: the last number set before the gap ends at 119, and 254 -
    // 119 - 4 = 131 zeros follow.
    std::string expected = field("PAYROLL", 8) + field("IMAGING", 31) + le32(2) +
                           std::string(31 + 4, '\0') + field("K", 2) + std::string(31 + 4, '\0') +
                           le32(10) + std::string(254 - 119 - 4, '\0');
    // Position 250 is the end of the string, so this replace appends the four bytes of -1 and
    // brings the record to 254.
    expected.replace(250, 4, fromHex("ff ff ff ff"));
    EXPECT_BYTES_EQ(expected, *payload);

    m.QV_Report("TOOLONGP");
    EXPECT_FALSE(imageMapping(m));
}

TEST(AdministrationPayloads, ImportProfileAndLogonDefaultsAreTheirRecords)
{
    CQuivImportProfile p("PAYIMP", "PAYROLL.TXT", "PAYROLL", "T", "N", 133, 20260101, 1200, 4096,
                         "Y", 8000);
    const auto payload = importProfile(p);
    ASSERT_TRUE(payload);
    // The record is packed: the one-letter text at 292 takes two bytes, so the last number starts
    // at 294 rather than at a multiple of four. The total is 298 bytes.
    EXPECT_BYTES_EQ(field("PAYIMP", 9) + field("PAYROLL.TXT", 255) + field("PAYROLL", 8) +
                        field("T", 2) + field("N", 2) + le32(133) + le32(20260101) + le32(1200) +
                        le32(4096) + field("Y", 2) + le32(8000),
                    *payload);
    p.ProfName("TOOLONGID");
    EXPECT_FALSE(importProfile(p));

    // Only four of the six numbers are set; the third and the sixth are expected to be sent as
    // zero.
    LgnDefaultsRecord r;
    r.passwordMinLength = 6;
    r.passwordDuration = 90;
    r.idleLogoffTime = 15;
    r.logonAttempts = 3;
    const auto defaults = logonDefaults(CQuivLgnDefaults(r));
    ASSERT_TRUE(defaults);
    EXPECT_BYTES_EQ(fromHex("06 00 00 00  5a 00 00 00  00 00 00 00"
                            "0f 00 00 00  03 00 00 00  00 00 00 00"),
                    *defaults);
}

TEST(AdministrationPayloads, AssignmentListsAreTextsAndCountsWithoutPadding)
{
    // This request has fixed slots, 9 + 8 = 17 bytes. The lists further down have none: each text
    // ends at its own NUL, and a 4-byte count precedes each list.
    EXPECT_BYTES_EQ(fromHex("53 41 4c 45 53 00 00 00 00  50 41 59 52 4f 4c 4c 00"),
                    *groupAndProfile("SALES", "PAYROLL"));
    // An empty profile still fills its slot with eight zero bytes, so the length does not change.
    EXPECT_BYTES_EQ(field("SALES", 9) + std::string(8, '\0'), *groupAndProfile("SALES", ""));
    EXPECT_BYTES_EQ(fromHex("53 41 4c 45 53 00  02 00 00 00  50 41 59 00  49 4e 56 00"
                            "01 00 00 00  4a 44 4f 45 00"),
                    *reportGroupInfo("SALES", {"PAY", "INV"}, {"JDOE"}));
    // An empty list is sent as a count of zero with nothing after it.
    EXPECT_BYTES_EQ(fromHex("50 41 59 00  00 00 00 00"), *profileGroups("PAY", {}));
    EXPECT_BYTES_EQ(fromHex("4a 44 4f 45 00  01 00 00 00  53 41 4c 45 53 00"),
                    *userGroups("JDOE", {"SALES"}));
    // Past the first 1000 bytes the buffer grows and keeps what it held.
    const std::vector<std::string> many(300, "GROUP001");
    const auto big = userGroups("JDOE", many);
    ASSERT_TRUE(big);
    // "JDOE" with its NUL is 5 bytes, the count 4, and each of the 300 names 9: 2709 bytes in all,
    // well past the first 1000.
    EXPECT_EQ(5u + 4u + 300u * 9u, big->size());
    EXPECT_BYTES_EQ(field("GROUP001", 9), big->substr(big->size() - 9));
    // Names longer than the server's fields send nothing.
    EXPECT_FALSE(profileGroups("TOOLONGP", {}));
    // The limit leaves room for the terminator: "GROUP001" with eight characters was accepted
    // above, while these nine are refused.
    EXPECT_FALSE(userGroups("JDOE", {"TOOLONGGR"}));
}

TEST(AdministrationPayloads, VersionsAndRecycling)
{
    // The version number follows the 8-byte name directly, giving 12 bytes; recycling adds a
    // second name slot for 20. Either name can cause a refusal, and the second is the one tried
    // below.
    EXPECT_BYTES_EQ(field("PAYROLL", 8) + le32(7), *profileVersion("PAYROLL", 7));
    EXPECT_BYTES_EQ(field("PAYROLL", 8) + le32(7) + field("ARCHIVE", 8),
                    *recycle("PAYROLL", 7, "ARCHIVE"));
    EXPECT_FALSE(recycle("PAYROLL", 7, "TOOLONGP"));
}

TEST(AdministrationPayloads, ImportHeaderAndChunks)
{
    // The path mixes both separators on purpose: only what follows the last of them, "pay.txt",
    // belongs in the header. "Text" and "None" shrink to their first letters, 54 and 4e.
    const auto header =
        importHeader("PAYIMP", "C:\\in\\data/pay.txt", "PAYROLL", "Text", "None", 133);
    ASSERT_TRUE(header);
    // 9 + 256 + 8 + 2 + 4 = 279 bytes. The chunks below carry the header in the first and last
    // request, but only once when one chunk is both. The size, 512001 or 0x0007d001, is written as
    // passed in and does not depend on the length of the chunk's data.
    const std::string expectedHeader = field("PAYIMP", 9) + field("pay.txt", 256) +
                                       field("PAYROLL", 8) + fromHex("54 4e") + le32(133);
    EXPECT_BYTES_EQ(expectedHeader, *header);

    // One chunk: both flags, the size, the header once, the data.
    EXPECT_BYTES_EQ(fromHex("01 00 00 00  01 00 00 00  03 00 00 00") + expectedHeader + "abc",
                    importChunk(*header, true, true, 3, "abc"));
    // First of several: no last flag, size and header.
    EXPECT_BYTES_EQ(fromHex("01 00 00 00  00 00 00 00  01 d0 07 00") + expectedHeader + "ab",
                    importChunk(*header, true, false, 512001, "ab"));
    // A middle chunk: flags and data only.
    EXPECT_BYTES_EQ(fromHex("00 00 00 00  00 00 00 00") + "ab",
                    importChunk(*header, false, false, 512001, "ab"));
    // The last: the header again, no size.
    EXPECT_BYTES_EQ(fromHex("00 00 00 00  01 00 00 00") + expectedHeader + "z",
                    importChunk(*header, false, true, 512001, "z"));
    // An empty file: one request, both flags, the header and no data.
    EXPECT_BYTES_EQ(fromHex("01 00 00 00  01 00 00 00  00 00 00 00") + expectedHeader,
                    importChunk(*header, true, true, 0, ""));

    // The name must fit its 9-byte slot with a NUL, so these nine characters yield no header for a
    // chunk to use.
    EXPECT_FALSE(importHeader("TOOLONGID", "a", "P", "T", "N", 0));
}

} // namespace
