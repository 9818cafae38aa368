/*
 * Pins the byte layouts of the index records and the behaviour of the classes built on them.
 * Helpers at the top spell out each layout field by field, so a record's encoding is compared with
 * bytes assembled independently of its own code. The first group of tests decodes and encodes
 * records, with cut texts, counts out of range and short input. The second builds CIndexField,
 * CTestField and CIndexDefinition from those records, changes them and writes them back. The forms
 * differ in what they trim, renumber and drop, so an expectation for one form does not carry over
 * to another.
 */
#include "qvlink/core/records/CIndexDefinition.h"
#include "qvlink/core/records/CIndexField.h"
#include "qvlink/core/records/CTestField.h"

#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

using namespace qvlink;
using namespace qvtest;

namespace {

// Leaves exactly one spare byte in a 31-byte name and none in a 30-byte one, so text appended to
// it shows where each record cuts.
const std::string kThirty = "CUSTOMER_ACCOUNT_NUMBER_FIELD1"; // 30 characters

// Takes 31 + 2 + 2 = 35 bytes, the size of one of the five slots in the descriptor.
std::string shortFieldBytes(const std::string& name, std::uint16_t length, std::uint16_t type)
{
    return field(name, 31) + le16(length) + le16(type);
}

// An index field as the client writes it: the first 10 bytes zero.
std::string wholeFieldBytes(const std::string& name, std::uint16_t line, std::uint32_t column,
                            std::uint32_t length, std::uint32_t type, const char* ascending,
                            std::uint32_t order, const char* level, std::uint32_t century)
{
    return zeros(10) + field(name, 31) + le16(line) + le32(column) + le32(length) + le32(type) +
           field(ascending, 2) + le32(order) + field(level, 2) + le32(century);
}

// Takes 118 bytes. Here the line is 32 bits wide, unlike in the index field, recordValue sits at
// offset 8 and the literal at offset 61.
std::string testFieldBytes(std::uint32_t recordValue, const std::string& name, std::uint32_t line,
                           std::uint32_t column, std::uint32_t length, const char* trueTest,
                           std::uint32_t testType, const std::string& literal, const char* level,
                           std::uint32_t order)
{
    return zeros(8) + le32(recordValue) + field(name, 31) + le32(line) + le32(column) +
           le32(length) + field(trueTest, 2) + le32(testType) + field(literal, 51) +
           field(level, 2) + le32(order);
}

// Takes 61 bytes. The tests patch or check it by offset: value45 is at 45, the field count at 53
// and the test field count at 57. Signed arguments let a test pass -1, which the cast turns into
// the same four bytes.
std::string headerBytes(const std::string& profile, const std::string& name, std::int32_t number,
                        const char* type, std::uint32_t value45, std::int32_t security,
                        std::int32_t fields, std::int32_t tests)
{
    return field(profile, 8) + field(name, 31) + le32(static_cast<std::uint32_t>(number)) +
           field(type, 2) + le32(value45) + le32(static_cast<std::uint32_t>(security)) +
           le32(static_cast<std::uint32_t>(fields)) + le32(static_cast<std::uint32_t>(tests));
}

// Takes 30 + 5 * 2 = 40 bytes, with the length at offset 34. The name is 30 bytes wide here, not
// 31.
std::string componentBytes(const std::string& name, std::uint16_t line, std::uint16_t column,
                           std::uint16_t length, std::uint16_t type, std::uint16_t ascending)
{
    return field(name, 30) + le16(line) + le16(column) + le16(length) + le16(type) +
           le16(ascending);
}

template <class Record> Record decoded(const std::string& bytes)
{
    Record rec;
    WireReader r(bytes);
    // The function returns a value, so a fatal ASSERT cannot be used here. After a failed decode
    // the caller goes on with whatever the record then holds.
    EXPECT_TRUE(rec.decode(r));
    return rec;
}

// Varies just the name, length and order number, so that the comparison operators can be tested on
// each apart from the rest.
CIndexField namedField(const std::string& name, std::uint16_t length, std::uint16_t order)
{
    return CIndexField(name, length, 1, 0, 0, 1, order, CIndexLevel::Page, 0);
}

} // namespace

// --- Records --------------------------------------------------------------------------------

TEST(IndexDefinitionRecords, IndexFieldRecordGolden)
{
    const std::string bytes = shortFieldBytes("ACCOUNT", 12, 2);
    ASSERT_EQ(bytes.size(), INDEX_FIELD_STR::Size);
    const auto rec = decodeReencode<INDEX_FIELD_STR>(bytes);
    EXPECT_EQ(rec.name, "ACCOUNT");
    EXPECT_EQ(rec.length, 12);
    EXPECT_EQ(rec.type, 2);
    expectEveryTruncationFails<INDEX_FIELD_STR>(bytes);
    // A name of 32 characters goes out as its first 30, since the last of the 31 bytes stays zero.
    EXPECT_BYTES_EQ(shortFieldBytes(kThirty, 1, 1), encoded(INDEX_FIELD_STR{kThirty + "XY", 1, 1}));
}

