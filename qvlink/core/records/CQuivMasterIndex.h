#pragma once
// A master index: key fields searched across reports, fed by the report profile indexes
// assigned to it.
#include "qvlink/core/records/CMasterIndexAssignedProfileIndex.h"
#include "qvlink/core/records/CMasterIndexField.h"
#include "qvlink/core/records/ElementList.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

class CQuivMasterIndex;

// A master index definition on the wire: the reply that fetches one (from reply offset 4)
// and the 699-byte request that stores one. Nine assigned profile index slots of 25 bytes,
// a 16-bit field count at 229, and 52-byte field records from 231; the master index name
// stands in the first slot and in every used slot and field record.
struct MasterIndexRecord {
    static constexpr std::size_t AssignedSlots = 9;
    // The store request has room for nine field records.
    static constexpr std::size_t StoredFields = 9;
    static constexpr std::size_t StoredSize = 699;

    std::string name;
    std::vector<CMasterIndexAssignedProfileIndex> assigned;
    std::vector<CMasterIndexField> fields;

    MasterIndexRecord() = default;
    explicit MasterIndexRecord(const CQuivMasterIndex& index);

    bool operator==(const MasterIndexRecord&) const = default;
    // Reads the record at `at`. An assigned count outside 0..9, or more field records than
    // the bytes hold, fails the record; a reply may carry more than nine field records.
    bool decode(WireReader& r, std::size_t at = 0);
    // Writes the 699 bytes; false, writing nothing, when the definition has more assigned
    // profile indexes or fields than the request has room for.
    bool encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivMasterIndex {
public:
    CQuivMasterIndex() = default;
    // The name is trimmed; both lists are copied.
    CQuivMasterIndex(std::string_view name,
                     const std::vector<CMasterIndexAssignedProfileIndex>& assigned,
                     const std::vector<CMasterIndexField>& fields);

    std::string Name() const { return name_; }
    void Name(std::string_view v) { name_ = v; }

    std::size_t GetFieldCount() const { return fields_.size(); }
    std::size_t GetAssignedProfIndexCount() const { return assigned_.size(); }

    // A copy of the assignments, detached from this master index.
    ElementList<CMasterIndexAssignedProfileIndex> GetAssignedProfileIndexes() const
    {
        return assigned_;
    }
    // The lists themselves, for whoever must keep one of their elements (shared()).
    const ElementList<CMasterIndexField>& IndexFields() const { return fields_; }
    const ElementList<CMasterIndexAssignedProfileIndex>& AssignedProfileIndexes() const
    {
        return assigned_;
    }

    // Field n counted from 0, or null.
    CMasterIndexField* GetIndexField(long long n) const { return fields_.at(n); }
    // The first field with order number k, or null.
    CMasterIndexField* GetIndexFieldForFieldNum(std::int32_t k) const;
    // Appends a blank field numbered with the new number of fields (numbers count from 1).
    CMasterIndexField* NewIndexField();
    // 1 when the first field of that name was removed, else 0.
    int DeleteIndexField(std::string_view name);

    // The first assignment of that profile and index number, or null.
    CMasterIndexAssignedProfileIndex* GetAssignedProfIndex(std::string_view profileName,
                                                           std::int32_t indexNumber) const;
    CMasterIndexAssignedProfileIndex* NewProfIndex();
    void AddAssignedProfileIndexes(const CMasterIndexAssignedProfileIndex& assignment);
    // Removes the first matching assignment; a master index left without assignments
    // loses its fields too. 1 when found, else 0.
    int RemoveAssignedProfIndex(std::string_view profileName, std::int32_t indexNumber);

    bool operator==(const CQuivMasterIndex& other) const { return name_ == other.name_; }
    bool operator<(const CQuivMasterIndex& other) const { return name_ < other.name_; }

private:
    std::string name_;
    ElementList<CMasterIndexField> fields_;
    ElementList<CMasterIndexAssignedProfileIndex> assigned_;
};

} // namespace qvlink
