/*
 * Pins down the byte layout of the catalogue records and the behaviour of the value classes built
 * from them. Small helpers put the expected bytes together from fixed-width fields and
 * little-endian numbers, so the layout is stated here apart from the encoders. The record tests
 * turn such bytes into a record, look at its members and check how over-long texts are cut on the
 * way out. The class tests cover trimming, cutting, comparing, ordering, copying and ownership.
 * Data mostly runs from wire bytes to record to value class; search criteria also go from class to
 * record to bytes. The tests share only constant text and the builders, so they don't depend on
 * their order.
 */
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivIndexPage.h"
#include "qvlink/core/records/CQuivPage.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"

#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace qvlink;
using namespace qvtest;

namespace {

// The longest text a 51-byte field can carry with its terminator. Tests append characters to it to
// see exactly where the cut falls.
const std::string kFifty(50, 'K');

// 55 bytes: the text field at 0 and a 32-bit offset at 51. The four bytes of the number all
// differ, so a wrong byte order would show.
std::string indexValueBytes()
{
    return field("SMITH JOHN", 51) + le32(0x01020304);
}

// 84 bytes, with fields starting at 0 profile, 8 version, 12 extension, 16 archive label, 28 and
// 39 catalogue date and time, 53 file size, 57 and 68 report date and time. The substr offsets
// used on encoded versions rely on these positions.
std::string versionBytes()
{
    return field("PAYROLL", 8) + le32(7) + field("TXT", 4) + field("ARCH0001", 12) +
           field("2024/01/31", 11) + field("12:30:45.123", 14) + le32(123456) +
           field("01/31/2024", 11) + field("23:59:59", 16);
}

// 54 bytes: one byte each for field number and operator, the 51-byte value at 2, and the connector
// in the last byte, 53.
std::string criterionBytes()
{
    return fromHex("03 05") + field("20240131", 51) + fromHex("01");
}

// An index page record with `data`, built from the table: the bytes the client does not
// read are left zero.
std::string indexPageBytes(const std::string& data)
{
    // The data length sits at 1, the index value at 3 and the page number at 56; the fixed part is
    // 97 bytes and the data follows it. Rows, columns and lengths use separate number ranges (3 to
    // 7, 10 to 14, 20 to 24), so a mix-up between the three arrays can't pass unnoticed.
    return fromHex("00") + le16(static_cast<std::uint16_t>(data.size())) + field("SMITH JOHN", 51) +
           fromHex("00 00") + le32(42) + fromHex("00 00") + le16(3) + le16(4) + le16(5) + le16(6) +
           le16(7) +                                              // rows at 62
           le16(10) + le16(11) + le16(12) + le16(13) + le16(14) + // columns at 72
           fromHex("00 00 00 00") +                               //
           le16(20) + le16(21) + le16(22) + le16(23) + le16(24) + // lengths at 86
           fromHex("00") + data;
}

} // namespace

// --- Records --------------------------------------------------------------------------------

TEST(CatalogueRecords, IndexValueRecordGolden)
{
    ASSERT_EQ(indexValueBytes().size(), INDEXVALUE_STR::Size);
    const auto rec = decodeReencode<INDEXVALUE_STR>(indexValueBytes());
    EXPECT_EQ(rec.value, "SMITH JOHN");
    EXPECT_EQ(rec.offset, 0x01020304u);
    expectEveryTruncationFails<INDEXVALUE_STR>(indexValueBytes());

    // Cut to 50 characters with a terminator; a record that fills the field without one
    // is read to the field's end and kept to 50 characters by the value class.
    EXPECT_BYTES_EQ(field(kFifty, 51) + le32(9), encoded(INDEXVALUE_STR{kFifty + "XYZ", 9}));
    const std::string unterminated = std::string(51, 'Q') + le32(1);
    WireReader r(unterminated);
    INDEXVALUE_STR full;
    ASSERT_TRUE(full.decode(r));
    EXPECT_EQ(full.value.size(), 51u);
    EXPECT_EQ(CIndexValue(full).Value(), std::string(50, 'Q'));
}