TEST(IndexDefinitionRecords, WholeIndexFieldRecordGolden)
{
    const std::string bytes = wholeFieldBytes("ACCOUNT", 5, 20, 12, 2, "T", 3, "D", 1);
    ASSERT_EQ(bytes.size(), INDEX_FIELD_WHOLE_STR::Size);
    const auto rec = decodeReencode<INDEX_FIELD_WHOLE_STR>(bytes);
    EXPECT_EQ(rec.name, "ACCOUNT");
    EXPECT_EQ(rec.line, 5);
    EXPECT_EQ(rec.column, 20u);
    EXPECT_EQ(rec.length, 12u);
    EXPECT_EQ(rec.type, 2u);
    EXPECT_EQ(rec.ascending, "T");
    EXPECT_EQ(rec.orderNumber, 3u);
    EXPECT_EQ(rec.level, "D");
    EXPECT_EQ(rec.centuryProcessType, 1u);
    expectEveryTruncationFails<INDEX_FIELD_WHOLE_STR>(bytes);

    // The leading bytes are not read, and written as zero.
    std::string noisy = bytes;
    // Replaces ten bytes with ten, so the offsets of the fields behind them do not move.
    noisy.replace(0, 10, "0123456789");
    EXPECT_BYTES_EQ(bytes, encoded(decoded<INDEX_FIELD_WHOLE_STR>(noisy)));
    // Texts are cut at their width less one.
    INDEX_FIELD_WHOLE_STR longer = rec;
    longer.name = kThirty + "Z";
    longer.ascending = "TRUE";
    longer.level = "DETAIL";
    EXPECT_BYTES_EQ(wholeFieldBytes(kThirty, 5, 20, 12, 2, "T", 3, "D", 1), encoded(longer));
}

TEST(IndexDefinitionRecords, KeyComponentNameFillsItsThirtyBytes)
{
    const std::string bytes = componentBytes(kThirty, 1, 2, 3, 4, 1);
    ASSERT_EQ(bytes.size(), KeyComponent::Size);
    const auto rec = decodeReencode<KeyComponent>(bytes);
    EXPECT_EQ(rec.name, kThirty);
    EXPECT_EQ(rec.line, 1);
    EXPECT_EQ(rec.column, 2);
    EXPECT_EQ(rec.length, 3);
    EXPECT_EQ(rec.type, 4);
    EXPECT_EQ(rec.ascending, 1);
    expectEveryTruncationFails<KeyComponent>(bytes);
    // This record keeps all 30 characters of the name, with no byte held back for a terminator,
    // unlike the 31-byte names.
    EXPECT_BYTES_EQ(bytes, encoded(KeyComponent{kThirty + "more", 1, 2, 3, 4, 1}));
}

TEST(IndexDefinitionRecords, TestFieldRecordGolden)
{
    const std::string bytes =
        testFieldBytes(0xCAFE, "DOCTYPE", 2, 40, 7, "T", 1, "INVOICE", "P", 4);
    ASSERT_EQ(bytes.size(), TEST_FIELD_STR::Size);
    const auto rec = decodeReencode<TEST_FIELD_STR>(bytes);
    EXPECT_EQ(rec.recordValue, 0xCAFE);
    EXPECT_EQ(rec.fieldName, "DOCTYPE");
    EXPECT_EQ(rec.line, 2);
    EXPECT_EQ(rec.column, 40);
    EXPECT_EQ(rec.length, 7);
    EXPECT_EQ(rec.trueTest, "T");
    EXPECT_EQ(rec.testType, 1);
    EXPECT_EQ(rec.literal, "INVOICE");
    EXPECT_EQ(rec.level, "P");
    EXPECT_EQ(rec.orderNumber, 4);
    expectEveryTruncationFails<TEST_FIELD_STR>(bytes);

    TEST_FIELD_STR longer = rec;
    longer.literal = std::string(60, 'L');
    // The literal starts at 8 + 4 + 31 + 4 + 4 + 4 + 2 + 4 = 61 and is 51 bytes wide, so 50 of the
    // 60 letters remain.
    EXPECT_BYTES_EQ(field(std::string(50, 'L'), 51), encoded(longer).substr(61, 51));
}

TEST(IndexDefinitionRecords, DescriptorGolden)
{
    // The descriptor is always 31 + 2 + 2 + 5 * 35 = 210 bytes: two fields in use here, and three
    // empty slots that still take their room.
    const std::string bytes = field("CUSTOMER", 31) + le16(3) + le16(2) +
                              shortFieldBytes("ACCOUNT", 12, 2) + shortFieldBytes("DATE", 8, 5) +
                              zeros(3 * 35);
    ASSERT_EQ(bytes.size(), INDEX_DESCRIPTOR_STR::Size);
    const auto rec = decodeReencode<INDEX_DESCRIPTOR_STR>(bytes);
    EXPECT_EQ(rec.name, "CUSTOMER");
    EXPECT_EQ(rec.indexNumber, 3);
    EXPECT_EQ(rec.fieldCount, 2);
    EXPECT_EQ(rec.fields[1].name, "DATE");
    expectEveryTruncationFails<INDEX_DESCRIPTOR_STR>(bytes);
}

