/*
 * Translates export columns between a fixed 702-byte record and an object holding a list of test
 * fields. Decoding reads the column's own values, then as many test slots as the count allows;
 * assignment turns those slots into test objects, and GetExportFieldDef turns them back. Changes
 * to line, column or width are passed on to the default test field, found by its number.
 */
#include "qvlink/core/records/CQuivExportField.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

namespace {
using F = EXPORT_FIELD;
constexpr FieldAt<F, std::string> kTexts[] = {
    {4, widths::ExportFieldName.width, &F::columnName},
    {37, 2, &F::columnType},
    {55, 2, &F::fieldLevel},
    {57, 2, &F::flagRepeatData},
};
constexpr FieldAt<F, std::int32_t> kNumbers[] = {
    {0, 4, &F::fieldNumber}, {39, 4, &F::line},         {43, 4, &F::column},
    {47, 4, &F::width},      {51, 4, &F::targetColPos},
};
constexpr std::size_t TestFieldCountAt = 59;
// Nine slots of 71 bytes from here end at 63 + 639 = 702, the record's Size.
constexpr std::size_t TestFieldSlotsAt = 63;
} // namespace

bool EXPORT_FIELD::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kTexts);
    readFields(r, at, *this, kNumbers);
    const std::int32_t count = r.i32(at + TestFieldCountAt);
    // A negative count must be stopped before the cast below, which would turn it into a huge
    // unsigned number and so into nine slots.
    if (count < 0) {
        r.fail();
        return false;
    }
    // The slots lie inside this fixed record, so a count past them reads every slot and
    // shifts nothing that follows.
    testFields.assign(std::min(static_cast<std::size_t>(count), TestFieldSlots),
                      EXPORT_TEST_FIELD{});
    // Slot 2, for example, starts at 63 + 2 * 71 = 205.
    for (std::size_t i = 0; i < testFields.size(); ++i)
        testFields[i].decode(r, at + TestFieldSlotsAt + i * EXPORT_TEST_FIELD::Size);
    return r.ok();
}

void EXPORT_FIELD::encode(WireWriter& w, std::size_t at) const
{
    const std::size_t count = std::min(testFields.size(), TestFieldSlots);
    // Zeroing the whole record first leaves the unused slots as zero bytes.
    w.bytes(at, std::string(Size, '\0'));
    writeFields(w, at, *this, kTexts);
    writeFields(w, at, *this, kNumbers);
    w.i32(at + TestFieldCountAt, static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        testFields[i].encode(w, at + TestFieldSlotsAt + i * EXPORT_TEST_FIELD::Size);
}

CQuivExportField::CQuivExportField()
{
    AddDefaultTestField();
}

CQuivExportField::CQuivExportField(const EXPORT_FIELD& record)
{
    *this = record;
}

CQuivExportField& CQuivExportField::operator=(const EXPORT_FIELD& record)
{
    fieldNumber_ = record.fieldNumber;
    columnName_ = trimRight(record.columnName);
    columnType_ = record.columnType;
    fieldLevel_ = record.fieldLevel;
    // Taken once from the slots; adding or deleting test fields later does not update it.
    testFieldCnt_ = static_cast<std::int32_t>(record.testFields.size());
    flagRepeatData_ = record.flagRepeatData;
    line_ = record.line;
    col_ = record.column;
    width_ = record.width;
    targetColPos_ = record.targetColPos;
    // The old list, including any default test field, goes first; afterwards a default exists only
    // if a slot carries its number.
    testFields_.clear();
    for (const EXPORT_TEST_FIELD& slot : record.testFields)
        testFields_.append(CQuivExpTestField(slot), EXPORT_FIELD::TestFieldSlots);
    return *this;
}

void CQuivExportField::GetExportFieldDef(EXPORT_FIELD& record) const
{
    record.fieldNumber = fieldNumber_;
    record.columnName = columnName_;
    record.columnType = columnType_;
    record.line = line_;
    record.column = col_;
    record.width = width_;
    record.targetColPos = targetColPos_;
    record.fieldLevel = fieldLevel_;
    record.flagRepeatData = flagRepeatData_;
    // The caller's record may still hold slots from earlier use, which would otherwise be kept in
    // front of these.
    record.testFields.clear();
    for (const auto& testField : testFields_) {
        EXPORT_TEST_FIELD slot;
        testField->GetExportTestFieldDef(slot);
        record.testFields.push_back(std::move(slot));
    }
}

void CQuivExportField::Line(std::int32_t line)
{
    // Stored before the call, which copies the member into the default test field.
    line_ = line;
    SetDefaultTestFieldLineColWidth();
}

void CQuivExportField::Col(std::int32_t col)
{
    col_ = col;
    SetDefaultTestFieldLineColWidth();
}

void CQuivExportField::Width(std::int32_t width)
{
    width_ = width;
    SetDefaultTestFieldLineColWidth();
}

CQuivExpTestField* CQuivExportField::GetExportTestFieldForFieldNum(std::int32_t k) const
{
    return testFields_.findFirst(
        [k](const CQuivExpTestField& t) { return t.TestFieldNumber() == k; });
}

CQuivExpTestField* CQuivExportField::NewExportTestField()
{
    const auto held = static_cast<std::int32_t>(testFields_.size());
    CQuivExpTestField testField;
    // With 3 held the new one is numbered 2, and with 0 or 1 held it is 0. The limit of 6 means at
    // most 5 are held before an append, so new numbers stay within 0 to 4 and never take the
    // default's 5. Deletions can make numbers repeat.
    testField.TestFieldNumber(std::max(held - 1, 0));
    return testFields_.append(std::move(testField), MaxTestFields);
}

int CQuivExportField::DeleteExportTestField(std::string_view name)
{
    // The name must match exactly, and the default test field can be deleted too, under "(none)".
    return testFields_.removeFirst(
               [name](const CQuivExpTestField& t) { return t.TestFieldName() == name; })
               ? 1
               : 0;
}

// Bounded by the record's slots: a test field beyond them could never be stored.
void CQuivExportField::AddDefaultTestField()
{
    // A repeated call can add a second default; lookup by number then returns the first.
    testFields_.append(CQuivExpTestField("(none)", DefaultTestFieldNumber, 0, 0, 0),
                       EXPORT_FIELD::TestFieldSlots);
}

void CQuivExportField::SetDefaultTestFieldLineColWidth()
{
    CQuivExpTestField* defaultField = GetExportTestFieldForFieldNum(DefaultTestFieldNumber);
    // Without a default test field, the setters change only the column itself.
    if (defaultField == nullptr) return;
    defaultField->Line(line_);
    defaultField->Col(col_);
    defaultField->Width(width_);
}

} // namespace qvlink
