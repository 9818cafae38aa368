#pragma once
// A test field of an index: text at a place on the page that must (or must not) match a
// literal before a line counts for the index.
#include "qvlink/core/records/IndexLevel.h"
#include "qvlink/core/wire/FieldWidth.h"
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
    static constexpr std::size_t NameWidth = widths::TestFieldName.width;
    static constexpr std::size_t LiteralWidth = widths::TestLiteral.width;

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

    std::string FieldName() const { return m_.fieldName; }
    void FieldName(std::string_view v) { m_.fieldName = v; }
    std::string TrueTest() const { return m_.trueTest; }
    void TrueTest(std::string_view v) { m_.trueTest = v; }
    std::string Literal() const { return m_.literal; }
    void Literal(std::string_view v) { m_.literal = v; }
    int Line() const { return m_.line; }
    void Line(int v) { m_.line = v; }
    int Column() const { return m_.column; }
    void Column(int v) { m_.column = v; }
    int Length() const { return m_.length; }
    void Length(int v) { m_.length = v; }
    int TestType() const { return m_.testType; }
    void TestType(int v) { m_.testType = v; }
    int OrderNum() const { return m_.orderNumber; }
    void OrderNum(int v) { m_.orderNumber = v; }
    // The level as "P", "D" or "U", and from text by its first letter.
    std::string Frequency() const { return m_.level; }
    void Frequency(std::string_view text) { m_.level = indexLevelText(indexLevelFromText(text)); }

private:
    // The level is kept as its record text, always "P", "D" or "U".
    // A record of the defaults the class starts from.
    static TEST_FIELD_STR blank()
    {
        TEST_FIELD_STR record;
        record.level = "U";
        return record;
    }

    TEST_FIELD_STR m_ = blank();
};

} // namespace qvlink
