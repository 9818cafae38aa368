/*
 * Converts one export column and its nested tests between wire bytes, an EXPORT_FIELD record and
 * the editable object. Decoding fills the record, from which the object is assigned;
 * GetExportFieldDef rebuilds a record that encode then writes. A default-constructed object gets a
 * default test, recognised by its number, whose line, column and width follow those of the column.
 */
#include "core/CQuivExportField.h"

#include "core/TrimRight.h"

#include <algorithm>

namespace qvlink {

namespace {
// The test count is four bytes at offset 59, so the first test slot begins at 63.
constexpr std::size_t TestFieldSlotsAt = 63;
} // namespace

bool EXPORT_FIELD::decode(WireReader& r, std::size_t at) {
    if (!r.require(at, Size)) return false;
    fieldNumber = r.i32(at + 0);
    columnName = r.text(at + 4, 33);
    columnType = r.text(at + 37, 2);
    line = r.i32(at + 39);
    column = r.i32(at + 43);
    width = r.i32(at + 47);
    targetColPos = r.i32(at + 51);
    fieldLevel = r.text(at + 55, 2);
    flagRepeatData = r.text(at + 57, 2);
    const std::int32_t count = r.i32(at + 59);
    // The count comes from the message and sizes the list below, so it is checked before anything
    // is allocated. Failing the reader also stops the template's loop, which tests r.ok() before
    // each field.
    if (count < 0 || static_cast<std::size_t>(count) > TestFieldSlots) {
        r.fail();
        return false;
    }
    testFields.assign(static_cast<std::size_t>(count), EXPORT_TEST_FIELD{});
    // The result of a single slot is not looked at; the reader's state after the loop decides the
    // return value.
    for (std::size_t i = 0; i < testFields.size(); ++i)
        testFields[i].decode(r, at + TestFieldSlotsAt + i * EXPORT_TEST_FIELD::Size);
    return r.ok();
}

void EXPORT_FIELD::encode(WireWriter& w, std::size_t at) const {
    // The same capped count is written at offset 59 and bounds the loop, so the record never
    // announces more tests than it carries.
    const std::size_t count = std::min(testFields.size(), TestFieldSlots);
    // Clears the whole record first, so that unused test slots go out as zeros. Moved further
    // down, this would wipe the fields already written.
    w.bytes(at, std::string(Size, '\0'));
    w.i32(at + 0, fieldNumber);
    w.text(at + 4, 33, columnName);
    w.text(at + 37, 2, columnType);
    w.i32(at + 39, line);
    w.i32(at + 43, column);
    w.i32(at + 47, width);
    w.i32(at + 51, targetColPos);
    w.text(at + 55, 2, fieldLevel);
    w.text(at + 57, 2, flagRepeatData);
    w.i32(at + 59, static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        testFields[i].encode(w, at + TestFieldSlotsAt + i * EXPORT_TEST_FIELD::Size);
}

CQuivExportField::CQuivExportField() {
    AddDefaultTestField();
}

// Adds no default test of its own: the tests are those the record brings.
CQuivExportField::CQuivExportField(const EXPORT_FIELD& record) {
    *this = record;
}

CQuivExportField& CQuivExportField::operator=(const EXPORT_FIELD& record) {
    fieldNumber_ = record.fieldNumber;
    columnName_ = trimRight(record.columnName);
    columnType_ = record.columnType;
    fieldLevel_ = record.fieldLevel;
    testFieldCnt_ = static_cast<std::int32_t>(record.testFields.size());
    flagRepeatData_ = record.flagRepeatData;
    line_ = record.line;
    col_ = record.column;
    width_ = record.width;
    targetColPos_ = record.targetColPos;
    // Assignment replaces the tests; without this, assigning to an object in use would add the
    // record's tests behind the old ones.
    testFields_.clear();
    for (const EXPORT_TEST_FIELD& slot : record.testFields)
        testFields_.append(CQuivExpTestField(slot), EXPORT_FIELD::TestFieldSlots);
    return *this;
}

void CQuivExportField::GetExportFieldDef(EXPORT_FIELD& record) const {
    record.fieldNumber = fieldNumber_;
    record.columnName = columnName_;
    record.columnType = columnType_;
    record.line = line_;
    record.column = col_;
    record.width = width_;
    record.targetColPos = targetColPos_;
    record.fieldLevel = fieldLevel_;
    record.flagRepeatData = flagRepeatData_;
    // The caller may pass a record used before, so its old tests are dropped first.
    record.testFields.clear();
    for (const auto& testField : testFields_) {
        EXPORT_TEST_FIELD slot;
        testField->GetExportTestFieldDef(slot);
        record.testFields.push_back(std::move(slot));
    }
}

// Line, Col and Width each store their value and then pass all three on to the default test, so
// position changes must go through these setters.
void CQuivExportField::Line(std::int32_t line) {
    line_ = line;
    SetDefaultTestFieldLineColWidth();
}

void CQuivExportField::Col(std::int32_t col) {
    col_ = col;
    SetDefaultTestFieldLineColWidth();
}

void CQuivExportField::Width(std::int32_t width) {
    width_ = width;
    SetDefaultTestFieldLineColWidth();
}

// Returns the first test with number k, or null when there is none. The list keeps the object, so
// the pointer must not be used once that test is removed.
CQuivExpTestField* CQuivExportField::GetExportTestFieldForFieldNum(std::int32_t k) const {
    return testFields_.findFirst(
        [k](const CQuivExpTestField& t) { return t.TestFieldNumber() == k; });
}

CQuivExpTestField* CQuivExportField::NewExportTestField() {
    const auto held = static_cast<std::int32_t>(testFields_.size());
    CQuivExpTestField testField;
    // The default test takes up one place without counting: with it alone in the list, held is 1
    // and the new test gets number 0, the next one 1. The max keeps an empty list from giving -1.
    testField.TestFieldNumber(std::max(held - 1, 0));
    return testFields_.append(std::move(testField), MaxTestFields);
}

int CQuivExportField::DeleteExportTestField(std::string_view name) {
    return testFields_.removeFirst(
               [name](const CQuivExpTestField& t) { return t.TestFieldName() == name; })
               ? 1
               : 0;
}

// Bounded by the record's slots: a test field beyond them could never be stored.
void CQuivExportField::AddDefaultTestField() {
    // The zeros are placeholders until the first call of Line, Col or Width copies the column's
    // values over them.
    testFields_.append(CQuivExpTestField("(none)", DefaultTestFieldNumber, 0, 0, 0),
                       EXPORT_FIELD::TestFieldSlots);
}

void CQuivExportField::SetDefaultTestFieldLineColWidth() {
    CQuivExpTestField* defaultField = GetExportTestFieldForFieldNum(DefaultTestFieldNumber);
    // The default test may be missing, for instance when the record had none or it was deleted;
    // then there is nothing to update.
    if (defaultField == nullptr) return;
    defaultField->Line(line_);
    defaultField->Col(col_);
    defaultField->Width(width_);
}

} // namespace qvlink