TEST(IndexDefinitionRecords, IndexHeaderGolden)
{
    const std::string bytes = headerBytes("PAYROLL", "CUSTOMER", 3, "P", 0x11223344, 1, 2, 1);
    ASSERT_EQ(bytes.size(), REPORT_INDEX_STR::Size);
    const auto rec = decodeReencode<REPORT_INDEX_STR>(bytes);
    EXPECT_EQ(rec.profileName, "PAYROLL");
    EXPECT_EQ(rec.indexName, "CUSTOMER");
    EXPECT_EQ(rec.indexNumber, 3);
    EXPECT_EQ(rec.indexType, "P");
    EXPECT_EQ(rec.recordValue, 0x11223344);
    EXPECT_EQ(rec.securityIndex, 1);
    EXPECT_EQ(rec.fieldCount, 2);
    EXPECT_EQ(rec.testFieldCount, 1);
    expectEveryTruncationFails<REPORT_INDEX_STR>(bytes);
    // Both texts are one character too long: the 8-byte profile name keeps 7 and the 31-byte index
    // name keeps 30. The first 39 bytes cover just these two.
    EXPECT_BYTES_EQ(
        field("PAYROLL", 8) + field(kThirty, 31),
        encoded(REPORT_INDEX_STR{"PAYROLLS", kThirty + "!", 3, "P", 0, 1, 2, 1}).substr(0, 39));
}

TEST(IndexDefinitionRecords, FullIndexRecordGolden)
{
    // Order numbers 7 and 9 and a test field are put in so that the checks below can tell a value
    // that was carried over from one that was replaced or dropped.
    const std::string bytes = headerBytes("PAYROLL", "CUSTOMER", 3, "P", 0, 0, 2, 1) +
                              wholeFieldBytes("ACCOUNT", 5, 20, 12, 2, "T", 7, "P", 0) +
                              wholeFieldBytes("DATE", 5, 40, 8, 5, "F", 9, "P", 1) + zeros(3 * 67) +
                              testFieldBytes(0, "DOCTYPE", 2, 40, 7, "T", 1, "INV", "P", 0) +
                              zeros(4 * 118);
    // 61 for the header, 5 * 67 = 335 for the index fields and 5 * 118 = 590 for the test fields.
    // Unused slots are part of the size.
    ASSERT_EQ(bytes.size(), 986u);
    ASSERT_EQ(FullIndexRecord::Size, 986u);
    const auto rec = decodeReencode<FullIndexRecord>(bytes);
    expectEveryTruncationFails<FullIndexRecord>(bytes);

    // Fields get their positions as order numbers; the test field slots are not read; the
    // value at offset 45 stays -1.
    const CIndexDefinition def(rec);
    EXPECT_EQ(def.GetName(), "CUSTOMER");
    EXPECT_EQ(def.GetIndexNumber(), 3);
    EXPECT_EQ(def.GetIndexType(), "P");
    // Stops the test here on a wrong count, because GetIndexField gives null past the end and the
    // next lines dereference it.
    ASSERT_EQ(def.GetFieldCount(), 2);
    EXPECT_EQ(def.GetIndexField(0)->OrderNumber(), 0);
    EXPECT_EQ(def.GetIndexField(1)->OrderNumber(), 1);
    EXPECT_EQ(def.GetIndexField(1)->IsAscending(), 0);
    EXPECT_EQ(def.GetTestFieldCount(), 0);
    // The lengths 12 and 8 are not added up for this form, whereas the index file header and the
    // descriptor do give a sum.
    EXPECT_EQ(def.GetIndexLength(), 0);
    REPORT_INDEX_STR header;
    def.GetIndexDef(header);
    EXPECT_EQ(header.recordValue, -1);
}

TEST(IndexDefinitionRecords, FullIndexRecordFieldCountIsKeptToItsSlots)
{
    FullIndexRecord rec;
    for (std::size_t i = 0; i < FullIndexRecord::Slots; ++i)
        rec.fields[i].name = "F" + std::to_string(i);
    const struct {
        std::int32_t count;
        int fields;
    } cases[] = {{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}, {1000000, 5}};
    // A negative count gives no fields and one above five gives five, so a count from the wire
    // cannot lead past the slots.
    for (const auto& c : cases) {
        rec.header.fieldCount = c.count;
        EXPECT_EQ(CIndexDefinition(rec).GetFieldCount(), c.fields) << c.count;
    }
    // Fewer records than the count: only the records given.
    EXPECT_EQ(CIndexDefinition(rec.header, std::span(rec.fields).first(2), 5).GetFieldCount(), 2);
}

