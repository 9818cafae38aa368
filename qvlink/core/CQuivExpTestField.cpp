/*
 * Moves one test of an export field between its packed wire form, a plain record and the object
 * that callers edit. Incoming bytes pass through decode and then the record constructor or
 * assignment; outgoing data passes through GetExportTestFieldDef and then encode.
 */
#include "core/CQuivExpTestField.h"

#include "core/IndexLevel.h"
#include "core/TrimRight.h"

namespace qvlink {

// The fields run without gaps to offset 71, so integers sit at odd offsets such as 25 and 57. An
// offset or width changed here must change in encode too.
bool EXPORT_TEST_FIELD::decode(WireReader& r, std::size_t at) {
    if (!r.require(at, Size)) return false;
    testFieldNumber = r.i32(at + 0);
    testFieldName = r.text(at + 4, 21);
    testType = r.i32(at + 25);
    testForTrue = r.text(at + 29, 2);
    testValue = r.text(at + 31, 26);
    line = r.i32(at + 57);
    column = r.i32(at + 61);
    width = r.i32(at + 65);
    fieldLevel = r.text(at + 69, 2);
    return r.ok();
}

void EXPORT_TEST_FIELD::encode(WireWriter& w, std::size_t at) const {
    w.i32(at + 0, testFieldNumber);
    w.text(at + 4, 21, testFieldName);
    w.i32(at + 25, testType);
    w.text(at + 29, 2, testForTrue);
    w.text(at + 31, 26, testValue);
    w.i32(at + 57, line);
    w.i32(at + 61, column);
    w.i32(at + 65, width);
    w.text(at + 69, 2, fieldLevel);
}

// A new test starts with testForTrue_ "1" at page level; its type and value are not set from the
// arguments.
CQuivExpTestField::CQuivExpTestField(std::string_view name, std::int32_t number, std::int32_t line,
                                     std::int32_t col, std::int32_t width)
    : number_(number), name_(trimRight(name)), testForTrue_("1"),
      fieldLevel_(exportLevelText(CIndexLevel::Page)), line_(line), col_(col), width_(width) {}

CQuivExpTestField::CQuivExpTestField(const EXPORT_TEST_FIELD& record) {
    *this = record;
    // Assignment copies the name as the record has it. Trimming here lets DeleteExportTestField,
    // which compares names exactly, match a name that came in padded.
    name_ = trimRight(name_);
}

CQuivExpTestField& CQuivExpTestField::operator=(const EXPORT_TEST_FIELD& record) {
    number_ = record.testFieldNumber;
    name_ = record.testFieldName;
    testForTrue_ = record.testForTrue;
    testValue_ = record.testValue;
    fieldLevel_ = record.fieldLevel;
    testType_ = record.testType;
    line_ = record.line;
    col_ = record.column;
    width_ = record.width;
    return *this;
}

void CQuivExpTestField::GetExportTestFieldDef(EXPORT_TEST_FIELD& record) const {
    record.testFieldNumber = number_;
    record.testFieldName = name_;
    record.testType = testType_;
    record.testForTrue = testForTrue_;
    record.testValue = testValue_;
    record.line = line_;
    record.column = col_;
    record.width = width_;
    record.fieldLevel = fieldLevel_;
}

} // namespace qvlink
