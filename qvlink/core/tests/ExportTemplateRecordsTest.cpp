/*
 * Checks the export template records against byte images laid out by hand, and the classes built
 * from them. A template holds up to 32 export fields and each of those up to 9 test fields, so the
 * images are nested the same way: test fields inside fields inside the template. The golden tests
 * go from bytes to record to class and back to bytes, which must come out unchanged. Other tests
 * cover counts outside the slots, cut or random input, and the numbering, limits and ownership
 * that the classes add on top of the records.
 */
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExpTestField.h"
#include "qvlink/core/records/CQuivExportField.h"
#include "qvlink/core/records/CQuivExportTemplate.h"

#include "qvlink/core/tests/FieldWidths.h"
#include "qvlink/core/tests/RecordChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace qvlink;
using namespace qvtest;

namespace {

// EXPORT_TEST_FIELD, 71 bytes, field by field from offset 0.
std::string testFieldBytes(std::int32_t number, const char* name, std::int32_t type,
                           const char* forTrue, const char* value, std::int32_t line,
                           std::int32_t col, std::int32_t width, const char* level)
{
    // The widths add up to 4 + 21 + 4 + 2 + 26 + 4 + 4 + 4 + 2 = 71. The casts keep the bits of a
    // negative number, so -1 would be written as ff ff ff ff.
    return le32(static_cast<std::uint32_t>(number))  // 0
           + field(name, 21)                         // 4
           + le32(static_cast<std::uint32_t>(type))  // 25
           + field(forTrue, 2)                       // 29
           + field(value, 26)                        // 31
           + le32(static_cast<std::uint32_t>(line))  // 57
           + le32(static_cast<std::uint32_t>(col))   // 61
           + le32(static_cast<std::uint32_t>(width)) // 65
           + field(level, 2);                        // 69
}

// kTestA looks like the default test field of a new export field: number 5, name "(none)", and the
// line, column and width of the field around it, here 12, 30 and 8 as in kField0.
const std::string kTestA = testFieldBytes(5, "(none)", 0, "1", "", 12, 30, 8, "0");
const std::string kTestB = testFieldBytes(0, "DEPT", 2, "1", "ACCOUNTING", 3, 1, 10, "1");

// EXPORT_FIELD, 702 bytes: the fixed part, then 9 test field slots of 71 bytes.
std::string exportFieldBytes(std::int32_t number, const char* column, std::int32_t line,
                             const std::string& tests, std::int32_t count)
{
    // The count is passed separately from the test field bytes, so a test can state a count that
    // does not match the slots filled.
    std::string bytes = le32(static_cast<std::uint32_t>(number))  // 0
                        + field(column, 33)                       // 4
                        + field("C", 2)                           // 37 column type
                        + le32(static_cast<std::uint32_t>(line))  // 39
                        + le32(30)                                // 43 column
                        + le32(8)                                 // 47 width
                        + le32(4)                                 // 51 target column position
                        + field("1", 2)                           // 55 field level
                        + field("Y", 2)                           // 57 repeat data
                        + le32(static_cast<std::uint32_t>(count)) // 59
                        + tests;                                  // 63
    // Unused slots are part of the record and are zero: 63 + 9 * 71 = 702.
    bytes.resize(702, '\0');
    return bytes;
}

const std::string kField0 = exportFieldBytes(0, "AMOUNT", 12, kTestA + kTestB, 2);
const std::string kField1 = exportFieldBytes(1, "NAME", 7, "", 0);

// EXPORT_TEMPLATE, 22819 bytes: the fixed part, then 32 export field slots of 702 bytes.
std::string templateBytes(const char* headings, const std::string& fields, std::int32_t count)
{
    // As with the export field, count and field bytes are independent, which the tests on counts
    // beyond the slots rely on.
    std::string bytes = field("PAYROLL", 8)                       // 0 report profile
                        + field("MONTHLY CSV", 31)                // 8 description
                        + field("0", 2)                           // 39 export method
                        + field("1", 2)                           // 41 start application
                        + field("EXCEL.EXE", 14)                  // 43 application
                        + le16(2)                                 // 57 header rows
                        + le16(0xFFFF)                            // 59 footer rows (-1)
                        + field("2", 2)                           // 61 quote flag
                        + field("\"", 2)                          // 63 quote character
                        + field(",", 2)                           // 65 separator
                        + field("/data/export", 255)              // 67 directory
                        + field(".csv", 14)                       // 322 file
                        + field("0", 2)                           // 336 pass data file
                        + field("1", 2)                           // 338 collapse
                        + field(headings, 2)                      // 340 headings
                        + field("JSMITH", 9)                      // 342 owner
                        + le32(static_cast<std::uint32_t>(count)) // 351
                        + fields;                                 // 355
    // 355 + 32 * 702 = 22819, so a template with two fields still carries 30 zeroed slots.
    bytes.resize(22819, '\0');
    return bytes;
}

const std::string kTemplate = templateBytes("1", kField0 + kField1, 2);

} // namespace