TEST(CatalogueRecords, ReportVersionRecordGolden)
{
    ASSERT_EQ(versionBytes().size(), REPORT_VERSION_STR::Size);
    const auto rec = decodeReencode<REPORT_VERSION_STR>(versionBytes());
    const CQuivVersion v(rec);
    EXPECT_EQ(v.Profile(), "PAYROLL");
    EXPECT_EQ(v.Version(), 7u);
    EXPECT_EQ(v.Extension(), "TXT");
    EXPECT_EQ(v.ArchiveLabel(), "ARCH0001");
    EXPECT_EQ(v.DateOfCtlg(), "2024/01/31");
    EXPECT_EQ(v.TimeOfCtlg(), "12:30:45.123");
    EXPECT_EQ(v.FileSize(), 123456u);
    EXPECT_EQ(v.ReportDate(), "01/31/2024");
    EXPECT_EQ(v.ReportTime(), "23:59:59");
    expectEveryTruncationFails<REPORT_VERSION_STR>(versionBytes());

    REPORT_VERSION_STR longer = rec;
    longer.profile = "PAYROLLXX";
    longer.extension = "TEXT";
    longer.reportTime = std::string(20, 'T');
    const std::string bytes = encoded(longer);
    // Each text loses what doesn't fit beside its terminator: 9 characters become 7 in the 8-byte
    // profile, "TEXT" becomes "TEX" in 4 bytes, and 20 characters become 15 in 16 bytes. The later
    // fields keep their offsets, 12 and 68, because a cut never changes the record's width.
    EXPECT_BYTES_EQ(field("PAYROLL", 8), bytes.substr(0, 8));
    EXPECT_BYTES_EQ(field("TEX", 4), bytes.substr(12, 4));
    EXPECT_BYTES_EQ(field(std::string(15, 'T'), 16), bytes.substr(68, 16));
}

TEST(CatalogueRecords, GroupAndProfileListRecordsGolden)
{
    const std::string group = field("FINANCE", 9);
    EXPECT_EQ(decodeReencode<ReportGroupRecord>(group).name, "FINANCE");
    expectEveryTruncationFails<ReportGroupRecord>(group);
    EXPECT_BYTES_EQ(field("FINANCEX", 9), encoded(ReportGroupRecord{"FINANCEXYZ"}));

    const std::string profile = field("PAYROLL", 8) + field("Monthly payroll run", 31);
    ASSERT_EQ(profile.size(), ReportProfileRecord::Size);
    const auto rec = decodeReencode<ReportProfileRecord>(profile);
    EXPECT_EQ(rec.name, "PAYROLL");
    EXPECT_EQ(rec.description, "Monthly payroll run");
    expectEveryTruncationFails<ReportProfileRecord>(profile);
    // The eighth letter of the name gives way to the terminator, although decoding accepts a name
    // that fills all 8 bytes. Such a name therefore doesn't survive being decoded and encoded
    // again.
    EXPECT_BYTES_EQ(field("ABCDEFG", 8) + field(std::string(30, 'd'), 31),
                    encoded(ReportProfileRecord{"ABCDEFGH", std::string(40, 'd')}));
}

TEST(CatalogueRecords, IndexPageRecordGolden)
{
    const std::string bytes = indexPageBytes("LINE 1\r\nLINE 2");
    ASSERT_EQ(bytes.size(), 97u + 14u);
    const auto rec = decodeReencode<rp_USER_INDEX2>(bytes);
    EXPECT_EQ(rec.indexValue, "SMITH JOHN");
    EXPECT_EQ(rec.pageNumber, 42u);
    EXPECT_EQ(rec.data, "LINE 1\r\nLINE 2");

    const CQuivIndexPage page(rec);
    EXPECT_EQ(page.Number(), 42u);
    EXPECT_EQ(page.Length(), 14u);
    EXPECT_STREQ(page.Data(), "LINE 1\r\nLINE 2");
    // The record has no offset for the page or for its index value; a page built from it reports
    // -1 for the first and 0 for the second.
    EXPECT_EQ(page.Offset(), -1);
    EXPECT_EQ(page.IndexValue(), CIndexValue("SMITH JOHN", 0));
    // Slots are counted from 1, not 0: Row(1) is 3, Column(1) is 10 and FieldLength(1) is 20, the
    // first entries of the three arrays.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(page.Row(n), n + 2);
        EXPECT_EQ(page.Column(n), n + 9);
        EXPECT_EQ(page.FieldLength(n), n + 19);
    }
    // Slot numbers just outside 1 to 5, and a negative one, are legal arguments that yield zeros,
    // so callers needn't check the range first.
    for (int n : {0, 6, -1})
        EXPECT_EQ(page.Row(n) + page.Column(n) + page.FieldLength(n), 0);

    expectEveryTruncationFails<rp_USER_INDEX2>(bytes);
    // The value is cut to 50 characters when written.
    rp_USER_INDEX2 longer = rec;
    longer.indexValue = kFifty + "Z";
    EXPECT_BYTES_EQ(field(kFifty, 51), encoded(longer).substr(3, 51));
}

