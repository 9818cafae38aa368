#include "qvlink/core/session/CatalogueRequests.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace qvlink::catalogue;
using qvtest::expectPayloads;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;
using qvtest::PayloadCase;
using qvtest::zeros;

namespace {

std::vector<PayloadCase> payloadCases()
{
    CustomMatchQuery q;
    q.criteria = "AMOUNT > 100";
    q.fieldDefinitions = "AMOUNT,NAME";
    q.orderBy = "NAME";
    q.startProfile = "PAYROLL";
    q.startVersion = 7;
    q.startPage = 12;
    q.startLine = 3;
    q.direction = 1;

    return {
        // 0 start group (9); 9 direction; 13 count; 17 user id (9).
        {"ReportGroups", reportGroups("SALES", 1, 999, "JDOE"),
         fromHex("53 41 4c 45 53 00 00 00 00"
                 "01 00 00 00"
                 "e7 03 00 00"
                 "4a 44 4f 45 00 00 00 00 00")},
        // 0 group (9); 9 start profile (8); 17 direction; 21 count.
        {"ReportProfiles", reportProfiles("", "INVOICE", 0, 999),
         fromHex("00 00 00 00 00 00 00 00 00"
                 "49 4e 56 4f 49 43 45 00"
                 "00 00 00 00"
                 "e7 03 00 00")},
        // 0 user id (9); 9 group (9); 18 start profile (8); 26 direction; 30 count.
        {"ProfilesForUser", profilesForUser("JDOE", "SALES", "", 1, 1),
         field("JDOE", 9) + field("SALES", 9) + zeros(8) + le32(1) + le32(1)},
        // 0 profile (8); 8 start version; 12 direction; 16 count.
        {"ReportVersions", reportVersions("PAYROLL", 2147483647u, 0, 99),
         fromHex("50 41 59 52 4f 4c 4c 00"
                 "ff ff ff 7f"
                 "00 00 00 00"
                 "63 00 00 00")},
        // 0 start name (9); 9 direction; 13 count.
        {"NameList", nameList("CUSTNO", 1, 999), field("CUSTNO", 9) + le32(1) + le32(999)},
        // 0 id (9); 9 start profile (8); 17 start index number.
        {"MasterIndexDef", masterIndexDef("CUSTNO", "PAYROLL", 2),
         field("CUSTNO", 9) + field("PAYROLL", 8) + le32(2)},
        // 0 id (9); 9 key (51); 60 start profile (8); 68 start version; 72 start index;
        // 76 direction; 80 count.
        {"MasterMatches", masterMatches("CUSTNO", "10042", "", 0, 0, 1, 19),
         field("CUSTNO", 9) + field("10042", 51) + zeros(8) + le32(0) + le32(0) + le32(1) +
             le32(19)},
        {"ProfileName", profileName("PAYROLL"), fromHex("50 41 59 52 4f 4c 4c 00")},
        // 0 group (9); 9 start user (9); 18 count.
        {"UserList", userList("", "JDOE", 19),
         zeros(9) + fromHex("4a 44 4f 45 00 00 00 00 00  13 00 00 00")},
        // 0 start group (9); 9 direction; 13 count; 17 profile (8).
        {"GroupsOfProfile", groupsOfProfile("", 1, 999, "PAYROLL"),
         zeros(9) + le32(1) + le32(999) + field("PAYROLL", 8)},
        // 0 start name (12); 12 direction; 16 count.
        {"ArchiveGroups", archiveGroups("ARCH01", 1, 999),
         field("ARCH01", 12) + le32(1) + le32(999)},
        // 0 start name (21); 21 direction; 25 count.
        {"Departments", departments("", 0, 999), zeros(21) + le32(0) + le32(999)},
        // 0 id (9); 9 start key (51); 60 direction; 64 count.
        {"MasterIndexData", masterIndexData("CUSTNO", "100", 1, 999),
         field("CUSTNO", 9) + field("100", 51) + le32(1) + le32(999)},
        // 0 id (9); 9 count (16-bit); 11 criteria count (16-bit); 13 criteria, 54 each,
        // room for 20: field, operator, value (51), connector.
        {"MasterIndexDataAt",
         masterIndexDataAt("CUSTNO", 50,
                           {qvlink::CSearchFieldCriteria(1, 5, "100", 1),
                            qvlink::CSearchFieldCriteria(2, 1, "X", 3)}),
         field("CUSTNO", 9) + le16(50) + le16(2) + fromHex("01 05") + field("100", 51) +
             fromHex("01") + fromHex("02 01") + field("X", 51) + fromHex("03") + zeros(18 * 54)},
        // 0 criteria (192); 192 field definitions (192); 384 order by (128); 512 start
        // profile (8); 520 start version; 524 direction; 528 count; 532 page; 536 line.
        {"CustomMatches", customMatches(kCustomMatches, q, 19),
         field("AMOUNT > 100", 192) + field("AMOUNT,NAME", 192) + field("NAME", 128) +
             field("PAYROLL", 8) + le32(7) + le32(1) + le32(19) + le32(12) + le32(3)},
        {"CustomMatches2", customMatches(kCustomMatches2, q, 19),
         field("AMOUNT > 100", 192) + field("AMOUNT,NAME", 192) + field("NAME", 128) +
             field("PAYROLL", 8) + le32(7) + le32(1) + le32(19) + le32(12) + le32(3)},
        // 0 criteria (1024); 1024 field definitions (1024); 2048 order by (256);
        // 2304 start profile (8); 2312 version; 2316 direction; 2320 count; 2324 page;
        // 2328 line.
        {"CustomMatches3", customMatches(kCustomMatches3, q, 19),
         field("AMOUNT > 100", 1024) + field("AMOUNT,NAME", 1024) + field("NAME", 256) +
             field("PAYROLL", 8) + le32(7) + le32(1) + le32(19) + le32(12) + le32(3)},
        {"CustomIndexInfo", customIndexInfo("JDOE"), field("JDOE", 64)},
        {"CustomIndexScript", customIndexScript(-2), fromHex("fe ff ff ff")},
        {"ImportFileNames", importFileNames("*.TXT"), field("*.TXT", 255)},
        // 0 file name (254); 254 file type.
        {"FileRequest", fileRequest("FORM1.bmp", 106), field("FORM1.bmp", 254) + le32(106)},
        // 0 profile (8); 8 template name (31).
        {"ExportTemplate", exportTemplate("PAYROLL", "Monthly totals"),
         field("PAYROLL", 8) + field("Monthly totals", 31)},
    };
}

} // namespace

