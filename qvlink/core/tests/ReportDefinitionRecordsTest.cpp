/*
 * Pins down the byte layout of a report definition body and the behaviour of the classes built
 * from it. Helper functions assemble sample bytes piece by piece, so a test can decode them, look
 * at the values and compare what is encoded again. The body is a 930-byte record, two counts, the
 * identifiers and then the index definitions, whose lengths depend on counts of their own. The
 * record tests cover widths, truncation, limits and text conversion. The class tests cover
 * copying, list limits, deletion and shared ownership of list elements.
 */
#include "qvlink/core/records/CReportDefinition.h"

#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

using namespace qvlink;
using namespace qvtest;

namespace {

// The 930-byte record, placed field by field from its table.
std::string definitionRecordBytes(const char* fontBold = "1")
{
    std::string b = field("PAYROLL", 8) + field("Monthly payroll", 31) + field("ARCH01", 12);
    // Seven 4-byte numbers fill offsets 51 to 78, so the next text starts at 51 + 28 = 79. The
    // trailing numbers in these comments are such running offsets, and inserting or widening a
    // field shifts the ones after it.
    for (std::int32_t v : {1, 2, 10, 1, 15, 8, 30})
        b += i32(v);                     // 51: date, time, versions
    b += field("1 1 PAY ^1 2 5 X", 255); // 79
    b += field("PAYFORM", 261);          // 334
    for (std::int32_t v : {3, 2, 1, 99, 2, 5})
        b += i32(v); // 595: rows, versions, cache
    b += field("N", 2) + i32(4) + field("TXT", 4) + field("Y", 2) + field("1", 2) + i32(12);
    b += field("RES01", 9) + field("T", 2) + i32(6); // 637, 646, 648
    b += field("Courier New", 256) + i32(10);        // 652, 908
    b += field(fontBold, 2);                         // 912
    for (std::int32_t v : {96, 48, 816, 1056})
        b += i32(v); // 914: overlay
    return b;
}

// One identifier takes 39 bytes: 8 + 21 for the names, 4 for the sequence number and 2 each for
// row, column and length. The size and offset sums in the tests below rely on that 39.
std::string identifierBytes(const std::string& profile, const std::string& id, std::int32_t seq,
                            std::int16_t row, std::int16_t column, std::int16_t length)
{
    return field(profile, 8) + field(id, 21) + i32(seq) + i16(row) + i16(column) + i16(length);
}

// One index definition as the client writes it (profile name zero, value at 8 of the
// test field zero): `fields` index fields and `tests` test fields.
std::string indexBytes(const std::string& name, std::int32_t number, int fields, int tests)
{
    // The header is 61 bytes long, with the field count at offset 53 and the test field count at
    // 57. The counts test overwrites those two places, so the order here must not change.
    std::string b = zeros(8) + field(name, 31) + i32(number) + field("P", 2) + i32(-1) + i32(0) +
                    i32(fields) + i32(tests);
    // An index field adds 67 bytes and a test field 118. An index with 2 fields and 1 test field
    // is therefore 61 + 134 + 118 = 313 bytes long.
    for (int i = 0; i < fields; ++i)
        b += zeros(10) + field("F" + std::to_string(i), 31) + le16(1) + le32(10) + le32(6) +
             le32(1) + field("T", 2) + le32(static_cast<std::uint32_t>(i)) + field("P", 2) +
             le32(0);
    for (int i = 0; i < tests; ++i)
        b += zeros(12) + field("T" + std::to_string(i), 31) + le32(2) + le32(1) + le32(3) +
             field("T", 2) + le32(1) + field("ABC", 51) + field("P", 2) +
             le32(static_cast<std::uint32_t>(i));
    return b;
}

std::string bodyBytes()
{
    // Both counts stand together ahead of both lists: identifiers at offset 930, index definitions
    // at 934. The counts must match what is appended after them, here two identifiers and two
    // indexes, 1457 bytes in total.
    return definitionRecordBytes() + i32(2) + i32(2) +
           identifierBytes("PAYROLL", "TITLE", 1, 1, 30, 7) +
           identifierBytes("PAYROLL", "DEPT", 2, 3, 1, 4) + indexBytes("CUSTOMER", 1, 2, 1) +
           indexBytes("DATE", 2, 1, 0);
}

// Uses EXPECT_TRUE because a fatal ASSERT cannot be used in a function that returns a value. After
// a failed decode the test is marked failed but still goes on with whatever the body holds.
ReportDefinitionBody decodedBody(const std::string& bytes)
{
    ReportDefinitionBody body;
    WireReader r(bytes);
    EXPECT_TRUE(body.decode(r));
    return body;
}

// Also requires the returned result and the reader's own state to agree, on failure as well as on
// success, so a caller may rely on either.
bool decodes(const std::string& bytes)
{
    ReportDefinitionBody body;
    WireReader r(bytes);
    const bool ok = body.decode(r);
    EXPECT_EQ(ok, r.ok());
    return ok;
}

} // namespace