TEST(CatalogueRecords, IndexPageBytesTheClientDoesNotReadAreIgnored)
{
    std::string bytes = indexPageBytes("AB");
    // These offsets are the gaps between the fields: the lead byte, the pairs at 54 and 60, the
    // four bytes at 82 and the byte before the data. Filling them must not disturb decoding, and
    // encoding the record again writes them as zeros, which is why the result equals the untouched
    // bytes.
    for (std::size_t at : {0u, 54u, 55u, 60u, 61u, 82u, 83u, 84u, 85u, 96u})
        bytes[at] = '\x5A';
    WireReader r(bytes);
    rp_USER_INDEX2 rec;
    ASSERT_TRUE(rec.decode(r));
    EXPECT_BYTES_EQ(indexPageBytes("AB"), encoded(rec));
}

TEST(CatalogueRecords, IndexPageDataLengthIsBoundedByTheBytesReceived)
{
    // The length announces 100 bytes of data but only 14 came.
    std::string bytes = indexPageBytes("LINE 1\r\nLINE 2");
    // Only the two length bytes are overwritten, so the buffer still holds 97 + 14 bytes while the
    // record asks for 97 + 100. Decoding has to fail, and the reader has to stay marked as failed
    // too.
    bytes.replace(1, 2, le16(100));
    WireReader r(bytes);
    rp_USER_INDEX2 rec;
    EXPECT_FALSE(rec.decode(r));
    EXPECT_FALSE(r.ok());

    // Trailing bytes beyond the announced length are not part of the page.
    const std::string withTail = indexPageBytes("AB") + "garbage";
    WireReader t(withTail);
    // The record from the failed attempt is used again here; a successful decode must set the data
    // to just the two announced bytes.
    ASSERT_TRUE(rec.decode(t));
    EXPECT_EQ(rec.data, "AB");
}

TEST(CatalogueRecords, SearchCriterionRecordGolden)
{
    ASSERT_EQ(criterionBytes().size(), SearchCriterionRecord::Size);
    const auto rec = decodeReencode<SearchCriterionRecord>(criterionBytes());
    EXPECT_EQ(rec.fieldNumber, 3);
    EXPECT_EQ(rec.compareOperator, 5);
    EXPECT_EQ(rec.value, "20240131");
    EXPECT_EQ(rec.connector, 1);
    expectEveryTruncationFails<SearchCriterionRecord>(criterionBytes());

    // A criterion goes out with the low bytes of its codes and its value.
    const CSearchFieldCriteria c(3, 5, "20240131", 1);
    EXPECT_BYTES_EQ(criterionBytes(), encoded(c.Record()));
    // The field number 0x103 doesn't fit in one byte and goes out as 03, without an error. The
    // operator 255 just fits as ff, and the value is cut to 50 characters.
    CSearchFieldCriteria wide(0x103, 255, kFifty + "more", 3);
    EXPECT_BYTES_EQ(fromHex("03 ff") + field(kFifty, 51) + fromHex("03"), encoded(wide.Record()));
}