TEST(IndexDefinitionRecords, IndexFileHeaderGolden)
{
    // 58 + 30 + 5 * 40 = 288 bytes. The blanks after ACCOUNT are there to show that they are gone
    // from the field's name further down.
    const std::string bytes = zeros(58) + field(kThirty, 30) +
                              componentBytes("ACCOUNT   ", 1, 10, 12, 2, 1) +
                              componentBytes("DATE", 1, 30, 8, 5, 0) + zeros(3 * 40);
    ASSERT_EQ(bytes.size(), IndexFileHeader::Size);
    const auto rec = decodeReencode<IndexFileHeader>(bytes);
    EXPECT_EQ(rec.indexName, kThirty);
    // The two components are counted by where the list ends, since this layout is built without a
    // count.
    ASSERT_EQ(rec.components.size(), 2u);
    expectEveryTruncationFails<IndexFileHeader>(bytes);

    // Always five fields, the components first, numbered by position.
    const CIndexDefinition def(rec, 4);
    EXPECT_EQ(def.GetName(), kThirty);
    EXPECT_EQ(def.GetIndexNumber(), 4);
    // The three unused slots become fields with empty names, so a caller cannot take the field
    // count as the number of components.
    ASSERT_EQ(def.GetFieldCount(), 5);
    EXPECT_EQ(def.GetIndexField(0)->GetName(), "ACCOUNT");
    EXPECT_EQ(def.GetIndexField(1)->OrderNumber(), 1);
    EXPECT_EQ(def.GetIndexField(1)->GetColumn(), 30);
    EXPECT_EQ(def.GetIndexField(1)->IsAscending(), 0);
    EXPECT_EQ(def.GetIndexField(2)->GetName(), "");
    // The sum of the component lengths, 12 + 8; the empty fields add nothing.
    EXPECT_EQ(def.GetIndexLength(), 20);

    // A longer name is cut to the 30 bytes, with no terminator.
    IndexFileHeader longer = rec;
    longer.indexName = kThirty + "XY";
    EXPECT_BYTES_EQ(bytes, encoded(longer));

    // A component of length 0 ends the list, even with more behind it.
    std::string early = bytes;
    // Components start at 58 + 30 = 88 and the length is at 34 within one, so this zeroes the
    // first component's length and leaves DATE in place behind it.
    early.replace(88 + 34, 2, le16(0));
    EXPECT_EQ(decoded<IndexFileHeader>(early).components.size(), 0u);
}

TEST(IndexDefinitionRecords, SerIndexDefCountsAreCheckedBeforeReading)
{
    const std::string good = headerBytes("", "CUSTOMER", 3, "D", 7, 0, 2, 1) +
                             wholeFieldBytes("ACCOUNT", 5, 20, 12, 2, "T", 7, "D", 0) +
                             wholeFieldBytes("DATE", 5, 40, 8, 5, "F", 4, "D", 1) +
                             testFieldBytes(0, "DOCTYPE", 2, 40, 7, "T", 1, "INV", "P", 9);
    const auto rec = decodeReencode<CSerIndexDef>(good);
    // Unlike the fixed layouts, this one holds just the elements counted: 61 + 2 * 67 + 118 = 313
    // bytes.
    EXPECT_EQ(rec.size(), good.size());
    expectEveryTruncationFails<CSerIndexDef>(good);

    const struct {
        std::int32_t fields;
        std::int32_t tests;
    } bad[] = {{-1, 0}, {0, -1}, {7, 0}, {0, 7}, {0x7FFFFFFF, 0}, {3, 1}, {2, 2}};
    for (const auto& c : bad) {
        std::string bytes = good;
        bytes.replace(53, 4, le32(static_cast<std::uint32_t>(c.fields)));
        bytes.replace(57, 4, le32(static_cast<std::uint32_t>(c.tests)));
        WireReader r(bytes);
        CSerIndexDef def;
        EXPECT_FALSE(def.decode(r)) << c.fields << " " << c.tests;
        // The reader must be left failed as well, so that a caller that checks it after several
        // reads sees the refusal.
        EXPECT_FALSE(r.ok());
    }
}

// --- Classes --------------------------------------------------------------------------------