TEST(ExportTemplateRecords, TestFieldRecordGolden)
{
    ASSERT_EQ(kTestB.size(), EXPORT_TEST_FIELD::Size);
    const auto rec = decodeReencode<EXPORT_TEST_FIELD>(kTestB);
    const CQuivExpTestField t(rec);
    EXPECT_EQ(t.TestFieldNumber(), 0);
    EXPECT_EQ(t.TestFieldName(), "DEPT");
    EXPECT_EQ(t.TestType(), 2);
    EXPECT_EQ(t.TestForTrue(), "1");
    EXPECT_EQ(t.TestValue(), "ACCOUNTING");
    EXPECT_EQ(t.Line(), 3);
    EXPECT_EQ(t.Col(), 1);
    EXPECT_EQ(t.Width(), 10);
    EXPECT_EQ(t.FieldLevel(), "1");

    // Goes through the class as well as the record, so a member that the class fails to take over
    // or write back changes the bytes.
    EXPORT_TEST_FIELD back;
    t.GetExportTestFieldDef(back);
    EXPECT_BYTES_EQ(kTestB, encoded(back));
    // The test field record has no optional tail: all 71 bytes are needed.
    expectEveryTruncationFails<EXPORT_TEST_FIELD>(kTestB);
}

TEST(ExportTemplateRecords, ExportFieldRecordGolden)
{
    ASSERT_EQ(kField0.size(), EXPORT_FIELD::Size);
    const auto rec = decodeReencode<EXPORT_FIELD>(kField0);
    const CQuivExportField f(rec);
    EXPECT_EQ(f.FieldNumber(), 0);
    EXPECT_EQ(f.ColumnName(), "AMOUNT");
    EXPECT_EQ(f.ColumnType(), "C");
    EXPECT_EQ(f.Line(), 12);
    EXPECT_EQ(f.Col(), 30);
    EXPECT_EQ(f.Width(), 8);
    EXPECT_EQ(f.TargetColPos(), 4);
    EXPECT_EQ(f.FieldLevel(), "1");
    EXPECT_EQ(f.FlagRepeatData(), "Y");
    // TestFieldCnt() is the number carried over from the record and NumTestFlds() the number of
    // objects held. They agree here, but a field made from scratch has 0 and 1.
    EXPECT_EQ(f.TestFieldCnt(), 2);
    ASSERT_EQ(f.NumTestFlds(), 2u);
    EXPECT_EQ(f.GetExportTestField(0)->TestFieldName(), "(none)");
    EXPECT_EQ(f.GetExportTestField(1)->TestValue(), "ACCOUNTING");

    EXPORT_FIELD back;
    f.GetExportFieldDef(back);
    EXPECT_BYTES_EQ(kField0, encoded(back));

    // A field without test fields keeps none: the record replaces the default one.
    const auto empty = decodeReencode<EXPORT_FIELD>(kField1);
    EXPECT_EQ(CQuivExportField(empty).NumTestFlds(), 0u);
}

