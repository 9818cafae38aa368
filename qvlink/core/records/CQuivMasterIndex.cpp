/*
 * Converts a master index between the object that callers edit and the flat record on the wire,
 * and carries out searches and changes of its two lists. To store one, the record constructor
 * copies name and elements out of the object and encode lays them out; decode goes the other way
 * and fills the name and vectors that the object's constructor accepts. Both directions share the
 * offsets below.
 */
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/wire/FieldWidth.h"

#include "qvlink/core/wire/TrimRight.h"

#include <limits>

namespace qvlink {

namespace {

// The lists of a master index have no limit of their own; the store request refuses what
// it has no room for.
constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

// Offsets count from the record's start and follow from one another: nine slots of 25 bytes from 4
// end at 229, the 16-bit field count ends at 231, and nine fields of 52 bytes from there end at
// 699, the stored size.
constexpr std::size_t AssignedCountAt = 0;
constexpr std::size_t SlotsAt = 4;
constexpr std::size_t SlotSize = 25;
constexpr std::size_t FieldCountAt = 229;
constexpr std::size_t FieldsAt = 231;
constexpr std::size_t FieldSize = 52;
constexpr std::size_t NameWidth = widths::MasterIndexName.width;

// The predicate holds a view of the profile name, not a copy, so it must not outlive the caller's
// text; both users pass it straight to a list operation.
auto sameAssignment(std::string_view profileName, std::int32_t indexNumber)
{
    return [profileName, indexNumber](const CMasterIndexAssignedProfileIndex& a) {
        return a.ProfileName() == profileName && a.IndexNumber() == indexNumber;
    };
}

} // namespace

// Each list element is dereferenced and copied, so the record holds values of its own.
MasterIndexRecord::MasterIndexRecord(const CQuivMasterIndex& index) : name(index.Name())
{
    for (const auto& a : index.AssignedProfileIndexes())
        assigned.push_back(*a);
    for (const auto& f : index.IndexFields())
        fields.push_back(*f);
}

bool MasterIndexRecord::decode(WireReader& r, std::size_t at)
{
    // Only the fixed part can be checked here; how many bytes the fields take is unknown until
    // their count at 229 is read.
    if (!r.require(at, FieldsAt)) return false;
    const std::int32_t count = r.i32(at + AssignedCountAt);
    // Only nine slots stand before the field count: a tenth would start at 4 + 9 * 25 = 229, on
    // the count itself.
    if (count < 0 || static_cast<std::size_t>(count) > AssignedSlots) {
        r.fail();
        return false;
    }
    // Taken from the first slot even when the count is 0, which is why encode fills it for an
    // index without assignments.
    name = r.text(at + SlotsAt, NameWidth);
    assigned.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t slot = at + SlotsAt + i * SlotSize;
        // Within a slot the name takes 9 bytes, the profile 8, then index number and versions to
        // keep 4 each, 25 in all.
        assigned.emplace_back(r.text(slot + 9, 8), r.i32(slot + 17), r.i32(slot + 21));
    }
    const std::size_t fieldCount = r.u16(at + FieldCountAt);
    // Ten fields, for example, need 520 bytes after offset 231. On false the name and assignments
    // are already replaced but the fields are not, so use the record only after true.
    if (!r.require(at + FieldsAt, fieldCount * FieldSize)) return false;
    fields.clear();
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const std::size_t rec = at + FieldsAt + i * FieldSize;
        // Name, type, length, order number; the record keeps order number before length.
        fields.emplace_back(r.text(rec + 9, widths::MasterPrompt.width), r.i32(rec + 40),
                            r.i32(rec + 48), r.i32(rec + 44));
    }
    return r.ok();
}

bool MasterIndexRecord::encode(WireWriter& w, std::size_t at) const
{
    if (assigned.size() > AssignedSlots || fields.size() > StoredFields) return false;
    // Must come before the other writes: it zeroes unused slots and field records, and the values
    // are then laid over it.
    w.bytes(at, std::string(StoredSize, '\0'));
    w.i32(at + AssignedCountAt, static_cast<std::int32_t>(assigned.size()));
    w.text(at + SlotsAt, NameWidth, name);
    for (std::size_t i = 0; i < assigned.size(); ++i) {
        const std::size_t slot = at + SlotsAt + i * SlotSize;
        w.text(slot, NameWidth, name);
        w.text(slot + 9, 8, assigned[i].ProfileName());
        w.i32(slot + 17, assigned[i].IndexNumber());
        w.i32(slot + 21, assigned[i].VersionsToKeep());
    }
    // The limit tested at the top keeps this at 9 or less, so the narrowing loses nothing.
    w.u16(at + FieldCountAt, static_cast<std::uint16_t>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t rec = at + FieldsAt + i * FieldSize;
        w.text(rec, NameWidth, name);
        w.text(rec + 9, 31, fields[i].Name());
        w.i32(rec + 40, fields[i].Type());
        w.i32(rec + 44, fields[i].OrderNumber());
        w.i32(rec + 48, fields[i].Length());
    }
    return true;
}

CQuivMasterIndex::CQuivMasterIndex(std::string_view name,
                                   const std::vector<CMasterIndexAssignedProfileIndex>& assigned,
                                   const std::vector<CMasterIndexField>& fields)
    : name_(trimRight(name))
{
    for (const auto& a : assigned)
        assigned_.append(a, Unlimited);
    for (const auto& f : fields)
        fields_.append(f, Unlimited);
}

CMasterIndexField* CQuivMasterIndex::GetIndexFieldForFieldNum(std::int32_t k) const
{
    return fields_.findFirst([k](const CMasterIndexField& f) { return f.OrderNumber() == k; });
}

CMasterIndexField* CQuivMasterIndex::NewIndexField()
{
    CMasterIndexField field;
    // The size is read before the append, hence the + 1: with two fields present the new one gets
    // number 3.
    field.OrderNumber(static_cast<std::int32_t>(fields_.size() + 1));
    return fields_.append(std::move(field), Unlimited);
}

int CQuivMasterIndex::DeleteIndexField(std::string_view name)
{
    return fields_.removeFirst([name](const CMasterIndexField& f) { return f.Name() == name; }) ? 1
                                                                                                : 0;
}

CMasterIndexAssignedProfileIndex*
CQuivMasterIndex::GetAssignedProfIndex(std::string_view profileName, std::int32_t indexNumber) const
{
    return assigned_.findFirst(sameAssignment(profileName, indexNumber));
}

// Appends a blank assignment for the caller to fill in; it counts as an assignment at once, also
// when the index is stored.
CMasterIndexAssignedProfileIndex* CQuivMasterIndex::NewProfIndex()
{
    return assigned_.append(CMasterIndexAssignedProfileIndex(), Unlimited);
}

void CQuivMasterIndex::AddAssignedProfileIndexes(const CMasterIndexAssignedProfileIndex& assignment)
{
    assigned_.append(assignment, Unlimited);
}

int CQuivMasterIndex::RemoveAssignedProfIndex(std::string_view profileName,
                                              std::int32_t indexNumber)
{
    // A miss leaves before the test for emptiness, so an index that has fields but no assignments
    // yet keeps its fields.
    if (!assigned_.removeFirst(sameAssignment(profileName, indexNumber))) return 0;
    if (assigned_.empty()) fields_.clear();
    return 1;
}

} // namespace qvlink