TEST(ReportDefinitionRecords, DefinitionRecordGolden)
{
    const std::string bytes = definitionRecordBytes();
    ASSERT_EQ(bytes.size(), ReportDefinitionRecord::Size);
    const auto rec = decodeReencode<ReportDefinitionRecord>(bytes);
    EXPECT_EQ(rec.pcRptName, "PAYROLL");
    EXPECT_EQ(rec.archGroup, "ARCH01");
    EXPECT_EQ(rec.timeColumn, 15);
    EXPECT_EQ(rec.maxVerToKeep, 30);
    EXPECT_EQ(rec.dataValue, "1 1 PAY ^1 2 5 X");
    EXPECT_EQ(rec.formOverlay, "PAYFORM");
    EXPECT_EQ(rec.cacheCount, 5);
    EXPECT_EQ(rec.repSepOnly, "N");
    EXPECT_EQ(rec.maxRptToKeep, 4);
    EXPECT_EQ(rec.currentExt, "TXT");
    EXPECT_EQ(rec.autoPurgeOption, "1");
    EXPECT_EQ(rec.autoPurgeValue, 12);
    EXPECT_EQ(rec.resourceID, "RES01");
    EXPECT_EQ(rec.reportType, "T");
    EXPECT_EQ(rec.maxToKeep, 6);
    EXPECT_EQ(rec.fontName, "Courier New");
    EXPECT_EQ(rec.fontSize, 10);
    EXPECT_EQ(rec.fontBold, "1");
    EXPECT_EQ(rec.overlayX, 96);
    EXPECT_EQ(rec.overlayHeight, 1056);
    expectEveryTruncationFails<ReportDefinitionRecord>(bytes);

    // Every text is cut to its width and never spills into the next field.
    ReportDefinitionRecord longer = rec;
    // One byte of a width is not available for text: 8 bytes keep the 7 characters "PAYROLL", 261
    // bytes keep 260 and 2 bytes keep one.
    longer.pcRptName = "PAYROLL2024";
    longer.formOverlay = std::string(300, 'o');
    longer.repSepOnly = "NO";
    longer.resourceID = "RESOURCE-ID-TOO-LONG";
    const std::string out = encoded(longer);
    ASSERT_EQ(out.size(), ReportDefinitionRecord::Size);
    EXPECT_BYTES_EQ(field("PAYROLL", 8), out.substr(0, 8));
    EXPECT_BYTES_EQ(field(std::string(260, 'o'), 261), out.substr(334, 261));
    // The header row count directly follows the overlay name, so its unchanged 3 shows that the
    // 300 characters stopped at their width. The report type after the resource ID serves the same
    // purpose below.
    EXPECT_BYTES_EQ(i32(3), out.substr(595, 4));
    EXPECT_BYTES_EQ(field("N", 2), out.substr(619, 2));
    EXPECT_BYTES_EQ(field("RESOURCE", 9), out.substr(637, 9));
    EXPECT_BYTES_EQ(field("T", 2), out.substr(646, 2));
}