TEST(CatalogueRecords, CriteriaListsAreWrittenBackToBack)
{
    const std::vector<CSearchFieldCriteria> list = {
        CSearchFieldCriteria(0, 7, "A", 1),
        CSearchFieldCriteria(1, 5, "B", 3),
    };
    WireWriter w(8);
    // The list is written from offset 8, behind eight bytes that stay zero. The result counts only
    // the criteria, 2 x 54 = 108, not the 8 bytes in front. No count or separator is written
    // between or before them.
    EXPECT_EQ(encodeSearchCriteria(w, 8, list), 108u);
    EXPECT_BYTES_EQ(std::string(8, '\0') + fromHex("00 07") + field("A", 51) + fromHex("01") +
                        fromHex("01 05") + field("B", 51) + fromHex("03"),
                    w.data());
}

// --- Value classes --------------------------------------------------------------------------

TEST(CatalogueClasses, IndexValueTextIsKeptToFiftyCharacters)
{
    const CIndexValue none;
    EXPECT_EQ(none.Value(), "");
    EXPECT_EQ(none.Offset(), 0u);

    // Through the record and back: 50 characters survive, 51 come back as 50.
    for (const std::string& text : {kFifty, kFifty + "X"}) {
        const std::string bytes = encoded(INDEXVALUE_STR{text, 77});
        WireReader r(bytes);
        INDEXVALUE_STR rec;
        ASSERT_TRUE(rec.decode(r));
        const CIndexValue v(rec);
        EXPECT_EQ(v.Value(), kFifty);
        EXPECT_EQ(v.Offset(), 77u);
    }

    CIndexValue v("A", 1);
    // The setter cuts as well, so the limit of 50 characters doesn't depend on the text having
    // passed through a record.
    v.Value(kFifty + "tail");
    EXPECT_EQ(v.Value(), kFifty);
    EXPECT_STREQ(static_cast<const char*>(v), kFifty.c_str());
    // Going through a reference makes the next line a self-assignment, which must leave the text
    // intact.
    CIndexValue& same = v;
    v = same;
    EXPECT_EQ(v.Value(), kFifty);
    // Assigning a record replaces both the text and the offset.
    v = INDEXVALUE_STR{"B", 5};
    EXPECT_EQ(v, CIndexValue("B", 5));
}

TEST(CatalogueClasses, IndexValuesCompareByTextAndOffsetButSortByText)
{
    EXPECT_EQ(CIndexValue("A", 1), CIndexValue("A", 1));
    EXPECT_FALSE(CIndexValue("A", 1) == CIndexValue("A", 2));
    EXPECT_FALSE(CIndexValue("a", 1) == CIndexValue("A", 1));
    EXPECT_TRUE(CIndexValue("A", 9) < CIndexValue("B", 1));
    // Neither of two values with the same text sorts before the other, yet they are unequal when
    // their offsets differ. A container ordered by < would therefore treat them as duplicates.
    EXPECT_FALSE(CIndexValue("A", 1) < CIndexValue("A", 2));
    EXPECT_TRUE(CIndexValue("Z", 0) < CIndexValue("a", 0));    // byte order, not collation
    // As a signed char, \xE9 would be negative and sort before "z" (0x7A); compared as unsigned it
    // is 233 and sorts after.
    EXPECT_TRUE(CIndexValue("z", 0) < CIndexValue("\xE9", 0)); // bytes are unsigned
}