TEST(IndexDefinitionClasses, IndexFieldFromAndToTheWholeRecord)
{
    // 32-bit values come back as their low 16 bits; T or t means ascending.
    const auto rec = decoded<INDEX_FIELD_WHOLE_STR>(
        wholeFieldBytes("ACCOUNT  ", 5, 0x10014, 0x2000C, 0x30002, "t", 0x40003, "d", 0x50001));
    const CIndexField f(rec);
    // Trailing blanks stay in the name when it comes from the whole record. The short record and
    // the key component lose them, as the next test shows.
    EXPECT_EQ(f.GetName(), "ACCOUNT  ");
    EXPECT_EQ(f.GetLine(), 5);
    EXPECT_EQ(f.GetColumn(), 20);
    EXPECT_EQ(f.GetLength(), 12);
    EXPECT_EQ(f.GetType(), 2);
    EXPECT_EQ(f.IsAscending(), 1);
    EXPECT_EQ(f.OrderNumber(), 3);
    EXPECT_EQ(f.GetFrequency(), "D");
    EXPECT_EQ(f.CenturyProcessType(), 1);

    INDEX_FIELD_WHOLE_STR out;
    f.GetIndexFieldDef(out);
    // The flag and the level go out as capitals whatever case came in, and the numbers stay at
    // their low 16 bits, so the original bytes are not restored.
    EXPECT_BYTES_EQ(wholeFieldBytes("ACCOUNT  ", 5, 20, 12, 2, "T", 3, "D", 1), encoded(out));

    // Anything that does not start with T or t means descending, the empty text and 1 included.
    for (const char* text : {"F", "f", "", "Y", "1"}) {
        INDEX_FIELD_WHOLE_STR r = rec;
        r.ascending = text;
        EXPECT_EQ(CIndexField(r).IsAscending(), 0) << text;
    }
    CIndexField descending = f;
    descending.Ascending(0);
    descending.GetIndexFieldDef(out);
    EXPECT_EQ(out.ascending, "F");
}

TEST(IndexDefinitionClasses, IndexFieldFromShortRecordsAndKeyComponents)
{
    const CIndexField none;
    EXPECT_EQ(none.IsAscending(), 1);
    EXPECT_EQ(none.GetFrequency(), "U");
    EXPECT_EQ(none.OrderNumber(), 0);

    // Starts with every value set to something other than its default, so that the assignment
    // below is seen to reset what a short record does not carry.
    CIndexField f(
        decoded<INDEX_FIELD_WHOLE_STR>(wholeFieldBytes("OLD", 5, 20, 12, 2, "F", 3, "D", 1)));
    f = INDEX_FIELD_STR{"ACCOUNT   ", 12, 2};
    EXPECT_EQ(f.GetName(), "ACCOUNT");
    EXPECT_EQ(f.GetLength(), 12);
    EXPECT_EQ(f.GetType(), 2);
    EXPECT_EQ(f.GetLine() + f.GetColumn() + f.OrderNumber() + f.CenturyProcessType(), 0);
    EXPECT_EQ(f.IsAscending(), 1);
    EXPECT_EQ(f.GetFrequency(), "U");

    const KeyComponent c{"DATE      ", 1, 30, 8, 5, 0};
    const CIndexField k(c, 4);
    EXPECT_EQ(k.GetName(), "DATE");
    EXPECT_EQ(k.GetLine(), 1);
    EXPECT_EQ(k.GetColumn(), 30);
    EXPECT_EQ(k.GetLength(), 8);
    EXPECT_EQ(k.GetType(), 5);
    EXPECT_EQ(k.IsAscending(), 0);
    EXPECT_EQ(k.OrderNumber(), 4);
    CIndexField assigned(c, 4);
    // Assignment takes no position, so the order number 4 given to the constructor falls back to 0
    // and has to be set again where it matters.
    assigned = c;
    EXPECT_EQ(assigned.OrderNumber(), 0);

    // A trailing tab is trimmed along with the blanks.
    EXPECT_EQ(CIndexField("NAME  \t", 1, 1, 1, 1, 1, 1, CIndexLevel::Page, 0).GetName(), "NAME");
    // Equality goes by name although length and order differ here, while less-than goes by order
    // number and puts Z before A. Two fields can therefore be equal and still be ordered, which
    // matters to code that sorts and searches.
    EXPECT_TRUE(namedField("A", 1, 2) == namedField("A", 9, 0));
    EXPECT_TRUE(namedField("Z", 1, 1) < namedField("A", 1, 2));
}

TEST(IndexDefinitionClasses, LevelsAreReadByTheirFirstLetter)
{
    const struct {
        const char* put;
        const char* got;
    } cases[] = {{"P", "P"}, {"page", "P"}, {"D", "D"}, {"detail", "D"},
                 {"x", "U"}, {"", "U"},     {"U", "U"}, {" D", "U"}};
    for (const auto& c : cases) {
        CIndexField f;
        f.PutFrequency(c.put);
        EXPECT_EQ(f.GetFrequency(), c.got) << c.put;
        CTestField t;
        t.Frequency(c.put);
        EXPECT_EQ(t.Frequency(), c.got) << c.put;
        CIndexDefinition d;
        d.SetIndexType(c.put);
        EXPECT_EQ(d.GetIndexType(), c.got) << c.put;
    }
}