TEST(ReportDefinitionRecords, IdentifierRecordGolden)
{
    // The negative row makes sure that the 16-bit position is read and written as a signed number.
    const std::string bytes = identifierBytes("PAYROLL", "TITLE", 1, -2, 30, 7);
    ASSERT_EQ(bytes.size(), ReportIdentifierRecord::Size);
    const auto rec = decodeReencode<ReportIdentifierRecord>(bytes);
    EXPECT_EQ(rec.profileName, "PAYROLL");
    EXPECT_EQ(rec.idName, "TITLE");
    EXPECT_EQ(rec.sequenceNumber, 1);
    EXPECT_EQ(rec.row, -2);
    EXPECT_EQ(rec.column, 30);
    EXPECT_EQ(rec.length, 7);
    expectEveryTruncationFails<ReportIdentifierRecord>(bytes);
    // The 21-byte name keeps 20 of the 25 characters, and the numbers behind it stay in place.
    EXPECT_BYTES_EQ(identifierBytes("PAYROLL", std::string(20, 'I'), 1, -2, 30, 7),
                    encoded(ReportIdentifierRecord{"PAYROLL", std::string(25, 'I'), 1, -2, 30, 7}));

    // The ID name loses its trailing blanks; the profile name is kept as read.
    const CQuivReportIdentifier id(ReportIdentifierRecord{"PAY    ", "TITLE   ", 3, -1, 2, 3});
    EXPECT_EQ(id.ProfileName(), "PAY    ");
    EXPECT_EQ(id.IDName(), "TITLE");
    EXPECT_EQ(id.SequenceNum(), 3);
    EXPECT_EQ(id.Row(), -1);
    ReportIdentifierRecord out;
    id.GetReportIdDef(out);
    EXPECT_BYTES_EQ(identifierBytes("PAY    ", "TITLE", 3, -1, 2, 3), encoded(out));
    // Trimming must happen on each way into the object: construction from a record, assignment
    // from a record, and construction from single values, where a trailing tab goes as well as a
    // blank.
    CQuivReportIdentifier assigned;
    assigned = ReportIdentifierRecord{"P", "ID  ", 1, 1, 1, 1};
    EXPECT_EQ(assigned.IDName(), "ID");
    EXPECT_EQ(CQuivReportIdentifier("P", "X \t", 1, 2, 3, 4).IDName(), "X");
    const CQuivReportIdentifier none;
    EXPECT_EQ(none.IDName() + none.ProfileName(), "");
    EXPECT_EQ(none.SequenceNum() + none.Row() + none.Column() + none.Length(), 0);
}

TEST(ReportDefinitionRecords, BodyGoldenThroughTheDefinition)
{
    const std::string bytes = bodyBytes();
    const auto body = decodeReencode<ReportDefinitionBody>(bytes);
    EXPECT_EQ(body.size(), bytes.size());
    expectEveryTruncationFails<ReportDefinitionBody>(bytes);

    // Goes through the class rather than the plain records: the values must be reachable by its
    // getters, with the font flag turned from the text "1" into the number 1. List positions
    // outside the range, past the end or negative, give a null pointer.
    const CReportDefinition def(body);
    EXPECT_EQ(def.PcRptName(), "PAYROLL");
    EXPECT_EQ(def.Description(), "Monthly payroll");
    EXPECT_EQ(def.DateRow(), 1);
    EXPECT_EQ(def.DateLength(), 10);
    EXPECT_EQ(def.TimeLength(), 8);
    EXPECT_EQ(def.HeaderRows(), 3);
    EXPECT_EQ(def.MaxVers(), 99);
    EXPECT_EQ(def.CacheType(), 2);
    EXPECT_EQ(def.AutoPurge(), "Y");
    EXPECT_EQ(def.FontBold(), 1);
    EXPECT_EQ(def.OverlayWidth(), 816);
    ASSERT_EQ(def.ReportIdentifierCount(), 2);
    EXPECT_EQ(def.GetReportIdentifier(1)->IDName(), "DEPT");
    EXPECT_EQ(def.GetReportIdentifier(2), nullptr);
    ASSERT_EQ(def.IndexDefinitionCount(), 2);
    EXPECT_EQ(def.GetIndexDefinition(0)->GetName(), "CUSTOMER");
    EXPECT_EQ(def.GetIndexDefinition(0)->GetFieldCount(), 2);
    EXPECT_EQ(def.GetIndexDefinition(0)->GetTestFieldCount(), 1);
    EXPECT_EQ(def.GetIndexDefinition(1)->GetName(), "DATE");
    EXPECT_EQ(def.GetIndexDefinition(-1), nullptr);

    // Sent back, the definition gives the same bytes.
    EXPECT_BYTES_EQ(bytes, encoded(def.GetReportDefinitionBody()));
}