TEST(CatalogueClasses, CriterionCodesAreMapped)
{
    using Op = CSearchFieldCriteria::CSearchOperator;
    using Conn = CSearchFieldCriteria::CLogicalOperator;
    // The codes around each end of the valid range are included. 0x107 has the low byte 7, the
    // code of Between, but must map to Unknown: the mapping looks at the whole number and doesn't
    // cut it to a byte first.
    const struct {
        int code;
        Op op;
    } compare[] = {{-1, Op::Unknown},     {0, Op::Unknown},    {1, Op::Equal},
                   {2, Op::NotEqual},     {3, Op::Greater},    {4, Op::Less},
                   {5, Op::GreaterEqual}, {6, Op::LessEqual},  {7, Op::Between},
                   {8, Op::Unknown},      {254, Op::Unknown},  {255, Op::Carried},
                   {256, Op::Unknown},    {0x107, Op::Unknown}};
    for (const auto& c : compare) {
        EXPECT_EQ(CSearchFieldCriteria::SearchOperator(c.code), c.op) << c.code;
        EXPECT_EQ(CSearchFieldCriteria(1, c.code, "", 1).CompareOperator(), c.op) << c.code;
    }
    const struct {
        int code;
        Conn conn;
    } connect[] = {{-1, Conn::Unknown}, {0, Conn::Unknown}, {1, Conn::And},      {2, Conn::Or},
                   {3, Conn::End},      {4, Conn::Unknown}, {255, Conn::Unknown}};
    for (const auto& c : connect) {
        EXPECT_EQ(CSearchFieldCriteria::LogicalOperator(c.code), c.conn) << c.code;
        EXPECT_EQ(CSearchFieldCriteria(1, 1, "", c.code).LogicalOperator(), c.conn) << c.code;
    }

    // The setters store what they are given.
    CSearchFieldCriteria c;
    EXPECT_EQ(c.FieldNumber(), 0);
    EXPECT_EQ(c.CompareOperator(), Op::Unknown);
    EXPECT_EQ(c.LogicalOperator(), Conn::Unknown);
    // Neither value is a named enumerator. The setters don't pass them through the code mapping,
    // which would have turned both into Unknown.
    c.CompareOperator(static_cast<Op>(42));
    c.LogicalOperator(static_cast<Conn>(9));
    EXPECT_EQ(static_cast<int>(c.CompareOperator()), 42);
    EXPECT_EQ(static_cast<int>(c.LogicalOperator()), 9);
}

TEST(CatalogueClasses, CriteriaAreEqualOnlyToThemselvesAndSortByFieldNumber)
{
    const CSearchFieldCriteria a(2, 1, "X", 1);
    const CSearchFieldCriteria b(2, 1, "X", 1);
    // Equality means being the same object: a and b hold identical contents and still differ.
    // Searching a list by value with == can't find a copy.
    EXPECT_TRUE(a == a);
    EXPECT_FALSE(a == b);

    std::vector<CSearchFieldCriteria> list = {
        CSearchFieldCriteria(3, 1, "first 3", 1), CSearchFieldCriteria(1, 2, "1", 1),
        CSearchFieldCriteria(3, 4, "second 3", 1), CSearchFieldCriteria(2, 5, "2", 3)};
    // Only the field number takes part in the order, so the two criteria for field 3 tie. A stable
    // sort is needed to keep "first 3" ahead of "second 3"; std::sort would be free to swap them.
    std::stable_sort(list.begin(), list.end());
    std::vector<std::string> order;
    for (const auto& c : list)
        order.push_back(c.IndexValue());
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "first 3", "second 3"}));
    EXPECT_FALSE(list[2] < list[3]);
    EXPECT_FALSE(list[3] < list[2]);

    // The caller's buffer needs 51 bytes, for 50 characters and the terminator. It is filled with
    // 'x' beforehand so that a zero byte already lying there can't hide a missing terminator.
    char out[51];
    std::memset(out, 'x', sizeof out);
    CSearchFieldCriteria(1, 1, kFifty + "overflow", 3).IndexValue(out);
    EXPECT_EQ(std::string(out), kFifty);
}