TEST(ExportTemplateRecords, TemplateRecordGolden)
{
    ASSERT_EQ(kTemplate.size(), EXPORT_TEMPLATE::Size);
    const auto rec = decodeReencode<EXPORT_TEMPLATE>(kTemplate);
    const CQuivExportTemplate t(rec);
    EXPECT_EQ(t.PcRptName(), "PAYROLL");
    EXPECT_EQ(t.Description(), "MONTHLY CSV");
    EXPECT_EQ(t.ExportMethod(), "0");
    EXPECT_EQ(t.FlagStartApp(), "1");
    EXPECT_EQ(t.ApplName(), "EXCEL.EXE");
    EXPECT_EQ(t.HeaderRows(), 2);
    // The bytes ff ff are a signed 16-bit number. Read as unsigned they would give 65535.
    EXPECT_EQ(t.FooterRows(), -1);
    EXPECT_EQ(t.FlagQuote(), "2");
    EXPECT_EQ(t.QuoteChar(), "\"");
    EXPECT_EQ(t.SepChar(), ",");
    EXPECT_EQ(t.TargetDataDir(), "/data/export");
    EXPECT_EQ(t.TargetDataFile(), ".csv");
    EXPECT_EQ(t.FlagPassDataFile(), "0");
    EXPECT_EQ(t.FlagCollapseData(), "1");
    // The headings flag is text in the record but a number in the class, unlike the other flags,
    // which stay text.
    EXPECT_EQ(t.ExportHeadings(), 1);
    EXPECT_EQ(t.Owner(), "JSMITH");
    ASSERT_EQ(t.NumFields(), 2u);
    // Fields keep the order of their slots, so position 1 is kField1.
    EXPECT_EQ(t.GetExportField(1)->ColumnName(), "NAME");
    EXPECT_EQ(t.GetExportField(0)->NumTestFlds(), 2u);

    EXPORT_TEMPLATE back;
    t.GetExpTempDef(back);
    EXPECT_BYTES_EQ(kTemplate, encoded(back));
}

TEST(ExportTemplateRecords, TemplateListRecordGolden)
{
    // The offsets end at 43 + 9 = 52 bytes. The template number lies between the two names, so a
    // wrong width for the first name would shift everything after it.
    const std::string bytes = field("PAYROLL", 8)        // 0
                              + le32(17)                 // 8 template number
                              + field("MONTHLY CSV", 31) // 12
                              + field("JSMITH", 9);      // 43
    ASSERT_EQ(bytes.size(), ExpTempListRecord::Size);
    const auto rec = decodeReencode<ExpTempListRecord>(bytes);
    const CQuivExpTempInfo info(rec);
    EXPECT_EQ(info.PcRptName(), "PAYROLL");
    EXPECT_EQ(info.ExpTempName(), "MONTHLY CSV");
    EXPECT_EQ(info.ExpTempNum(), 17);
    EXPECT_EQ(info.Owner(), "JSMITH");
    expectEveryTruncationFails<ExpTempListRecord>(bytes);
}

TEST(ExportTemplateRecords, HeadingsAreOnOnlyForALeadingOne)
{
    // "Y" and "T" do not count as on, although other flags in these records use "Y". An empty text
    // counts as off.
    const struct {
        const char* text;
        std::int32_t headings;
    } cases[] = {{"1", 1}, {"0", 0}, {"", 0}, {"Y", 0}, {"T", 0}};
    for (const auto& c : cases) {
        const auto rec = decodeReencode<EXPORT_TEMPLATE>(templateBytes(c.text, "", 0));
        EXPECT_EQ(CQuivExportTemplate(rec).ExportHeadings(), c.headings) << c.text;
    }
    // Written back as "1" for any non-zero value, "0" for zero.
    CQuivExportTemplate t;
    EXPORT_TEMPLATE rec;
    t.ExportHeadings(7);
    t.GetExpTempDef(rec);
    EXPECT_EQ(rec.exportHeadings, "1");
    t.ExportHeadings(0);
    // The same record is filled again, so the "1" from the first call has to be overwritten.
    t.GetExpTempDef(rec);
    EXPECT_EQ(rec.exportHeadings, "0");
}