// Builds definitions through the class and compares the computed size, the encoded length and a
// hand-made sum. The row {10, 10, 6, 6} fills both lists to their limit of ten.
TEST(ReportDefinitionRecords, BodySizeFollowsTheCounts)
{
    const struct {
        int identifiers;
        int definitions;
        int fields;
        int tests;
    } cases[] = {{0, 0, 0, 0}, {1, 3, 2, 1}, {10, 10, 6, 6}, {4, 1, 0, 6}, {0, 2, 6, 0}};
    for (const auto& c : cases) {
        CReportDefinition def;
        for (int i = 0; i < c.identifiers; ++i)
            ASSERT_NE(def.AddReportIdentifier(CQuivReportIdentifier("P", "ID", i, 1, 1, 1)),
                      nullptr);
        for (int d = 0; d < c.definitions; ++d) {
            // The returned pointer refers to the element held in the list, not to the argument, so
            // fields added through it become part of the definition and count towards its size.
            CIndexDefinition* index = def.AddIndexDefinition(CIndexDefinition(d + 1));
            ASSERT_NE(index, nullptr);
            for (int i = 0; i < c.fields; ++i)
                index->NewIndexField();
            for (int i = 0; i < c.tests; ++i)
                index->NewTestField();
        }
        // The 8 stands for the two list counts. For {1, 3, 2, 1} the sum is 930 + 8 + 39 + 3 * (61
        // + 134 + 118) = 1916.
        const std::size_t expected = 930 + 8 + static_cast<std::size_t>(c.identifiers) * 39 +
                                     static_cast<std::size_t>(c.definitions) *
                                         (61 + static_cast<std::size_t>(c.fields) * 67 +
                                          static_cast<std::size_t>(c.tests) * 118);
        const ReportDefinitionBody body = def.GetReportDefinitionBody();
        EXPECT_EQ(body.size(), expected);
        const std::string bytes = encoded(body);
        EXPECT_EQ(bytes.size(), expected);
        const ReportDefinitionBody back = decodedBody(bytes);
        EXPECT_EQ(back.identifiers.size(), static_cast<std::size_t>(c.identifiers));
        EXPECT_EQ(back.indexDefinitions.size(), static_cast<std::size_t>(c.definitions));
    }
}

TEST(ReportDefinitionRecords, BodyCountsAreCheckedAgainstLimitsAndBytes)
{
    const std::string good = bodyBytes();
    // The first index begins at 930 + 8 + 78 = 1016 and the second at 1016 + 313 = 1329. Both sums
    // depend on the lists that bodyBytes() puts in.
    const std::size_t firstIndex = 930 + 8 + 2 * 39;
    const std::size_t lastIndex = firstIndex + 61 + 2 * 67 + 118;
    // A count fails when it is negative, too large, or asks for more bytes than remain. The last
    // index has only 67 bytes after its header, so a second field or a test field runs past the
    // end. Counts that are too small pass, because decoding accepts bytes left over behind the
    // body.
    const struct {
        std::size_t offset;
        std::int32_t value;
        bool ok;
    } cases[] = {
        {930, -1, false},
        {930, 11, false},
        {930, 0x7FFFFFFF, false},
        {934, -1, false},
        {934, 11, false},
        {934, 3, false}, // past the end
        {934, 1, true},
        {934, 0, true},
        {firstIndex + 53, 7, false},
        {firstIndex + 57, -1, false},
        {lastIndex + 53, 2, false},
        {lastIndex + 57, 1, false},
        {lastIndex + 53, 0, true},
    };
    for (const auto& c : cases) {
        std::string bytes = good;
        // Replaces four bytes by four, so the total length and the later offsets stay as they were
        // and only the count differs.
        bytes.replace(c.offset, 4, i32(c.value));
        EXPECT_EQ(decodes(bytes), c.ok) << c.offset << " = " << c.value;
    }
}