TEST(IndexDefinitionClasses, TestFieldFromAndToItsRecord)
{
    const auto rec = decoded<TEST_FIELD_STR>(
        testFieldBytes(0xCAFE, "DOCTYPE  ", 2, 40, 7, "F", 3, "INVOICE  ", "D", 4));
    const CTestField t(rec);
    // The name loses its trailing blanks but the literal keeps them, as blanks can be part of the
    // text compared with.
    EXPECT_EQ(t.FieldName(), "DOCTYPE");
    EXPECT_EQ(t.Literal(), "INVOICE  ");
    EXPECT_EQ(t.TrueTest(), "F");
    EXPECT_EQ(t.Line(), 2);
    EXPECT_EQ(t.Column(), 40);
    EXPECT_EQ(t.Length(), 7);
    EXPECT_EQ(t.TestType(), 3);
    EXPECT_EQ(t.OrderNum(), 4);
    EXPECT_EQ(t.Frequency(), "D");

    // The value at offset 8 is not sent back.
    TEST_FIELD_STR out;
    t.GetTestFieldDef(out);
    EXPECT_BYTES_EQ(testFieldBytes(0, "DOCTYPE", 2, 40, 7, "F", 3, "INVOICE  ", "D", 4),
                    encoded(out));

    CTestField assigned;
    assigned = rec;
    EXPECT_EQ(assigned.FieldName(), "DOCTYPE");
    EXPECT_EQ(CTestField("NAME   ").FieldName(), "NAME");
    const CTestField none;
    EXPECT_EQ(none.FieldName() + none.TrueTest() + none.Literal(), "");
    EXPECT_EQ(none.Line() + none.Column() + none.Length() + none.TestType() + none.OrderNum(), 0);
    const CTestField full("N ", "T", "LIT", 5, 1, 2, 3, 4, 5, 99, 98, CIndexLevel::Detail);
    EXPECT_EQ(full.FieldName(), "N");
    EXPECT_EQ(full.OrderNum(), 5);
    EXPECT_EQ(full.Frequency(), "D");
}

TEST(IndexDefinitionClasses, DefinitionDefaults)
{
    const CIndexDefinition d;
    EXPECT_EQ(d.GetName(), "");
    EXPECT_EQ(d.GetIndexNumber(), -1);
    EXPECT_EQ(d.GetIndexType(), "U");
    EXPECT_EQ(d.HideFromUser(), 0);
    EXPECT_EQ(d.SecurityIndex(), 0);
    EXPECT_EQ(d.GetIndexLength(), 0);
    EXPECT_EQ(d.GetFieldCount(), 0);
    EXPECT_EQ(d.GetTestFieldCount(), 0);
    REPORT_INDEX_STR header;
    d.GetIndexDef(header);
    EXPECT_EQ(header.recordValue, -1);
    // A lone number passed to the constructor is the index number, not a count of fields.
    EXPECT_EQ(CIndexDefinition(7).GetIndexNumber(), 7);
}

TEST(IndexDefinitionClasses, DescriptorYieldsAtMostFiveFields)
{
    INDEX_DESCRIPTOR_STR d;
    d.name = "CUSTOMER   ";
    d.indexNumber = 3;
    for (std::size_t i = 0; i < 5; ++i)
        d.fields[i] =
            INDEX_FIELD_STR{"F" + std::to_string(i) + "  ", static_cast<std::uint16_t>(i + 1), 2};
    const struct {
        std::uint16_t count;
        int fields;
        int indexLength;
    } cases[] = {{0, 0, 0}, {2, 2, 3}, {5, 5, 15}, {6, 5, 15}, {0xFFFF, 5, 15}};
    for (const auto& c : cases) {
        d.fieldCount = c.count;
        const CIndexDefinition def(d);
        EXPECT_EQ(def.GetName(), "CUSTOMER");
        EXPECT_EQ(def.GetIndexNumber(), 3);
        EXPECT_EQ(def.GetIndexType(), "U");
        ASSERT_EQ(def.GetFieldCount(), c.fields) << c.count;
        EXPECT_EQ(def.GetIndexLength(), c.indexLength) << c.count;
        for (int i = 0; i < c.fields; ++i) {
            EXPECT_EQ(def.GetIndexField(i)->OrderNumber(), i);
            EXPECT_EQ(def.GetIndexField(i)->GetName(), "F" + std::to_string(i));
        }
    }
}

TEST(IndexDefinitionClasses, DescriptorOfSixFieldsCarriesTheFirstFive)
{
    CIndexDefinition def(3);
    def.Name(kThirty + "X");
    for (int i = 0; i < 6; ++i) {
        CIndexField* f = def.NewIndexField();
        ASSERT_NE(f, nullptr);
        f->PutName("F" + std::to_string(i));
        f->PutLength(static_cast<std::uint16_t>(10 + i));
        f->PutType(1);
    }
    INDEX_DESCRIPTOR_STR d;
    // Left over in the caller's record, to show that a slot is overwritten and not merely filled
    // when empty.
    d.fields[4].name = "stale";
    def.GetIndexDefinition(d);
    // The count written is 5, not the 6 fields held, so it agrees with the slots that follow.
    std::string expected = field(kThirty, 31) + le16(3) + le16(5);
    for (int i = 0; i < 5; ++i)
        expected += shortFieldBytes("F" + std::to_string(i), static_cast<std::uint16_t>(10 + i), 1);
    EXPECT_BYTES_EQ(expected, encoded(d));

    CIndexDefinition two(4);
    two.NewIndexField()->PutName("ONLY");
    // The record still holds five fields from the call before. The slots past the new count have
    // to be cleared, or old names would go out with a count of 1.
    two.GetIndexDefinition(d);
    EXPECT_EQ(d.fieldCount, 1);
    EXPECT_EQ(d.fields[4].name, "");
}

