#pragma once
// One test of an export field: a line of a page is exported only when the text at the
// test's line, column and width passes the test.
#include "qvlink/core/records/IndexLevel.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// Export test field record (71 bytes), a slot of EXPORT_FIELD.
struct EXPORT_TEST_FIELD {
    static constexpr std::size_t Size = 71;

    std::int32_t testFieldNumber = 0;
    std::string testFieldName;
    std::int32_t testType = 0;
    std::string testForTrue;
    std::string testValue;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
    std::string fieldLevel;

    bool operator==(const EXPORT_TEST_FIELD&) const = default;
    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivExpTestField {
public:
    CQuivExpTestField() = default;
    // A test for true with an empty test value at page level; the name is trimmed.
    CQuivExpTestField(std::string_view name, std::int32_t number, std::int32_t line,
                      std::int32_t col, std::int32_t width);
    // Every field; the constructor trims the name, the assignment keeps it as sent.
    explicit CQuivExpTestField(const EXPORT_TEST_FIELD& record);
    CQuivExpTestField& operator=(const EXPORT_TEST_FIELD& record)
    {
        m_ = record;
        return *this;
    }

    void GetExportTestFieldDef(EXPORT_TEST_FIELD& record) const { record = m_; }

    std::int32_t TestFieldNumber() const { return m_.testFieldNumber; }
    void TestFieldNumber(std::int32_t number) { m_.testFieldNumber = number; }
    std::string TestFieldName() const { return m_.testFieldName; }
    void TestFieldName(std::string_view name) { m_.testFieldName = name; }
    std::string TestForTrue() const { return m_.testForTrue; }
    void TestForTrue(std::string_view text) { m_.testForTrue = text; }
    std::string TestValue() const { return m_.testValue; }
    void TestValue(std::string_view text) { m_.testValue = text; }
    std::string FieldLevel() const { return m_.fieldLevel; }
    void FieldLevel(std::string_view text) { m_.fieldLevel = text; }
    std::int32_t TestType() const { return m_.testType; }
    void TestType(std::int32_t type) { m_.testType = type; }
    std::int32_t Line() const { return m_.line; }
    void Line(std::int32_t line) { m_.line = line; }
    std::int32_t Col() const { return m_.column; }
    void Col(std::int32_t col) { m_.column = col; }
    std::int32_t Width() const { return m_.width; }
    void Width(std::int32_t width) { m_.width = width; }

private:
    // A record of the defaults the class starts from.
    static EXPORT_TEST_FIELD blank()
    {
        EXPORT_TEST_FIELD record;
        record.testFieldNumber = -1;
        record.testForTrue = "0";
        record.fieldLevel = exportLevelText(CIndexLevel::Page);
        return record;
    }

    EXPORT_TEST_FIELD m_ = blank();
};

} // namespace qvlink