// The conversion is not symmetrical. On reading, only the text "1" means bold, so "Y", "T" and "2"
// give 0. On writing, any of the nonzero numbers tried gives "1", so 5 or -1 would come back as 1.
TEST(ReportDefinitionRecords, FontBoldTravelsAsOneOrZero)
{
    const struct {
        const char* text;
        int bold;
    } reads[] = {{"1", 1}, {"0", 0}, {"Y", 0}, {"", 0}, {"2", 0}, {"T", 0}};
    for (const auto& c : reads) {
        ReportDefinitionBody body;
        body.record.fontBold = c.text;
        EXPECT_EQ(CReportDefinition(body).FontBold(), c.bold) << c.text;
    }
    const struct {
        int bold;
        const char* text;
    } writes[] = {{0, "0"}, {1, "1"}, {5, "1"}, {-1, "1"}};
    for (const auto& c : writes) {
        CReportDefinition def;
        def.FontBold(c.bold);
        ReportDefinitionRecord rec;
        def.GetReportDef(rec);
        EXPECT_BYTES_EQ(field(c.text, 2), encoded(rec).substr(912, 2)) << c.bold;
    }
}

TEST(ReportDefinitionRecords, TextsLoseTrailingBlanksExceptResourceAndType)
{
    ReportDefinitionBody body;
    ReportDefinitionRecord& r = body.record;
    // Ten texts get the same padded value through pointers into the record, so a getter that
    // skipped the trimming would show "V  " in the loop below. A new trimmed text has to be added
    // to both lists.
    for (std::string* s :
         {&r.pcRptName, &r.description, &r.archGroup, &r.dataValue, &r.formOverlay, &r.repSepOnly,
          &r.currentExt, &r.autoPurge, &r.autoPurgeOption, &r.fontName})
        *s = "V  ";
    r.resourceID = "R  ";
    r.reportType = "T ";
    const CReportDefinition def(body);
    for (const std::string& s :
         {def.PcRptName(), def.Description(), def.ArchGroup(), def.DataValue(), def.FormOverlay(),
          def.RepSepOnly(), def.CurrentExt(), def.AutoPurge(), def.AutoPurgeOption(),
          def.FontName()})
        EXPECT_EQ(s, "V");
    EXPECT_EQ(def.ResourceID(), "R  ");
    EXPECT_EQ(def.ReportType(), "T ");
}

// The two flags differ on copying: the overlay path flag is carried over, while the name-changed
// flag starts again at 0 in the copy. Neither is set by decoding a body.
TEST(ReportDefinitionClasses, FlagsAreClearAfterReadingAndNameChangedAfterCopying)
{
    CReportDefinition fresh;
    EXPECT_EQ(fresh.OverlayPath(), 0);
    EXPECT_EQ(fresh.NameChanged(), 0);
    EXPECT_EQ(fresh.PcRptName(), "");
    EXPECT_EQ(fresh.FontSize(), 0);
    EXPECT_EQ(fresh.IndexDefinitionCount() + fresh.ReportIdentifierCount(), 0);

    const CReportDefinition read(decodedBody(bodyBytes()));
    EXPECT_EQ(read.OverlayPath(), 0);
    EXPECT_EQ(read.NameChanged(), 0);

    CReportDefinition changed(decodedBody(bodyBytes()));
    changed.OverlayPath(1);
    changed.NameChanged(1);
    changed.MinVers(77);
    const CReportDefinition copy(changed);
    EXPECT_EQ(copy.NameChanged(), 0);
    EXPECT_EQ(copy.OverlayPath(), 1);
    EXPECT_EQ(copy.MinVers(), 77);
    EXPECT_EQ(copy.FontBold(), 1);
    ASSERT_EQ(copy.IndexDefinitionCount(), 2);
    // The copy must own separate list elements. Different pointers alone would not prove that, so
    // the index is also renamed through the copy and the source is checked for its old name.
    EXPECT_NE(copy.GetIndexDefinition(0), changed.GetIndexDefinition(0));
    EXPECT_NE(copy.GetReportIdentifier(0), changed.GetReportIdentifier(0));
    copy.GetIndexDefinition(0)->Name("OTHER");
    EXPECT_EQ(changed.GetIndexDefinition(0)->GetName(), "CUSTOMER");
}

