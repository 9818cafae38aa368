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
    CQuivExpTestField& operator=(const EXPORT_TEST_FIELD& record);

    void GetExportTestFieldDef(EXPORT_TEST_FIELD& record) const;

    std::int32_t TestFieldNumber() const { return number_; }
    void TestFieldNumber(std::int32_t number) { number_ = number; }
    std::string TestFieldName() const { return name_; }
    void TestFieldName(std::string_view name) { name_ = name; }
    std::string TestForTrue() const { return testForTrue_; }
    void TestForTrue(std::string_view text) { testForTrue_ = text; }
    std::string TestValue() const { return testValue_; }
    void TestValue(std::string_view text) { testValue_ = text; }
    std::string FieldLevel() const { return fieldLevel_; }
    void FieldLevel(std::string_view text) { fieldLevel_ = text; }
    std::int32_t TestType() const { return testType_; }
    void TestType(std::int32_t type) { testType_ = type; }
    std::int32_t Line() const { return line_; }
    void Line(std::int32_t line) { line_ = line; }
    std::int32_t Col() const { return col_; }
    void Col(std::int32_t col) { col_ = col; }
    std::int32_t Width() const { return width_; }
    void Width(std::int32_t width) { width_ = width; }

private:
    std::int32_t number_ = -1;
    std::string name_;
    std::string testForTrue_ = "0";
    std::string testValue_;
    std::string fieldLevel_ = exportLevelText(CIndexLevel::Page);
    std::int32_t testType_ = 0;
    std::int32_t line_ = 0;
    std::int32_t col_ = 0;
    std::int32_t width_ = 0;
};

} // namespace qvlink