TEST(CatalogueClasses, PageDataIsOwnedAndTerminated)
{
    const CQuivPage none;
    EXPECT_EQ(none.Number(), 0u);
    EXPECT_EQ(none.Length(), 0u);
    EXPECT_EQ(none.Data(), nullptr);
    EXPECT_EQ(none.Offset(), -1);

    // A length of zero leaves the page without data even when a pointer is given. With a null
    // pointer the length is kept, so a length of 12 doesn't prove that Data() can be read; callers
    // must check the pointer.
    EXPECT_EQ(CQuivPage(1, 0, "ABC", -1).Data(), nullptr);
    const CQuivPage noPointer(1, 12, nullptr, -1);
    EXPECT_EQ(noPointer.Length(), 12u);
    EXPECT_EQ(noPointer.Data(), nullptr);

    // No terminator from the server: the page adds one after the last data byte.
    const char raw[] = {'A', 'B', 'C', 'D'};
    // The length 3 leaves out the 'D', so the string ends at "ABC" only if the page writes its own
    // terminator into its own copy.
    const CQuivPage page(5, 3, raw, 17);
    ASSERT_NE(page.Data(), nullptr);
    EXPECT_STREQ(page.Data(), "ABC");
    EXPECT_EQ(page.Offset(), 17);

    auto copy = std::make_unique<CQuivPage>(page);
    // Different pointers show that the copy has its own buffer. Destroying it after the assignment
    // then shows that the assigned page doesn't lean on that buffer either.
    EXPECT_NE(copy->Data(), page.Data());
    EXPECT_STREQ(copy->Data(), "ABC");
    CQuivPage assigned;
    assigned = *copy;
    copy.reset();
    EXPECT_STREQ(assigned.Data(), "ABC");
    EXPECT_EQ(assigned.Number(), 5u);

    // Deleted through the base class, an index page frees its data too.
    std::unique_ptr<CQuivPage> base =
        std::make_unique<CQuivIndexPage>(CQuivIndexPage(2, 3, raw, 4, 5, kFifty + "X", 6));
    // The cast is valid because the object was created as an index page just above. This
    // constructor fills slot 1 only, so slot 2 reads as zero.
    const auto* index = static_cast<const CQuivIndexPage*>(base.get());
    EXPECT_EQ(index->Row(1), 4);
    EXPECT_EQ(index->Column(1), 5);
    EXPECT_EQ(index->FieldLength(1), 6);
    EXPECT_EQ(index->Row(2), 0);
    EXPECT_EQ(index->Offset(), -1);
    EXPECT_EQ(index->IndexValue(), CIndexValue(kFifty, 0));
}

TEST(CatalogueClasses, GroupsAndProfilesCompareByTrimmedName)
{
    EXPECT_EQ(CQuivGroup("FINANCE  \t"), CQuivGroup("FINANCE"));
    EXPECT_EQ(CQuivGroup("FINANCE  ").Name(), "FINANCE");
    EXPECT_EQ(CQuivGroup(ReportGroupRecord{"HR     "}).Name(), "HR");
    CQuivGroup g;
    EXPECT_EQ(g.Name(), "");
    // Only the end is trimmed; leading blanks belong to the name and count when names are
    // compared.
    g.Name("  LEAD  ");
    EXPECT_EQ(g.Name(), "  LEAD");
    EXPECT_TRUE(CQuivGroup("ALPHA") < CQuivGroup("BETA"));
    EXPECT_FALSE(CQuivGroup("finance") == CQuivGroup("FINANCE"));

    const CQuivProfile p("PAYROLL ", "Monthly  ");
    EXPECT_EQ(p.Name(), "PAYROLL");
    // Unlike the name, the description keeps its trailing blanks. It also plays no part in
    // comparing: profiles with the same name are equal and unordered whatever their descriptions
    // say.
    EXPECT_EQ(p.Description(), "Monthly  ");
    EXPECT_EQ(p, CQuivProfile("PAYROLL", "something else"));
    EXPECT_FALSE(CQuivProfile("A", "z") < CQuivProfile("A", "a"));
    EXPECT_TRUE(CQuivProfile("A", "z") < CQuivProfile("B", "a"));
    CQuivProfile q;
    q.Name("INV   ");
    q.Description("  kept  ");
    EXPECT_EQ(q.Name(), "INV");
    EXPECT_EQ(q.Description(), "  kept  ");
    // A description longer than its wire field, and one that shrinks back, come back whole.
    const std::string longText(40, 'd');
    q.Description(longText);
    EXPECT_EQ(q.Description(), longText);
    q.Description(std::string(31, 'e'));
    EXPECT_EQ(q.Description(), std::string(31, 'e'));
    // A long name takes the description along, and both come back when it shrinks again.
    q.Name("LONGNAME9 ");
    EXPECT_EQ(q.Name(), "LONGNAME9");
    EXPECT_EQ(q.Description(), std::string(31, 'e'));
    // The copy is taken while the name is longer than its 8-byte wire field, and must keep that
    // name after the original gets a short one.
    const CQuivProfile copy = q;
    q.Name("SHORT");
    EXPECT_EQ(q.Name(), "SHORT");
    EXPECT_EQ(q.Description(), std::string(31, 'e'));
    EXPECT_EQ(copy.Name(), "LONGNAME9");
    // A description is stored as given, a NUL in it included, and a shorter one that
    // follows leaves nothing of the longer one behind.
    const std::string withNul("ab\0cd", 5);
    q.Description(withNul);
    EXPECT_EQ(q.Description(), withNul);
    q.Description("a longer description here");
    q.Description("short");
    EXPECT_EQ(q.Description(), "short");
}

