// Payloads of the requests that store definitions whole, against the bytes of the
// protocol's tables: report definitions (153) and their overlay chunks (125), master
// index definitions ('l', 'm'), export templates (98) and user template lists (158).
#include "qvlink/core/session/DefinitionStoreRequests.h"
#include "testing/HexBytes.h"

#include <gtest/gtest.h>

using namespace qvlink;
using namespace qvlink::administration;
using qvtest::field;
using qvtest::fromHex;
using qvtest::le16;
using qvtest::le32;

namespace {

// `bytes` written over `into` at `offset`.
void put(std::string& into, std::size_t offset, const std::string& bytes)
{
    into.replace(offset, bytes.size(), bytes);
}

CQuivMasterIndex customerNumber()
{
    return CQuivMasterIndex(
        "CUSTNO",
        {CMasterIndexAssignedProfileIndex("INVOICE", 1, 6),
         CMasterIndexAssignedProfileIndex("STMTS", 2, 0)},
        {CMasterIndexField("CUSTOMER NUMBER", 2, 10, 1), CMasterIndexField("REGION", 1, 4, 2)});
}

TEST(DefinitionStorePayloads, MasterIndexDefinitionFillsItsSlotsInListOrder)
{
    const auto payload = masterIndexDef(customerNumber());
    ASSERT_TRUE(payload);
    std::string expected(699, '\0');
    // 0 count; 4 the slots (name, profile, index number, versions to keep).
    put(expected, 0, fromHex("02 00 00 00"));
    put(expected, 4,
        fromHex("43 55 53 54 4e 4f 00 00 00  49 4e 56 4f 49 43 45 00  01 00 00 00  06 00 00 00"));
    put(expected, 29,
        fromHex("43 55 53 54 4e 4f 00 00 00  53 54 4d 54 53 00 00 00  02 00 00 00  00 00 00 00"));
    // 229 field count; 231 the fields (name, field name, type, order number, length).
    put(expected, 229, fromHex("02 00"));
    put(expected, 231,
        field("CUSTNO", 9) + field("CUSTOMER NUMBER", 31) +
            fromHex("02 00 00 00  01 00 00 00  0a 00 00 00"));
    put(expected, 283,
        field("CUSTNO", 9) + field("REGION", 31) +
            fromHex("01 00 00 00  02 00 00 00  04 00 00 00"));
    EXPECT_BYTES_EQ(expected, *payload);
}

TEST(DefinitionStorePayloads, MasterIndexWithoutAssignmentsStillNamesItselfInTheFirstSlot)
{
    const auto payload = masterIndexDef(CQuivMasterIndex("CUSTNO", {}, {}));
    ASSERT_TRUE(payload);
    std::string expected(699, '\0');
    put(expected, 4, field("CUSTNO", 9));
    EXPECT_BYTES_EQ(expected, *payload);

    EXPECT_BYTES_EQ(fromHex("43 55 53 54 4e 4f 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00"),
                    *deleteMasterIndexDef("CUSTNO"));
}

TEST(DefinitionStorePayloads, MasterIndexLimitsRefuseThePayload)
{
    CQuivMasterIndex full = customerNumber();
    for (int i = 0; i < 7; ++i)
        full.AddAssignedProfileIndexes(
            CMasterIndexAssignedProfileIndex("P" + std::to_string(i), 1, 0));
    EXPECT_TRUE(masterIndexDef(full)); // nine
    CQuivMasterIndex tooMany = full;
    tooMany.AddAssignedProfileIndexes(CMasterIndexAssignedProfileIndex("P9", 1, 0));
    EXPECT_FALSE(masterIndexDef(tooMany));

    CQuivMasterIndex fields = customerNumber();
    for (int i = 0; i < 7; ++i)
        fields.NewIndexField()->Name("F" + std::to_string(i));
    EXPECT_TRUE(masterIndexDef(fields));
    fields.NewIndexField();
    EXPECT_FALSE(masterIndexDef(fields));

    EXPECT_FALSE(masterIndexDef(CQuivMasterIndex("TOOLONGID", {}, {})));
    EXPECT_FALSE(masterIndexDef(
        CQuivMasterIndex("CUSTNO", {CMasterIndexAssignedProfileIndex("TOOLONGP", 1, 0)}, {})));
    EXPECT_FALSE(deleteMasterIndexDef("TOOLONGID"));
}

std::vector<CQuivExpTempInfo> templateNames(const std::vector<std::string>& names)
{
    std::vector<CQuivExpTempInfo> out;
    for (const std::string& n : names) {
        ExpTempListRecord r;
        r.pcRptName = "INVOICE";
        r.templateName = n;
        out.emplace_back(r);
    }
    return out;
}

TEST(DefinitionStorePayloads, UserTemplateListIsTheCountTheKeysAndThousandNameSlots)
{
    const auto payload =
        userTemplateList("CLERK", "INVOICE", templateNames({"Invoice amounts", "By region"}));
    ASSERT_TRUE(payload);
    std::string expected(31019, '\0');
    put(expected, 0,
        fromHex("02 00  43 4c 45 52 4b 00 00 00 00  49 4e 56 4f 49 43 45 00") +
            field("Invoice amounts", 31) + field("By region", 31));
    EXPECT_BYTES_EQ(expected, *payload);

    EXPECT_BYTES_EQ(fromHex("00 00  43 4c 45 52 4b 00 00 00 00  49 4e 56 4f 49 43 45 00"),
                    userTemplateList("CLERK", "INVOICE", {})->substr(0, 19));
    const auto thousand =
        userTemplateList("CLERK", "INVOICE", templateNames(std::vector<std::string>(1000, "T")));
    ASSERT_TRUE(thousand);
    EXPECT_BYTES_EQ(fromHex("e8 03"), thousand->substr(0, 2));
    EXPECT_BYTES_EQ(field("T", 31), thousand->substr(31019 - 31));
    EXPECT_FALSE(
        userTemplateList("CLERK", "INVOICE", templateNames(std::vector<std::string>(1001, "T"))));
    EXPECT_FALSE(userTemplateList("CLERK", "INVOICE", templateNames({std::string(31, 'n')})));
    EXPECT_FALSE(userTemplateList("TOOLONGID", "INVOICE", {}));
}

CReportDefinition payroll()
{
    CReportDefinition d;
    d.PcRptName("PAYROLL");
    d.Description("Monthly payroll");
    d.ArchGroup("ARCH2024");
    d.DateRow(2);
    d.DateColumn(110);
    d.DateLength(10);
    d.MaxVerToKeep(24);
    d.FormOverlay("PAYFORM");
    d.HeaderRows(5);
    d.ReportType("T");
    d.FontName("Courier New");
    d.FontSize(9);
    d.FontBold(5);
    d.OverlayX(10);
    d.OverlayY(20);
    d.OverlayWidth(816);
    d.OverlayHeight(1056);
    d.AddReportIdentifier(CQuivReportIdentifier("PAYROLL", "TITLE", 1, 1, 50, 16));
    CIndexDefinition index(1);
    index.Name("EMPLOYEE");
    index.SetIndexType("P");
    index.SecurityIndex(1);
    *index.NewIndexField() = CIndexField("EMPNO", 8, 2, 0, 1, 1, 0, CIndexLevel::Page, 0);
    *index.NewTestField() =
        CTestField("KIND", "T", "SAL", 0, 0, 30, 3, 1, 0, 0, 0, CIndexLevel::Page);
    d.AddIndexDefinition(std::move(index));
    return d;
}

TEST(DefinitionStorePayloads, ReportDefinitionIsTheFlagThenTheBody)
{
    const auto payload = reportDefinition(payroll().GetReportDefinitionBody(), 1);
    ASSERT_TRUE(payload);

    std::string record(930, '\0');
    put(record, 0, field("PAYROLL", 8) + field("Monthly payroll", 31) + field("ARCH2024", 12));
    put(record, 51, le32(2) + le32(110) + le32(10) + le32(0) + le32(0) + le32(0) + le32(24));
    put(record, 334, field("PAYFORM", 261));
    put(record, 595, le32(5));
    put(record, 646, field("T", 2));
    put(record, 652, field("Courier New", 256));
    put(record, 908, le32(9) + fromHex("31 00") + le32(10) + le32(20) + le32(816) + le32(1056));

    // Identifier: profile, ID name, sequence, row, column, length.
    const std::string identifier =
        field("PAYROLL", 8) + field("TITLE", 21) + le32(1) + le16(1) + le16(50) + le16(16);
    // Index header: no profile name, name, number, type, the value kept at 45 (-1),
    // security flag, one field, one test field.
    const std::string header = std::string(8, '\0') + field("EMPLOYEE", 31) + le32(1) +
                               field("P", 2) + fromHex("ff ff ff ff") + le32(1) + le32(1) + le32(1);
    // Index field: 10 bytes not interpreted, name, line, column, length, type, ascending,
    // order number, level, century.
    const std::string indexField = std::string(10, '\0') + field("EMPNO", 31) + le16(0) + le32(1) +
                                   le32(8) + le32(2) + field("T", 2) + le32(0) + field("P", 2) +
                                   le32(0);
    // Test field: 12 bytes not sent, name, line, column, length, true test, test type,
    // literal, level, order number.
    const std::string testField = std::string(12, '\0') + field("KIND", 31) + le32(0) + le32(30) +
                                  le32(3) + field("T", 2) + le32(1) + field("SAL", 51) +
                                  field("P", 2) + le32(0);
    const std::string expected =
        le32(1) + record + le32(1) + le32(1) + identifier + header + indexField + testField;
    EXPECT_EQ(4u + 930u + 8u + 39u + 61u + 67u + 118u, expected.size());
    EXPECT_BYTES_EQ(expected, *payload);

    // An update carries 0; a profile name that does not fit refuses the payload.
    EXPECT_BYTES_EQ(le32(0),
                    reportDefinition(payroll().GetReportDefinitionBody(), 0)->substr(0, 4));
    CReportDefinition tooLong = payroll();
    tooLong.PcRptName("TOOLONGP");
    EXPECT_FALSE(reportDefinition(tooLong.GetReportDefinitionBody(), 1));
}

// The identification criteria and an identifier's or index definition's name reach the
// server whole or the definition is refused: a cut criteria text would test other values, a
// cut name would be another identifier or index. The longest that fit go as they are.
TEST(DefinitionStorePayloads, ReportDefinitionRefusesCriteriaOrNamesThatDoNotFit)
{
    struct Case {
        const char* what;
        std::size_t criteria;
        std::size_t idName;
        std::size_t indexName;
        bool sent;
    };
    for (const Case& c : {Case{"each at its room", 254, 20, 30, true},
                          Case{"criteria one byte over", 255, 20, 30, false},
                          Case{"six criteria of 50", 6 * 55, 20, 30, false},
                          Case{"identifier name one over", 10, 21, 30, false},
                          Case{"index name one over", 10, 20, 31, false}}) {
        SCOPED_TRACE(c.what);
        CReportDefinition d = payroll();
        d.GetIndexDefinition(0)->Name(std::string(c.indexName, 'X'));
        d.DataValue(std::string(c.criteria, 'A'));
        d.AddReportIdentifier(
            CQuivReportIdentifier("PAYROLL", std::string(c.idName, 'N'), 2, 1, 1, 1));
        const auto payload = reportDefinition(d.GetReportDefinitionBody(), 1);
        ASSERT_EQ(c.sent, payload.has_value());
        if (c.sent) {
            EXPECT_BYTES_EQ(field(std::string(c.criteria, 'A'), 255), payload->substr(4 + 79, 255));
        }
    }
}

TEST(DefinitionStorePayloads, OverlayChunks)
{
    // First chunk: flags, total, name (258), directory flag, then the data from 274.
    const auto first = overlayChunk(true, false, 512001, "FORM", 1, "ab");
    ASSERT_TRUE(first);
    EXPECT_BYTES_EQ(fromHex("01 00 00 00  00 00 00 00  01 d0 07 00") + field("FORM", 258) +
                        fromHex("01 00 00 00") + "ab",
                    *first);
    EXPECT_EQ(276u, first->size());
    // A later chunk: flags and data from 8.
    EXPECT_BYTES_EQ(fromHex("00 00 00 00  01 00 00 00") + "z",
                    *overlayChunk(false, true, 512001, "FORM", 1, "z"));
    // A picture of one chunk carries both flags; the cache's copy carries directory flag 0.
    EXPECT_BYTES_EQ(fromHex("01 00 00 00  01 00 00 00  00 00 00 00") + field("F.bmp", 258) +
                        fromHex("00 00 00 00"),
                    *overlayChunk(true, true, 0, "F.bmp", 0, ""));
    EXPECT_FALSE(overlayChunk(true, true, 0, std::string(258, 'n'), 1, ""));
}

TEST(DefinitionStorePayloads, ExportTemplateIsItsRecord)
{
    CQuivExportTemplate t;
    t.PcRptName("INVOICE");
    t.Description("Invoice amounts");
    t.SepChar(",");
    t.Owner("CLERK");
    t.NewExportField()->ColumnName("ACCOUNT");
    const auto payload = exportTemplate(t);
    ASSERT_TRUE(payload);
    ASSERT_EQ(22819u, payload->size());
    EXPECT_BYTES_EQ(field("INVOICE", 8) + field("Invoice amounts", 31), payload->substr(0, 39));
    EXPECT_BYTES_EQ(field(",", 2), payload->substr(65, 2));
    EXPECT_BYTES_EQ(field("1", 2) + field("CLERK", 9) + le32(1), payload->substr(340, 15));
    EXPECT_BYTES_EQ(le32(0) + field("ACCOUNT", 33), payload->substr(355, 37));

    CQuivExportTemplate longName = t;
    longName.Description(std::string(31, 'd'));
    EXPECT_FALSE(exportTemplate(longName));
    CQuivExportTemplate longProfile = t;
    longProfile.PcRptName("TOOLONGP");
    EXPECT_FALSE(exportTemplate(longProfile));
}

} // namespace
