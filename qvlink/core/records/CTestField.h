#pragma once
// A test field of an index: text at a place on the page that must (or must not) match a
// literal before a line counts for the index.
#include "qvlink/core/records/IndexLevel.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// The test field of a profile's index records and of a report definition. The first 8
// bytes are not read and are written as zero; the value at offset 8 comes from the server
// and goes back as zero.
struct TEST_FIELD_STR {
    static constexpr std::size_t Size = 118;
    static constexpr std::size_t NameWidth = 31;
    static constexpr std::size_t LiteralWidth = 51;

    std::int32_t recordValue = 0;
    std::string fieldName;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t length = 0;
    std::string trueTest;
    std::int32_t testType = 0;
    std::string literal;
    std::string level; // "P", "D" or "U"
    std::int32_t orderNumber = 0;

    bool operator==(const TEST_FIELD_STR&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};
using CSerTestField = TEST_FIELD_STR;

class CTestField {
public:
    CTestField() = default;
    // The field name is kept without trailing white space.
    explicit CTestField(std::string_view fieldName);
    // The two ints before the level are taken and not kept.
    CTestField(std::string_view fieldName, std::string_view trueTest, std::string_view literal,
               std::int32_t recordValue, int line, int column, int length, int testType,
               int orderNumber, int, int, CIndexLevel level);
    explicit CTestField(const CSerTestField& record) { *this = record; }
    CTestField& operator=(const TEST_FIELD_STR& record);

    // Fills every field of the record except the value at offset 8, which the server
    // does not get back.
    void GetTestFieldDef(TEST_FIELD_STR& record) const;

    std::string FieldName() const { return fieldName_; }
    void FieldName(std::string_view v) { fieldName_ = v; }
    std::string TrueTest() const { return trueTest_; }
    void TrueTest(std::string_view v) { trueTest_ = v; }
    std::string Literal() const { return literal_; }
    void Literal(std::string_view v) { literal_ = v; }
    int Line() const { return line_; }
    void Line(int v) { line_ = v; }
    int Column() const { return column_; }
    void Column(int v) { column_ = v; }
    int Length() const { return length_; }
    void Length(int v) { length_ = v; }
    int TestType() const { return testType_; }
    void TestType(int v) { testType_ = v; }
    int OrderNum() const { return orderNumber_; }
    void OrderNum(int v) { orderNumber_ = v; }
    // The level as "P", "D" or "U", and from text by its first letter.
    std::string Frequency() const { return indexLevelText(level_); }
    void Frequency(std::string_view text) { level_ = indexLevelFromText(text); }

private:
    std::string fieldName_;
    std::string trueTest_;
    std::string literal_;
    std::int32_t recordValue_ = 0;
    int line_ = 0;
    int column_ = 0;
    int length_ = 0;
    int testType_ = 0;
    int orderNumber_ = 0;
    CIndexLevel level_ = CIndexLevel::Other;
};

} // namespace qvlink
