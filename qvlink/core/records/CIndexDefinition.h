#pragma once
// One index of a report profile: its number, name and level, the index fields that make
// up its key and the test fields that pick the lines it covers; and the wire forms in
// which the server exchanges it.
#include "qvlink/core/records/CIndexField.h"
#include "qvlink/core/records/CTestField.h"
#include "qvlink/core/records/ElementList.h"
#include "qvlink/core/records/IndexLevel.h"
#include "qvlink/core/wire/FieldWidth.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// An open report's description of one of its indexes. Five field slots; the count says
// how many are used.
struct INDEX_DESCRIPTOR_STR {
    static constexpr std::size_t Size = 210;
    static constexpr std::size_t NameWidth = 31;
    static constexpr std::size_t FieldSlots = 5;

    std::string name;
    std::uint16_t indexNumber = 0;
    std::uint16_t fieldCount = 0;
    std::array<INDEX_FIELD_STR, FieldSlots> fields{};

    bool operator==(const INDEX_DESCRIPTOR_STR&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// The header of an index in a profile's index records and in a report definition.
struct REPORT_INDEX_STR {
    static constexpr std::size_t Size = 61;
    static constexpr std::size_t ProfileWidth = widths::ProfileName.width;
    static constexpr std::size_t NameWidth = widths::IndexName.width;

    std::string profileName;
    std::string indexName;
    std::int32_t indexNumber = 0;
    std::string indexType; // "P", "D" or "U"
    std::int32_t recordValue = 0;
    std::int32_t securityIndex = 0;
    std::int32_t fieldCount = 0;
    std::int32_t testFieldCount = 0;

    bool operator==(const REPORT_INDEX_STR&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// One entry of a profile's index record list: the header, then five index field slots
// and five test field slots; the header's counts say how many slots are used.
struct FullIndexRecord {
    static constexpr std::size_t Slots = 5;
    static constexpr std::size_t Size =
        REPORT_INDEX_STR::Size + Slots * INDEX_FIELD_WHOLE_STR::Size + Slots * TEST_FIELD_STR::Size;

    REPORT_INDEX_STR header;
    std::array<INDEX_FIELD_WHOLE_STR, Slots> fields{};
    std::array<TEST_FIELD_STR, Slots> testFields{};

    bool operator==(const FullIndexRecord&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// The header of an index file: the index name at 58 (30 bytes, no terminator when full)
// and up to five key components from 88; the list ends at a component of length 0. The
// first 58 bytes are not read.
struct IndexFileHeader {
    static constexpr std::size_t NameOffset = 58;
    static constexpr std::size_t NameWidth = 30;
    static constexpr std::size_t ComponentsOffset = 88;
    static constexpr std::size_t ComponentSlots = 5;
    static constexpr std::size_t Size = ComponentsOffset + ComponentSlots * KeyComponent::Size;

    std::string indexName;
    std::vector<KeyComponent> components; // at most 5, none of length 0

    bool operator==(const IndexFileHeader&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

struct CSerIndexDef;

// The copy constructor is written out because it trims: the copy's name loses its trailing
// white space. Assignment and moves hand the definition over as it is.
class CIndexDefinition {
public:
    static constexpr std::size_t MaxIndexFields = 6;
    static constexpr std::size_t MaxTestFields = 6;

    CIndexDefinition() = default;
    explicit CIndexDefinition(int indexNumber) : indexNumber_(indexNumber) {}
    // Copies both lists (the elements are copied too).
    CIndexDefinition(const CIndexDefinition& other);
    CIndexDefinition& operator=(const CIndexDefinition& other) = default;
    CIndexDefinition(CIndexDefinition&&) = default;
    CIndexDefinition& operator=(CIndexDefinition&&) = default;

    // From an open report's descriptor: at most five fields, numbered by position.
    explicit CIndexDefinition(const INDEX_DESCRIPTOR_STR& descriptor);
    // From a profile's index record: the header and the first `count` (at most five) of
    // `records`, numbered by position.
    CIndexDefinition(const REPORT_INDEX_STR& header, std::span<const INDEX_FIELD_WHOLE_STR> records,
                     int count);
    explicit CIndexDefinition(const FullIndexRecord& record)
        : CIndexDefinition(record.header, record.fields, record.header.fieldCount)
    {
    }
    // From an index file header: always five fields, the key components first.
    CIndexDefinition(const IndexFileHeader& header, int indexNumber);
    // From a report definition: the header's fields and every record as read.
    explicit CIndexDefinition(const CSerIndexDef& def);

    // Writes the header fields; the profile name is left empty and the counts are left
    // for the request that sends the records.
    void GetIndexDef(REPORT_INDEX_STR& record) const;
    // The whole descriptor: name, number and the first five index fields.
    void GetIndexDefinition(INDEX_DESCRIPTOR_STR& descriptor) const;
    // The header with its counts and every field and test field record.
    CSerIndexDef GetSerIndexDef() const;

    std::string GetName() const { return name_; }
    void Name(std::string_view name) { name_ = name; }
    int GetIndexNumber() const { return indexNumber_; }
    void IndexNumber(int n) { indexNumber_ = n; }
    // "P", "D" or "U", and from text by its first letter.
    std::string GetIndexType() const { return indexLevelText(indexType_); }
    void SetIndexType(std::string_view text) { indexType_ = indexLevelFromText(text); }
    int HideFromUser() const { return hideFromUser_; }
    void HideFromUser(int v) { hideFromUser_ = v; }
    int SecurityIndex() const { return securityIndex_; }
    void SecurityIndex(int v) { securityIndex_ = v; }
    int GetIndexLength() const { return indexLength_; }

    int GetFieldCount() const { return static_cast<int>(fields_.size()); }
    int GetTestFieldCount() const { return static_cast<int>(testFields_.size()); }
    // Element n counted from 0, or null. Pointers stay valid while the list holds them.
    CIndexField* GetIndexField(int n) const { return fields_.at(n); }
    CTestField* GetTestField(int n) const { return testFields_.at(n); }
    // The first element with that order number, or null.
    CIndexField* GetIndexFieldForOrderNum(int orderNumber) const;
    CTestField* GetTestFieldForOrderNum(int orderNumber) const;
    // The first test field of that field name (found 1), or null (found 0).
    CTestField* GetTestField(std::string_view fieldName, int& found) const;
    // A new default element at the end; null when the list already holds six.
    CIndexField* NewIndexField() { return fields_.append(CIndexField(), MaxIndexFields); }
    CTestField* NewTestField() { return testFields_.append(CTestField(), MaxTestFields); }
    // Removes the first element of that (field) name: 1, or 0 when there is none.
    int DeleteIndexField(std::string_view name);
    int DeleteTestField(std::string_view fieldName);
    // Length of index field n counted from 1; 0 when there is no such field.
    int GetIndexFieldLength(int n) const;
    // Length of the first index field; 0 for a definition without fields.
    int GetFirstIndexFieldLength() const { return GetIndexFieldLength(1); }

    // The owning pointer of an element this definition holds, for a caller that must keep
    // it beyond a change of the list or the definition's end; null for any other pointer.
    std::shared_ptr<CIndexField> SharedIndexField(const CIndexField* field) const
    {
        return fields_.shared(field);
    }
    std::shared_ptr<CTestField> SharedTestField(const CTestField* field) const
    {
        return testFields_.shared(field);
    }

    bool operator==(const CIndexDefinition& other) const
    {
        return indexNumber_ == other.indexNumber_;
    }
    bool operator<(const CIndexDefinition& other) const
    {
        return indexNumber_ < other.indexNumber_;
    }

private:
    void computeIndexLength();

    std::string name_;
    int indexNumber_ = -1;
    CIndexLevel indexType_ = CIndexLevel::Other;
    std::int32_t recordValue_ = -1; // carried at offset 45 of the header record
    int hideFromUser_ = 0;
    int securityIndex_ = 0;
    int indexLength_ = 0;
    ElementList<CIndexField> fields_;
    ElementList<CTestField> testFields_;
};

// An index inside a report definition: its header, then as many index field and test
// field records as the header counts (at most six of each, as a definition holds).
struct CSerIndexDef {
    REPORT_INDEX_STR header;
    std::vector<CSerIndexField> fields;
    std::vector<CSerTestField> testFields;

    std::size_t size() const
    {
        return REPORT_INDEX_STR::Size + fields.size() * CSerIndexField::Size +
               testFields.size() * CSerTestField::Size;
    }
    bool operator==(const CSerIndexDef&) const = default;
    // Fails when a count is negative, above six, or runs past the bytes received.
    bool decode(WireReader& r, std::size_t at = 0);
    // The header goes out with the counts of the records that follow it.
    void encode(WireWriter& w, std::size_t at = 0) const;
};

} // namespace qvlink