TEST(ExportTemplateRecords, NamesAreTrimmedWhereTheRecordIsReadIntoANewObject)
{
    // Trimming belongs to the constructors. Code that switches from building an object to
    // assigning a record keeps trailing blanks, and a comparison by name could then miss.
    EXPORT_TEST_FIELD test;
    test.testFieldName = "DEPT  ";
    EXPECT_EQ(CQuivExpTestField(test).TestFieldName(), "DEPT");
    CQuivExpTestField assigned;
    assigned = test; // assignment keeps the name as sent
    EXPECT_EQ(assigned.TestFieldName(), "DEPT  ");
    // The constructor that takes the values one by one trims as well, tabs included.
    EXPECT_EQ(CQuivExpTestField("KEY \t", 1, 2, 3, 4).TestFieldName(), "KEY");

    EXPORT_FIELD f;
    f.columnName = "AMOUNT   ";
    EXPECT_EQ(CQuivExportField(f).ColumnName(), "AMOUNT");

    EXPORT_TEMPLATE t;
    t.description = "MONTHLY  ";
    t.pcRptName = "PAY ";
    const CQuivExportTemplate tmpl(t);
    EXPECT_EQ(tmpl.Description(), "MONTHLY");
    // Of these two template texts only the description is trimmed. The report profile keeps its
    // blank even in the constructor.
    EXPECT_EQ(tmpl.PcRptName(), "PAY ");
}

// A count past the slots takes every slot (they lie inside the fixed record); a negative
// count fails the record.
TEST(ExportTemplateRecords, CountsBeyondTheSlotsTakeEverySlot)
{
    // All nine slots hold data, so a slot that was left out would show in the bytes written back.
    std::string nineTests;
    for (int i = 0; i < 9; ++i)
        nineTests += kTestB;
    // 10 is the first count past the slots. 0x7FFFFFFF times the slot size of 71 does not fit in
    // 32 bits, so the count has to be limited before any such arithmetic.
    for (const std::int32_t count : {10, 0x7FFFFFFF}) {
        const std::string bytes = exportFieldBytes(0, "X", 1, nineTests, count);
        WireReader r(bytes);
        EXPORT_FIELD rec;
        ASSERT_TRUE(rec.decode(r)) << count;
        EXPECT_EQ(rec.testFields.size(), 9u);
        WireWriter w;
        rec.encode(w, 0);
        // The count written back is 9, the number of test fields held, and not the 10 or
        // 0x7FFFFFFF that came in.
        EXPECT_BYTES_EQ(exportFieldBytes(0, "X", 1, nineTests, 9), w.data());
    }
    for (const std::int32_t count : {33, 0x7FFFFFFF}) {
        const std::string bytes = templateBytes("1", kField0, count);
        WireReader r(bytes);
        EXPORT_TEMPLATE rec;
        ASSERT_TRUE(rec.decode(r)) << count;
        // Only the first slot holds data. The other 31 are zero bytes, yet they become fields too,
        // because the count and not the content decides what is taken.
        EXPECT_EQ(rec.fields.size(), 32u);
        WireWriter w;
        rec.encode(w, 0);
        EXPECT_BYTES_EQ(templateBytes("1", kField0, 32), w.data());
    }
    {
        const std::string bytes = exportFieldBytes(0, "X", 1, nineTests, -1);
        WireReader r(bytes);
        EXPORT_FIELD rec;
        // A negative count is refused instead of being treated as zero, and the reader is left in
        // its failed state as well.
        EXPECT_FALSE(rec.decode(r));
        EXPECT_FALSE(r.ok());
    }
    {
        const std::string bytes = templateBytes("1", "", -2);
        WireReader r(bytes);
        EXPORT_TEMPLATE rec;
        EXPECT_FALSE(rec.decode(r));
    }
    // Nine test fields fill every slot and are all kept; the class still refuses a new one.
    const auto full = decodeReencode<EXPORT_FIELD>(exportFieldBytes(0, "X", 1, nineTests, 9));
    CQuivExportField f(full);
    EXPECT_EQ(f.NumTestFlds(), 9u);
    // The limit of MaxTestFields, 6, applies when a test field is added, not when a record is
    // read. The nine from the record stay, and adding returns null without changing them.
    EXPECT_EQ(f.NewExportTestField(), nullptr);
    EXPECT_EQ(f.NumTestFlds(), 9u);
}

