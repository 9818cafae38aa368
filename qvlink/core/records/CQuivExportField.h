#pragma once
// One column of an export template: where its value stands on the page, what the column
// is called, and the tests a line must pass before the column is taken from it.
#include "qvlink/core/records/CQuivExpTestField.h"
#include "qvlink/core/records/ElementList.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// Export field record (702 bytes), a slot of EXPORT_TEMPLATE.
struct EXPORT_FIELD {
    static constexpr std::size_t Size = 702;
    static constexpr std::size_t TestFieldSlots = 9;

    std::int32_t fieldNumber = 0;
    std::string columnName;
    std::string columnType;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
    std::int32_t targetColPos = 0;
    std::string fieldLevel;
    std::string flagRepeatData;
    // The used slots; their number is the count at offset 59.
    std::vector<EXPORT_TEST_FIELD> testFields;

    bool operator==(const EXPORT_FIELD&) const = default;
    // Reads the record at `at`. A test field count outside 0..9 fails the record.
    bool decode(WireReader& r, std::size_t at = 0);
    // Writes at most the 9 slots there are; the count says how many were written.
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// Keeps its own fields instead of a record: its test fields are objects it shares with
// callers rather than the record's slots, and the count it shows is kept apart from them.
class CQuivExportField {
public:
    // The number the default test field carries; line, column and width follow the field.
    static constexpr std::int32_t DefaultTestFieldNumber = 5;
    static constexpr std::size_t MaxTestFields = 6;

    // Holds the default test field.
    CQuivExportField();
    CQuivExportField(const CQuivExportField&) = default;
    CQuivExportField& operator=(const CQuivExportField&) = default;
    // No moves: a moved-from field would keep its test field count without the test fields.
    // Every field (column name trimmed); the test fields are those of the used slots.
    explicit CQuivExportField(const EXPORT_FIELD& record);
    CQuivExportField& operator=(const EXPORT_FIELD& record);

    // Writes every field, the number of test fields held and one slot per test field.
    void GetExportFieldDef(EXPORT_FIELD& record) const;

    std::int32_t FieldNumber() const { return fieldNumber_; }
    void FieldNumber(std::int32_t number) { fieldNumber_ = number; }
    std::string ColumnName() const { return columnName_; }
    void ColumnName(std::string_view name) { columnName_ = name; }
    std::string ColumnType() const { return columnType_; }
    void ColumnType(std::string_view type) { columnType_ = type; }
    std::string FieldLevel() const { return fieldLevel_; }
    void FieldLevel(std::string_view level) { fieldLevel_ = level; }
    // The count as the record carried it or a caller stored it; NumTestFlds is what is held.
    std::int32_t TestFieldCnt() const { return testFieldCnt_; }
    void TestFieldCnt(std::int32_t count) { testFieldCnt_ = count; }
    std::string FlagRepeatData() const { return flagRepeatData_; }
    void FlagRepeatData(std::string_view flag) { flagRepeatData_ = flag; }
    std::int32_t TargetColPos() const { return targetColPos_; }
    void TargetColPos(std::int32_t pos) { targetColPos_ = pos; }

    // Each setter also moves the default test field along with the field.
    std::int32_t Line() const { return line_; }
    void Line(std::int32_t line);
    std::int32_t Col() const { return col_; }
    void Col(std::int32_t col);
    std::int32_t Width() const { return width_; }
    void Width(std::int32_t width);

    std::size_t NumTestFlds() const { return testFields_.size(); }
    // The test fields in list order, shared with the field, which keeps them.
    std::vector<std::shared_ptr<CQuivExpTestField>> TestFieldsVec() const
    {
        return {testFields_.begin(), testFields_.end()};
    }
    // Test field n counted from 0, or null.
    CQuivExpTestField* GetExportTestField(long long n) const { return testFields_.at(n); }
    // The first test field numbered k, or null.
    CQuivExpTestField* GetExportTestFieldForFieldNum(std::int32_t k) const;
    // Appends a default test field numbered one less than the number held before (not
    // below 0); null when 6 are held.
    CQuivExpTestField* NewExportTestField();
    // 1 when the first test field of that name was deleted, else 0.
    int DeleteExportTestField(std::string_view name);
    void AddDefaultTestField();

private:
    void SetDefaultTestFieldLineColWidth();

    std::int32_t fieldNumber_ = 0;
    std::string columnName_;
    std::string columnType_;
    std::string fieldLevel_;
    std::int32_t testFieldCnt_ = 0;
    std::string flagRepeatData_;
    std::int32_t line_ = 0;
    std::int32_t col_ = 0;
    std::int32_t width_ = 0;
    std::int32_t targetColPos_ = 0;
    ElementList<CQuivExpTestField> testFields_;
};

} // namespace qvlink
