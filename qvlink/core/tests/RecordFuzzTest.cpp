// Random, truncated and damaged buffers for every record of the catalogue, index
// definition and report definition families: decoding must fail cleanly or succeed, and
// what decodes must come back equal from a second encode and decode.
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivIndexPage.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"

#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

using namespace qvlink;
using namespace qvtest;

namespace {

// fuzzDecode rotates through three kinds of buffer, so 3000 runs give 1000 each of random,
// truncated and altered bytes.
constexpr int kIterations = 3000;
// Fixed, so that a failing buffer comes up again on the next run. Each use adds its own offset,
// which keeps the records from sharing one random sequence.
constexpr unsigned kSeed = 20240131;

CReportDefinition sampleDefinition()
{
    CReportDefinition def;
    def.PcRptName("PAYROLL");
    def.FontBold(1);
    // The number of identifiers matters to the ReportDefinitionRecords test: its count offsets
    // step over exactly three of them.
    for (int i = 0; i < 3; ++i)
        def.AddReportIdentifier(CQuivReportIdentifier("PAYROLL", "ID", i, 1, 2, 3));
    for (int d = 1; d <= 3; ++d) {
        // Index d gets d index fields and 3 - d test fields, so the three definitions carry 1 and
        // 2, 2 and 1, then 3 and 0. Unequal counts make a mix-up of the two lists visible, and the
        // last covers an empty list.
        CIndexDefinition* index = def.AddIndexDefinition(CIndexDefinition(d));
        index->Name("INDEX");
        for (int i = 0; i < d; ++i)
            index->NewIndexField()->PutLength(5);
        for (int i = 0; i < 3 - d; ++i)
            index->NewTestField()->Literal("X");
    }
    return def;
}

rp_USER_INDEX2 sampleIndexPage()
{
    rp_USER_INDEX2 rec;
    rec.indexValue = "KEY";
    rec.pageNumber = 4;
    rec.rows = {1, 2, 3, 4, 5};
    // At 300 bytes the data is longer than a single length byte could express.
    rec.data = std::string(300, 'd');
    return rec;
}

} // namespace

TEST(RecordFuzz, CatalogueRecords)
{
    fuzzDecode<INDEXVALUE_STR>(encoded(INDEXVALUE_STR{"VALUE", 7}), kSeed, kIterations,
                               [](const INDEXVALUE_STR& r) { (void)CIndexValue(r); });
    fuzzDecode<REPORT_VERSION_STR>(
        encoded(REPORT_VERSION_STR{"P", 1, "TXT", "A", "D", "T", 9, "RD", "RT"}), kSeed + 1,
        kIterations, [](const REPORT_VERSION_STR& r) { (void)CQuivVersion(r); });
    fuzzDecode<ReportGroupRecord>(encoded(ReportGroupRecord{"GROUP"}), kSeed + 2, kIterations,
                                  [](const ReportGroupRecord& r) { (void)CQuivGroup(r); });
    fuzzDecode<ReportProfileRecord>(encoded(ReportProfileRecord{"PROF", "Description"}), kSeed + 3,
                                    kIterations,
                                    [](const ReportProfileRecord& r) { (void)CQuivProfile(r); });
    fuzzDecode<rp_USER_INDEX2>(encoded(sampleIndexPage()), kSeed + 4, kIterations,
                               [](const rp_USER_INDEX2& r) {
                                   const CQuivIndexPage page(r);
                                   // A page may come without data. Where it has some, the byte
                                   // just past its length must be a terminator, even when the
                                   // record came from altered bytes.
                                   if (page.Data() != nullptr) {
                                       ASSERT_EQ(page.Data()[page.Length()], '\0');
                                   }
                               });
    fuzzDecode<SearchCriterionRecord>(encoded(SearchCriterionRecord{1, 2, "V", 3}), kSeed + 5,
                                      kIterations);
}