TEST(IndexDefinitionClasses, ReportDefinitionFormKeepsOrderNumbersAndTheValueAt45)
{
    const std::string bytes = headerBytes("", "CUSTOMER", 3, "D", 7, 1, 2, 1) +
                              wholeFieldBytes("ACCOUNT", 5, 20, 12, 2, "T", 7, "D", 0) +
                              wholeFieldBytes("DATE", 5, 40, 8, 5, "F", 4, "D", 1) +
                              testFieldBytes(0, "DOCTYPE", 2, 40, 7, "T", 1, "INV", "P", 9);
    // This form keeps the order numbers 7 and 4, takes the test field and keeps the 7 at offset
    // 45. The full index record does none of these, so the two constructors are not
    // interchangeable.
    const CIndexDefinition def(decoded<CSerIndexDef>(bytes));
    EXPECT_EQ(def.GetIndexType(), "D");
    EXPECT_EQ(def.SecurityIndex(), 1);
    EXPECT_EQ(def.HideFromUser(), 0);
    EXPECT_EQ(def.GetIndexLength(), 0);
    ASSERT_EQ(def.GetFieldCount(), 2);
    EXPECT_EQ(def.GetIndexField(0)->OrderNumber(), 7);
    EXPECT_EQ(def.GetIndexField(1)->OrderNumber(), 4);
    ASSERT_EQ(def.GetTestFieldCount(), 1);
    EXPECT_EQ(def.GetTestField(0)->OrderNum(), 9);

    // Written back as the client writes it: the same bytes.
    EXPECT_BYTES_EQ(bytes, encoded(def.GetSerIndexDef()));

    // The header alone: profile name zeroed, counts left to the request.
    REPORT_INDEX_STR header;
    header.profileName = "PAYROLL";
    header.fieldCount = 99;
    header.testFieldCount = 98;
    def.GetIndexDef(header);
    // The counts 99 and 98 come through untouched: a caller has to fill them in itself before
    // sending the header.
    EXPECT_BYTES_EQ(headerBytes("", "CUSTOMER", 3, "D", 7, 1, 99, 98), encoded(header));
}

TEST(IndexDefinitionClasses, ListsHoldAtMostSixElements)
{
    CIndexDefinition def(1);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(def.NewIndexField(), nullptr);
        ASSERT_NE(def.NewTestField(), nullptr);
    }
    // Held across the refused calls below, to show that a refusal leaves existing elements where
    // they are.
    CIndexField* sixth = def.GetIndexField(5);
    EXPECT_EQ(def.NewIndexField(), nullptr);
    EXPECT_EQ(def.NewTestField(), nullptr);
    EXPECT_EQ(def.GetFieldCount(), 6);
    EXPECT_EQ(def.GetTestFieldCount(), 6);
    EXPECT_EQ(def.GetIndexField(5), sixth);
    EXPECT_EQ(def.GetIndexField(6), nullptr);
    EXPECT_EQ(def.GetIndexField(-1), nullptr);
    EXPECT_EQ(def.GetTestField(6), nullptr);
    // A new element is a default one.
    EXPECT_EQ(sixth->IsAscending(), 1);
    EXPECT_EQ(sixth->GetName(), "");

    // The report definition form holds six too; a seventh is not cut but refused on read.
    CSerIndexDef ser = def.GetSerIndexDef();
    EXPECT_EQ(ser.fields.size(), 6u);
    EXPECT_EQ(ser.testFields.size(), 6u);
    // Goes around the limit that NewIndexField keeps, as the record's own vector accepts a seventh
    // element.
    ser.fields.push_back(ser.fields.back());
    const std::string bytes = encoded(ser);
    WireReader r(bytes);
    CSerIndexDef back;
    EXPECT_FALSE(back.decode(r));
}