// A profile made from a record's bytes reads each field as the decoded record does: up to
// its first NUL, the whole width without one, the name trimmed.
TEST(CatalogueClasses, ProfileFromRecordBytesMatchesDecodedRecord)
{
    using R = ReportProfileRecord;
    // Each case is 39 bytes, 8 for the name and 31 for the description, in turn: both fields
    // padded, both filled without a terminator, leftovers behind the NULs, and all zeros. In the
    // second, a reader that looked for a NUL without minding the field width would run from the
    // name into the description.
    const std::string cases[] = {
        std::string("PAY\0\0\0\0\0Monthly\0", 16) + std::string(23, '\0'),
        std::string("ABCDEFGH") + std::string(31, 'd'),
        std::string("AB  \t\0XYAny\0junk after the NUL", 30) + std::string(9, 'j'),
        std::string(R::Size, '\0'),
    };
    for (const std::string& bytes : cases) {
        ASSERT_EQ(bytes.size(), R::Size);
        WireReader r(bytes);
        R record;
        ASSERT_TRUE(record.decode(r));
        // Only a pointer is handed over, with no length, so the caller must guarantee a full
        // record behind it; the size check above does that here.
        const CQuivProfile fromBytes(CQuivProfile::WireRecord{bytes.data()});
        const CQuivProfile fromRecord(record);
        EXPECT_EQ(fromBytes.Name(), fromRecord.Name());
        EXPECT_EQ(fromBytes.Description(), fromRecord.Description());
    }
    const CQuivProfile whole(CQuivProfile::WireRecord{cases[1].data()});
    EXPECT_EQ(whole.Name(), "ABCDEFGH");
    EXPECT_EQ(whole.Description(), std::string(31, 'd'));
    const CQuivProfile trimmed(CQuivProfile::WireRecord{cases[2].data()});
    // The name ends at its NUL as "AB", two blanks and a tab, and is then trimmed to "AB"; the
    // "XY" behind the NUL is ignored.
    EXPECT_EQ(trimmed.Name(), "AB");
    EXPECT_EQ(trimmed.Description(), "Any");
}

TEST(CatalogueClasses, VersionsOfOneProfileAreUnequalYetUnordered)
{
    const CQuivVersion v1("PAYROLL", 1, "TXT", "", "", "", 0, "", "");
    const CQuivVersion v2("PAYROLL", 2, "TXT", "", "", "", 0, "", "");
    const CQuivVersion other("INVOICE", 1, "TXT", "", "", "", 0, "", "");
    // Equality looks at profile and version number, while < looks at the profile alone. A std::set
    // of versions would thus keep just one per profile, and sorting doesn't put versions in
    // numeric order.
    EXPECT_FALSE(v1 == v2);
    EXPECT_FALSE(v1 < v2);
    EXPECT_FALSE(v2 < v1);
    EXPECT_TRUE(other < v1);
    EXPECT_EQ(v1, CQuivVersion("PAYROLL", 1, "PDF", "x", "y", "z", 9, "d", "t"));

    CQuivVersion v;
    EXPECT_EQ(v.Version(), 0u);
    EXPECT_EQ(v.Profile(), "");
    // The time is set on both sides of the date, to show that replacing one text leaves the other
    // alone.
    v.ReportTime("10:00");
    v.ReportDate("2024");
    v.ReportTime("11:00");
    EXPECT_EQ(v.ReportDate(), "2024");
    EXPECT_EQ(v.ReportTime(), "11:00");
}