TEST(ReportDefinitionClasses, ListsHoldAtMostTenAndDeleteByExactName)
{
    CReportDefinition def;
    for (int i = 1; i <= 10; ++i) {
        CIndexDefinition index(i);
        // Repeated names are allowed in the list. Five entries share "ODD" and five share "EVEN",
        // which makes it visible below how many a deletion by name removes.
        index.Name(i % 2 ? "ODD" : "EVEN");
        ASSERT_NE(def.AddIndexDefinition(index), nullptr);
        ASSERT_NE(def.AddReportIdentifier(
                      CQuivReportIdentifier("P", "ID" + std::to_string(i), i, 0, 0, 0)),
                  nullptr);
    }
    // An eleventh element is refused with a null pointer and the list keeps its ten, so a caller
    // must test the result before using it.
    EXPECT_EQ(def.AddIndexDefinition(CIndexDefinition(11)), nullptr);
    EXPECT_EQ(def.AddReportIdentifier(CQuivReportIdentifier()), nullptr);
    EXPECT_EQ(def.IndexDefinitionCount(), 10);
    EXPECT_EQ(def.ReportIdentifierCount(), 10);

    // Names are compared with regard to case, and a deletion removes only the first match. After
    // number 1 is gone, number 2 moves to position 0 and number 3, also "ODD", is still there at
    // position 1.
    EXPECT_EQ(def.DeleteIndexDefinition("odd"), 0);
    EXPECT_EQ(def.DeleteIndexDefinition("ODD"), 1);
    EXPECT_EQ(def.GetIndexDefinition(0)->GetIndexNumber(), 2);
    EXPECT_EQ(def.GetIndexDefinition(1)->GetIndexNumber(), 3);
    EXPECT_EQ(def.DeleteReportIdentifier("ID3"), 1);
    EXPECT_EQ(def.DeleteReportIdentifier("ID3"), 0);
    EXPECT_EQ(def.ReportIdentifierCount(), 9);
    // The deletion left nine entries, so there is room for one more.
    EXPECT_NE(def.AddIndexDefinition(CIndexDefinition(12)), nullptr);
}

TEST(ReportDefinitionClasses, SharedElementsOutliveTheDefinition)
{
    auto def = std::make_unique<CReportDefinition>(decodedBody(bodyBytes()));
    // Turns the raw pointer from the getter into a share of the ownership. This has to happen
    // while the element is still in the list; a null pointer yields an empty share.
    std::shared_ptr<CIndexDefinition> index =
        def->SharedIndexDefinition(def->GetIndexDefinition(0));
    std::shared_ptr<CQuivReportIdentifier> id =
        def->SharedReportIdentifier(def->GetReportIdentifier(1));
    ASSERT_NE(index, nullptr);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(def->SharedIndexDefinition(nullptr), nullptr);

    // Removing the element from the list and then destroying the whole definition ends only the
    // definition's share. The raw pointers fetched earlier would not keep the elements alive.
    EXPECT_EQ(def->DeleteIndexDefinition("CUSTOMER"), 1);
    EXPECT_EQ(index->GetName(), "CUSTOMER");
    def.reset();
    EXPECT_EQ(id->IDName(), "DEPT");
    EXPECT_EQ(index->GetIndexField(1)->GetName(), "F1");
}

// Index names differ from the definition's own texts, which are trimmed as soon as a body is read.
// Here the trailing blanks survive reading and are dropped by the copy constructor, so a copy can
// hold a different name from its source.
TEST(ReportDefinitionClasses, IndexNamesAreKeptAsReadAndTrimmedOnlyByCopying)
{
    ReportDefinitionBody body;
    CSerIndexDef index;
    index.header.indexName = "CUSTOMER  ";
    body.indexDefinitions.push_back(index);
    const CReportDefinition read(body);
    EXPECT_EQ(read.GetIndexDefinition(0)->GetName(), "CUSTOMER  ");
    const CReportDefinition copy(read);
    EXPECT_EQ(copy.GetIndexDefinition(0)->GetName(), "CUSTOMER");
}