TEST(IndexDefinitionClasses, LookupsAndDeletes)
{
    CIndexDefinition def(1);
    const struct {
        const char* name;
        std::uint16_t length;
        std::uint16_t order;
    } fields[] = {{"A", 5, 2}, {"B", 7, 0}, {"A", 9, 1}};
    for (const auto& f : fields) {
        CIndexField* p = def.NewIndexField();
        p->PutName(f.name);
        p->PutLength(f.length);
        p->OrderNumber(f.order);
    }
    // Looks for the order number itself: 1 belongs to the third field, whose length is 9.
    EXPECT_EQ(def.GetIndexFieldForOrderNum(1)->GetLength(), 9);
    EXPECT_EQ(def.GetIndexFieldForOrderNum(3), nullptr);
    // Takes a position counted from 1 and ignores the order number, unlike GetIndexField, which
    // counts from 0.
    EXPECT_EQ(def.GetIndexFieldLength(1), 5);
    EXPECT_EQ(def.GetIndexFieldLength(3), 9);
    // First means first in the list, length 5, not the field with the lowest order number, which
    // is B with length 7.
    EXPECT_EQ(def.GetFirstIndexFieldLength(), 5);
    for (int n : {0, 4, -1, 1 << 30})
        EXPECT_EQ(def.GetIndexFieldLength(n), 0) << n;

    // Only the first field of a shared name goes.
    EXPECT_EQ(def.DeleteIndexField("A"), 1);
    ASSERT_EQ(def.GetFieldCount(), 2);
    EXPECT_EQ(def.GetIndexField(0)->GetName(), "B");
    EXPECT_EQ(def.GetIndexField(1)->GetLength(), 9);
    // Names are compared with regard to case, and a name that is not found returns 0 and leaves
    // the list alone.
    EXPECT_EQ(def.DeleteIndexField("a"), 0);
    EXPECT_EQ(def.DeleteIndexField("C"), 0);
    EXPECT_EQ(CIndexDefinition().GetFirstIndexFieldLength(), 0);

    for (const char* name : {"X", "Y", "X"})
        def.NewTestField()->FieldName(name);
    def.GetTestField(2)->OrderNum(3);
    int found = -1;
    // With a name, the lookup reports the position counted from 1 and sets it to 0 on a miss.
    // Subtract one before passing it to GetTestField(int).
    EXPECT_EQ(def.GetTestField("X", found), def.GetTestField(0));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(def.GetTestField("Z", found), nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(def.GetTestFieldForOrderNum(3), def.GetTestField(2));
    EXPECT_EQ(def.DeleteTestField("X"), 1);
    // X with order number 3 has moved from place 2 to place 1, so positions kept from before a
    // delete no longer hold.
    EXPECT_EQ(def.GetTestField(1)->OrderNum(), 3);
    EXPECT_EQ(def.DeleteTestField("Q"), 0);
}

TEST(IndexDefinitionClasses, CopiesOwnTheirElements)
{
    CIndexDefinition def(2);
    def.Name("CUSTOMER  ");
    def.NewIndexField()->PutName("A");
    def.NewTestField()->FieldName("T");

    CIndexDefinition copy(def);
    // The copy constructor trims the name, while the assignment below keeps its two trailing
    // blanks.
    EXPECT_EQ(copy.GetName(), "CUSTOMER");
    EXPECT_NE(copy.GetIndexField(0), def.GetIndexField(0));
    copy.GetIndexField(0)->PutName("CHANGED");
    EXPECT_EQ(def.GetIndexField(0)->GetName(), "A");
    EXPECT_EQ(copy.GetTestField(0)->FieldName(), "T");

    CIndexDefinition assigned;
    assigned = def;
    EXPECT_EQ(assigned.GetName(), "CUSTOMER  ");
    EXPECT_NE(assigned.GetTestField(0), def.GetTestField(0));
    EXPECT_TRUE(assigned == def);
    // The definitions differ in nothing but their index numbers, and both the order and the
    // inequality follow from these.
    EXPECT_TRUE(CIndexDefinition(1) < CIndexDefinition(2));
    EXPECT_FALSE(CIndexDefinition(2) == CIndexDefinition(3));
}

TEST(IndexDefinitionClasses, SharedElementOutlivesItsListAndDefinition)
{
    auto def = std::make_unique<CIndexDefinition>(1);
    CIndexField* raw = def->NewIndexField();
    raw->PutName("KEEP");
    // A raw pointer from NewIndexField is only good while the list holds the element. Asking for
    // the shared one before the delete is what keeps it alive.
    std::shared_ptr<CIndexField> kept = def->SharedIndexField(raw);
    ASSERT_EQ(kept.get(), raw);
    EXPECT_EQ(def->SharedIndexField(nullptr), nullptr);
    const CIndexField stranger;
    // A pointer to a field outside the list yields null, so no second owner arises for an object
    // that lives on the stack.
    EXPECT_EQ(def->SharedIndexField(&stranger), nullptr);

    EXPECT_EQ(def->DeleteIndexField("KEEP"), 1);
    EXPECT_EQ(kept->GetName(), "KEEP");
    std::shared_ptr<CTestField> test = def->SharedTestField(def->NewTestField());
    // Destroys the definition and its lists; the test field then lives on through the shared
    // pointer alone, and can still be written to.
    def.reset();
    test->FieldName("still here");
    EXPECT_EQ(test->FieldName(), "still here");
}