// The template needs its fixed part and its used slots; unused slots may be missing.
TEST(ExportTemplateRecords, TruncatedTemplateFailsCleanly)
{
    // 355 + 1404 = 1759 bytes: the fixed part and the two used slots.
    const std::size_t needed = 355 + 2 * 702;
    // Each length up to a few bytes past the boundary is tried. From there on steps of 997 are
    // enough, since the rest is unused slots.
    for (std::size_t n = 0; n < kTemplate.size(); n += (n < needed + 4 ? 1 : 997)) {
        const std::string cut = kTemplate.substr(0, n);
        WireReader r(cut);
        EXPORT_TEMPLATE rec;
        // Checks both directions: one byte short of 1759 must fail, and 1759 itself must decode.
        EXPECT_EQ(rec.decode(r), n >= needed) << n;
    }
    // An export field is stricter than the template. kField0 uses only 63 + 2 * 71 = 205 bytes,
    // but a field cut anywhere below 702 fails.
    expectEveryTruncationFails<EXPORT_FIELD>(kField0);
}

TEST(ExportTemplateRecords, RandomBuffersDecodeSafely)
{
    fuzzDecode<EXPORT_TEST_FIELD>(kTestB, 11, 3000);
    // A record that decodes builds its class, which writes all its slots back.
    fuzzDecode<EXPORT_FIELD>(kField0, 12, 3000, [](const EXPORT_FIELD& rec) {
        // Random bytes can give a count of 7, 8 or 9, above the limit for adding test fields, so
        // this also checks that the class does not drop the surplus on the way back.
        EXPORT_FIELD back;
        CQuivExportField(rec).GetExportFieldDef(back);
        EXPECT_EQ(back.testFields.size(), rec.testFields.size());
    });
    fuzzDecode<EXPORT_TEMPLATE>(kTemplate, 13, 600, [](const EXPORT_TEMPLATE& rec) {
        EXPORT_TEMPLATE back;
        CQuivExportTemplate(rec).GetExpTempDef(back);
        EXPECT_EQ(back.fields.size(), rec.fields.size());
    });
    fuzzDecode<ExpTempListRecord>(field("P", 8) + le32(1) + field("T", 31) + field("O", 9), 14,
                                  3000);
}

TEST(ExportField, NewFieldHoldsTheDefaultTestFieldWhichFollowsLineColumnAndWidth)
{
    // A new field holds one test field while its TestFieldCnt() is still 0, so that number cannot
    // be used to loop over the test fields.
    CQuivExportField f;
    ASSERT_EQ(f.NumTestFlds(), 1u);
    EXPECT_EQ(f.TestFieldCnt(), 0);
    // d points at the object inside f, not at a copy, so the checks after the setters see the new
    // values. It is not used again once that test field is deleted below.
    const CQuivExpTestField* d = f.GetExportTestField(0);
    EXPECT_EQ(d->TestFieldName(), "(none)");
    EXPECT_EQ(d->TestFieldNumber(), CQuivExportField::DefaultTestFieldNumber);
    // The literal next to the constant fixes the value itself: a changed constant would still pass
    // the line above.
    EXPECT_EQ(d->TestFieldNumber(), 5);
    EXPECT_EQ(d->TestForTrue(), "1");
    EXPECT_EQ(d->TestValue(), "");
    EXPECT_EQ(d->FieldLevel(), "0");
    EXPECT_EQ(d->TestType(), 0);
    EXPECT_EQ(f.GetExportTestFieldForFieldNum(5), d);

    f.Line(12);
    f.Col(40);
    f.Width(9);
    // The target column position is the setter that does not pass its value on: the test field's
    // column must stay 40, not become 77.
    f.TargetColPos(77);
    EXPECT_EQ(d->Line(), 12);
    EXPECT_EQ(d->Col(), 40);
    EXPECT_EQ(d->Width(), 9);

    // Without a test field numbered 5 the setters touch no test field.
    EXPECT_EQ(f.DeleteExportTestField("(none)"), 1);
    // This one is numbered 0, so the setters, which look for number 5, pass it by and its line
    // stays 0.
    CQuivExpTestField* other = f.NewExportTestField();
    f.Line(1);
    EXPECT_EQ(other->Line(), 0);
}