TEST(RecordFuzz, IndexDefinitionRecords)
{
    CIndexDefinition def(3);
    def.Name("CUSTOMER");
    // The lengths run 0, 1, 2, 3, so a field of length zero is among them.
    for (int i = 0; i < 4; ++i)
        def.NewIndexField()->PutLength(static_cast<std::uint16_t>(i));
    def.NewTestField()->Literal("LIT");

    INDEX_DESCRIPTOR_STR descriptor;
    def.GetIndexDefinition(descriptor);
    fuzzDecode<INDEX_DESCRIPTOR_STR>(encoded(descriptor), kSeed + 10, kIterations,
                                     [](const INDEX_DESCRIPTOR_STR& r) {
                                         const CIndexDefinition d(r);
                                         // Whatever field count the altered bytes claim, the class
                                         // must stay within its limit: 5 fields from this record,
                                         // 6 of each kind from CSerIndexDef below.
                                         ASSERT_LE(d.GetFieldCount(), 5);
                                     });
    fuzzDecode<INDEX_FIELD_STR>(encoded(descriptor.fields[0]), kSeed + 11, kIterations);

    const CSerIndexDef ser = def.GetSerIndexDef();
    fuzzDecode<CSerIndexDef>(encoded(ser), kSeed + 12, kIterations, [](const CSerIndexDef& r) {
        const CIndexDefinition d(r);
        ASSERT_LE(d.GetFieldCount(), 6);
        ASSERT_LE(d.GetTestFieldCount(), 6);
    });
    fuzzDecode<REPORT_INDEX_STR>(encoded(ser.header), kSeed + 13, kIterations);
    fuzzDecode<INDEX_FIELD_WHOLE_STR>(encoded(ser.fields[0]), kSeed + 14, kIterations,
                                      [](const INDEX_FIELD_WHOLE_STR& r) { (void)CIndexField(r); });
    fuzzDecode<TEST_FIELD_STR>(encoded(ser.testFields[0]), kSeed + 15, kIterations,
                               [](const TEST_FIELD_STR& r) { (void)CTestField(r); });

    FullIndexRecord full;
    full.header = ser.header;
    // These are the four index fields added to the definition above; the test field is not carried
    // over.
    for (std::size_t i = 0; i < 4; ++i)
        full.fields[i] = ser.fields[i];
    fuzzDecode<FullIndexRecord>(
        encoded(full), kSeed + 16, kIterations,
        [](const FullIndexRecord& r) { ASSERT_LE(CIndexDefinition(r).GetFieldCount(), 5); });

    IndexFileHeader header;
    header.indexName = "CUSTOMER";
    header.components = {KeyComponent{"A", 1, 2, 3, 4, 1}, KeyComponent{"B", 1, 2, 3, 4, 0}};
    // The sample has two components, yet the definition must have exactly 5 fields for each header
    // that decodes, hence equality here and not an upper limit.
    fuzzDecode<IndexFileHeader>(
        encoded(header), kSeed + 17, kIterations,
        [](const IndexFileHeader& r) { ASSERT_EQ(CIndexDefinition(r, 1).GetFieldCount(), 5); });
    fuzzDecode<KeyComponent>(encoded(header.components[0]), kSeed + 18, kIterations);
}

TEST(RecordFuzz, ReportDefinitionRecords)
{
    const ReportDefinitionBody body = sampleDefinition().GetReportDefinitionBody();
    const std::string valid = encoded(body);
    // Shared by fuzzDecode and the count loop below. A failed assertion leaves only this lambda,
    // so the calling loop goes on to its next buffer.
    auto use = [](const ReportDefinitionBody& r) {
        const CReportDefinition d(r);
        ASSERT_LE(d.IndexDefinitionCount(), 10);
        ASSERT_LE(d.ReportIdentifierCount(), 10);
    };
    fuzzDecode<ReportDefinitionBody>(valid, kSeed + 20, kIterations, use);
    fuzzDecode<ReportDefinitionRecord>(encoded(body.record), kSeed + 21, kIterations);
    fuzzDecode<ReportIdentifierRecord>(encoded(body.identifiers[0]), kSeed + 22, kIterations);

    // Random bytes rarely hit a count; set the counts themselves to random values too.
    std::mt19937 rng(kSeed + 23);
    // The last two offsets lie past the three identifiers of 39 bytes each: 938 + 117 + 53 = 1108,
    // and 1112. They hold only for the layout sampleDefinition() produces, so changing its
    // identifiers moves them.
    const std::size_t countOffsets[] = {930, 934, 938 + 3 * 39 + 53, 938 + 3 * 39 + 57};
    for (int i = 0; i < kIterations; ++i) {
        std::string bytes = valid;
        const std::size_t at = countOffsets[rng() % 4];
        // Two draws in three give 0 to 15, which falls on both sides of the limit of 10 checked in
        // `use`; the third may be any 32-bit value.
        const std::uint32_t value = rng() % 3 ? rng() % 16 : static_cast<std::uint32_t>(rng());
        bytes.replace(at, 4, le32(value));
        // Half the runs keep the full length, so that the changed count alone decides; the others
        // are cut anywhere from empty to whole.
        bytes.resize(rng() % 2 ? bytes.size() : rng() % (bytes.size() + 1));
        WireReader r(bytes);
        ReportDefinitionBody back;
        if (back.decode(r)) {
            // A body may not report a greater size than the buffer it was decoded from, which
            // would show a count accepted without the bytes to back it.
            ASSERT_LE(back.size(), bytes.size());
            ASSERT_NO_FATAL_FAILURE(expectStableTrip(back, bytes));
            use(back);
        }
    }
}