TEST(CatalogueRequests, PayloadsMatchTheirLayouts)
{
    expectPayloads(payloadCases());
}

TEST(CatalogueRequests, PayloadSizesAreThoseOfTheSummary)
{
    const std::pair<Payload, std::size_t> sizes[] = {
        {reportGroups("", 1, 1, ""), 26},
        {reportProfiles("", "", 1, 1), 25},
        {profilesForUser("", "", "", 1, 1), 34},
        {reportVersions("A", 0, 1, 1), 20},
        {nameList("", 1, 1), 17},
        {masterIndexDef("", "", 0), 21},
        {masterMatches("", "", "", 0, 0, 1, 1), 84},
        {profileName(""), 8},
        {userList("", "", 1), 22},
        {groupsOfProfile("", 1, 1, ""), 25},
        {archiveGroups("", 1, 1), 20},
        {departments("", 1, 1), 29},
        {masterIndexData("", "", 1, 1), 68},
        {masterIndexDataAt("A", 1, {}), 1093},
        {customMatches(kCustomMatches, {}, 1), 540},
        {customMatches(kCustomMatches3, {}, 1), 2332},
        {customIndexInfo(""), 64},
        {customIndexScript(0), 4},
        {importFileNames(""), 255},
        {fileRequest("", 15), 258},
        {exportTemplate("", ""), 39},
    };
    for (const auto& [payload, size] : sizes) {
        ASSERT_TRUE(payload.has_value());
        EXPECT_EQ(payload->size(), size);
    }
}

TEST(CatalogueRequests, TextThatFillsItsFieldIsRefusedNotCut)
{
    EXPECT_TRUE(reportGroups("ABCDEFGH", 1, 1, ""));   // 8 characters and the terminator
    EXPECT_FALSE(reportGroups("ABCDEFGHI", 1, 1, "")); // would need 10 bytes
    EXPECT_FALSE(reportVersions("PAYROLL1", 0, 1, 1)); // profile slot of 8
    EXPECT_FALSE(masterMatches("A", std::string(51, 'K'), "", 0, 0, 1, 1));
    EXPECT_FALSE(fileRequest(std::string(254, 'x'), 106));
    EXPECT_TRUE(fileRequest(std::string(253, 'x'), 106));
}

// Free texts are cut to their fields: the short custom-match form carries at most 191, 191
// and 127 characters, each followed by its terminator.
TEST(CatalogueRequests, FreeTextsAreCutToTheirFields)
{
    CustomMatchQuery q;
    q.criteria = std::string(300, 'c');
    q.fieldDefinitions = std::string(192, 'f');
    q.orderBy = std::string(128, 'o');
    q.startProfile = "PAY";
    const auto payload = customMatches(kCustomMatches, q, 19);
    ASSERT_TRUE(payload);
    EXPECT_BYTES_EQ(std::string(191, 'c') + std::string(1, '\0') + std::string(191, 'f') +
                        std::string(1, '\0') + std::string(127, 'o') + std::string(1, '\0') +
                        "PAY" + std::string(5, '\0'),
                    payload->substr(0, 520));
    // A profile name is still refused rather than cut.
    q.startProfile = "PAYROLL12";
    EXPECT_FALSE(customMatches(kCustomMatches, q, 19));
}

TEST(CatalogueRequests, MasterIndexDataRefusesWhatItsSlotsCannotHold)
{
    const std::vector<qvlink::CSearchFieldCriteria> twenty(20, {1, 1, "A", 1});
    const std::vector<qvlink::CSearchFieldCriteria> twentyOne(21, {1, 1, "A", 1});
    EXPECT_TRUE(masterIndexDataAt("CUSTNO", 1000, twenty));
    EXPECT_FALSE(masterIndexDataAt("CUSTNO", 1000, twentyOne));
    EXPECT_FALSE(masterIndexDataAt("CUSTNO", 1001, {}));
}
