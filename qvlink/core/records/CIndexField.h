#pragma once
// One key part of an index: where the field stands on a page, its length, type, sort
// direction, order and level.
#include "qvlink/core/records/IndexLevel.h"
#include "qvlink/core/wire/FieldWidth.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// The short form of an index field inside an open report's index descriptor.
struct INDEX_FIELD_STR {
    static constexpr std::size_t Size = 35;
    static constexpr std::size_t NameWidth = 31;

    std::string name;
    std::uint16_t length = 0;
    std::uint16_t type = 0;

    bool operator==(const INDEX_FIELD_STR&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// The whole index field of a profile's index records and of a report definition. The
// first 10 bytes are not read and are written as zero. Column, length, type, order number
// and century process travel in 32 bits of which the field keeps the low 16.
struct INDEX_FIELD_WHOLE_STR {
    static constexpr std::size_t Size = 67;
    static constexpr std::size_t NameWidth = widths::IndexFieldName.width;

    std::string name;
    std::uint16_t line = 0;
    std::uint32_t column = 0;
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::string ascending; // "T" or "F"
    std::uint32_t orderNumber = 0;
    std::string level; // "P", "D" or "U"
    std::uint32_t centuryProcessType = 0;

    bool operator==(const INDEX_FIELD_WHOLE_STR&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};
using CSerIndexField = INDEX_FIELD_WHOLE_STR;

// One key component of an index file header; the name fills its 30 bytes without a
// terminator when it is 30 characters long.
struct KeyComponent {
    static constexpr std::size_t Size = 40;
    static constexpr std::size_t NameWidth = 30;

    std::string name;
    std::uint16_t line = 0;
    std::uint16_t column = 0;
    std::uint16_t length = 0;
    std::uint16_t type = 0;
    std::uint16_t ascending = 0;

    bool operator==(const KeyComponent&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// Keeps its own fields instead of a record: it is built from three records (the whole and
// the short index field, the key component), keeps 16 bits where the whole record carries 32,
// and keeps the ascending flag as the number it was given.
class CIndexField {
public:
    CIndexField() = default;
    // The name is kept without trailing white space.
    CIndexField(std::string_view name, std::uint16_t length, std::uint16_t type, std::uint16_t line,
                std::uint16_t column, int ascending, std::uint16_t orderNumber, CIndexLevel level,
                std::uint16_t centuryProcessType);
    explicit CIndexField(const CSerIndexField& record) { *this = record; }
    CIndexField& operator=(const INDEX_FIELD_WHOLE_STR& record);
    CIndexField(const KeyComponent& component, std::uint16_t orderNumber);
    // As the constructor, with order number 0.
    CIndexField& operator=(const KeyComponent& component);
    // Name, length and type; everything else back to its default.
    CIndexField& operator=(const INDEX_FIELD_STR& record);

    // Fills every field of the whole record (its first 10 bytes stay as they are).
    void GetIndexFieldDef(INDEX_FIELD_WHOLE_STR& record) const;

    std::string GetName() const { return name_; }
    void PutName(std::string_view name) { name_ = name; }
    std::uint16_t GetLength() const { return length_; }
    void PutLength(std::uint16_t v) { length_ = v; }
    std::uint16_t GetType() const { return type_; }
    void PutType(std::uint16_t v) { type_ = v; }
    std::uint16_t GetLine() const { return line_; }
    void PutLine(std::uint16_t v) { line_ = v; }
    std::uint16_t GetColumn() const { return column_; }
    void PutColumn(std::uint16_t v) { column_ = v; }
    int IsAscending() const { return ascending_; }
    void Ascending(int v) { ascending_ = v; }
    std::uint16_t CenturyProcessType() const { return century_; }
    void CenturyProcessType(std::uint16_t v) { century_ = v; }
    std::uint16_t OrderNumber() const { return orderNumber_; }
    void OrderNumber(std::uint16_t v) { orderNumber_ = v; }
    // The level as "P", "D" or "U", and from text by its first letter.
    std::string GetFrequency() const { return indexLevelText(level_); }
    void PutFrequency(std::string_view text) { level_ = indexLevelFromText(text); }

    bool operator==(const CIndexField& other) const { return name_ == other.name_; }
    bool operator<(const CIndexField& other) const { return orderNumber_ < other.orderNumber_; }

private:
    std::string name_;
    std::uint16_t line_ = 0;
    std::uint16_t column_ = 0;
    std::uint16_t length_ = 0;
    std::uint16_t type_ = 0;
    int ascending_ = 1;
    std::uint16_t orderNumber_ = 0;
    CIndexLevel level_ = CIndexLevel::Other;
    std::uint16_t century_ = 0;
};

} // namespace qvlink