TEST(ExportField, TestFieldsAreNumberedOneBelowTheCountAndCappedAtSix)
{
    CQuivExportField f;
    std::vector<std::int32_t> numbers;
    // The number is the count before adding, minus one. The default test field makes that count 1,
    // so the first new one gets 0 and the fifth gets 4. The sixth call finds six held and returns
    // null, which ends the loop. No new test field reaches 5, the number of the default one.
    while (CQuivExpTestField* t = f.NewExportTestField())
        numbers.push_back(t->TestFieldNumber());
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.NumTestFlds(), CQuivExportField::MaxTestFields);
    EXPECT_EQ(f.TestFieldsVec().size(), 6u);

    CQuivExportField empty(EXPORT_FIELD{});
    // A field built from an empty record holds no test field, so the rule would give 0 - 1 = -1.
    // It is raised to 0.
    EXPECT_EQ(empty.NewExportTestField()->TestFieldNumber(), 0); // never below 0
    EXPECT_EQ(f.DeleteExportTestField("nothing"), 0);
    // Six are held, at positions 0 to 5. A position outside that range gives null, not an error.
    EXPECT_EQ(f.GetExportTestField(6), nullptr);
    EXPECT_EQ(f.GetExportTestField(-1), nullptr);
    EXPECT_EQ(f.GetExportTestFieldForFieldNum(42), nullptr);
}

TEST(ExportTemplate, FieldsAreNumberedByPositionAndFoundByNumber)
{
    CQuivExportTemplate t;
    EXPECT_EQ(t.ExportHeadings(), 1);
    EXPECT_EQ(t.HeaderRows(), 0);
    for (int i = 0; i < 4; ++i) {
        CQuivExportField* f = t.NewExportField();
        ASSERT_NE(f, nullptr);
        // A template numbers a new field with the count before adding, without the minus one used
        // for test fields.
        EXPECT_EQ(f->FieldNumber(), i);
        EXPECT_EQ(f->NumTestFlds(), 1u);
        f->ColumnName("COL" + std::to_string(i));
    }
    // Fields are deleted by column name. The second call finds nothing and returns 0.
    EXPECT_EQ(t.DeleteExportField("COL1"), 1);
    EXPECT_EQ(t.DeleteExportField("COL1"), 0);
    // 0, 2, 3 are left, unrenumbered: the fields held are found by position past the gap,
    // and by number where the number is held.
    EXPECT_EQ(t.GetExportField(1)->ColumnName(), "COL2");
    EXPECT_EQ(t.GetExportFieldForFieldNum(1), nullptr);
    EXPECT_EQ(t.GetExportFieldForFieldNum(2)->ColumnName(), "COL2");
    // Three fields are left, so the new one gets 3, which COL3 already has. Code that needs one
    // particular field should not rely on the number alone.
    EXPECT_EQ(t.NewExportField()->FieldNumber(), 3); // numbers can repeat
    EXPECT_EQ(t.NumFields(), 4u);
    EXPECT_EQ(t.GetExportFieldForFieldNum(3)->ColumnName(), "COL3"); // the first of that number
    // The new field is last, at position 3. It shares its number with COL3 at position 2, and a
    // lookup by number does not reach it.
    EXPECT_EQ(t.GetExportField(3)->FieldNumber(), 3);
    EXPECT_EQ(t.GetExportField(4), nullptr);
    EXPECT_EQ(t.GetExportField(-1), nullptr);

    CQuivExportTemplate two;
    two.NewExportField();
    // Position and number are set apart on purpose: the field at position 1 carries number 5, and
    // each lookup must use its own key.
    two.NewExportField()->FieldNumber(5);
    EXPECT_EQ(two.GetExportField(1)->FieldNumber(), 5);
    EXPECT_NE(two.GetExportFieldForFieldNum(5), nullptr);

    CQuivExportTemplate full;
    // The limit for adding equals the 32 slots of the record, so a template filled this way still
    // fits when it is written.
    for (std::size_t i = 0; i < CQuivExportTemplate::MaxFields; ++i)
        ASSERT_NE(full.NewExportField(), nullptr);
    EXPECT_EQ(full.NewExportField(), nullptr);
    EXPECT_EQ(full.NumFields(), 32u);
}

TEST(ExportTemplate, CopiesOwnTheirFieldsAndHandedOutFieldsOutliveDeletion)
{
    CQuivExportTemplate t;
    t.NewExportField()->ColumnName("A");
    CQuivExportTemplate copy(t);
    // The copy is changed at both levels, the field and its test field. The original must keep "A"
    // and the empty test value, so a copy cannot share either of them.
    copy.GetExportField(0)->ColumnName("B");
    copy.GetExportField(0)->GetExportTestField(0)->TestValue("X");
    EXPECT_EQ(t.GetExportField(0)->ColumnName(), "A");
    EXPECT_EQ(t.GetExportField(0)->GetExportTestField(0)->TestValue(), "");

    // The list hands out shared ownership of the template's own fields, so a change made through
    // it shows in the template. Deleting a field only drops the template's share.
    std::shared_ptr<CQuivExportField> held = t.ExportFieldsVec().at(0);
    EXPECT_EQ(held.get(), t.GetExportField(0)); // the template's own element, not a copy
    EXPECT_EQ(t.DeleteExportField("A"), 1);
    EXPECT_EQ(held->ColumnName(), "A"); // still alive for whoever holds it
    EXPECT_EQ(t.ExportFieldsVec().size(), 0u);
}

TEST(ExportTemplateRecords, TextFieldsHaveTheWidthsOfTheTable)
{
    using T = EXPORT_TEMPLATE;
    using F = EXPORT_FIELD;
    using E = EXPORT_TEST_FIELD;
    // Ties each text member to its offset and width, taken from the same layout as the byte images
    // above. Numbers are not listed, which explains the gaps: the application name ends at 43 + 14
    // = 57 and the next text starts at 61, after two 16-bit row counts. In the export field the
    // column type ends at 39 and the field level starts at 55, after four 32-bit numbers. A width
    // changed here has to change in the builders too.
    for (const TextLayout& layout : {
             recordLayout<T>("template",
                             {
                                 {{"report profile", {0}, 8}, &T::pcRptName},
                                 {{"description", {8}, 31}, &T::description},
                                 {{"export method", {39}, 2}, &T::exportMethod},
                                 {{"start application", {41}, 2}, &T::flagStartApp},
                                 {{"application", {43}, 14}, &T::applName},
                                 {{"quote flag", {61}, 2}, &T::flagQuote},
                                 {{"quote character", {63}, 2}, &T::quoteChar},
                                 {{"separator", {65}, 2}, &T::sepChar},
                                 {{"directory", {67}, 255}, &T::targetDataDir},
                                 {{"file", {322}, 14}, &T::targetDataFile},
                                 {{"pass data file", {336}, 2}, &T::flagPassDataFile},
                                 {{"collapse", {338}, 2}, &T::flagCollapseData},
                                 {{"headings", {340}, 2}, &T::exportHeadings},
                                 {{"owner", {342}, 9}, &T::owner},
                             }),
             recordLayout<F>("field",
                             {
                                 {{"column name", {4}, 33}, &F::columnName},
                                 {{"column type", {37}, 2}, &F::columnType},
                                 {{"field level", {55}, 2}, &F::fieldLevel},
                                 {{"repeat data", {57}, 2}, &F::flagRepeatData},
                             }),
             recordLayout<E>("test field",
                             {
                                 {{"name", {4}, 21}, &E::testFieldName},
                                 {{"test for true", {29}, 2}, &E::testForTrue},
                                 {{"test value", {31}, 26}, &E::testValue},
                                 {{"field level", {69}, 2}, &E::fieldLevel},
                             }),
         })
        expectTextWidths(layout);
}
