/*
 * Forwards each property to one entry held by shared pointer, so a put changes that entry directly
 * and the entry lives at least as long as this object holds it.
 */
#include "qvlink/automation/CMasterIndexAssignedProfIndex.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

bool CMasterIndexAssignedProfIndex::Bind(std::shared_ptr<CMasterIndexAssignedProfileIndex> entry)
{
    // A null entry is refused before the assignment, so a failed call leaves an earlier binding in
    // place.
    if (!entry) return false;
    entry_ = std::move(entry);
    return true;
}

HRESULT CMasterIndexAssignedProfIndex::get_VersionsToKeep(std::int32_t* value)
{
    return giveNumber(value, entry_ ? entry_->VersionsToKeep() : 0);
}

HRESULT CMasterIndexAssignedProfIndex::put_VersionsToKeep(std::int32_t value)
{
    // An unbound put still answers S_OK, so the result does not tell the caller that nothing was
    // stored.
    if (entry_) entry_->VersionsToKeep(value);
    return win::S_OK;
}

HRESULT CMasterIndexAssignedProfIndex::get_ProfileName(BSTR* value)
{
    return getterMember(CLSID_MasterIndexAssignedProfIndex, value,
                        [&] { return newString(value, entry_ ? entry_->ProfileName() : " "); });
}

HRESULT CMasterIndexAssignedProfIndex::put_ProfileName(BSTR value)
{
    if (entry_) entry_->ProfileName(ansiOf(value));
    return win::S_OK;
}

HRESULT CMasterIndexAssignedProfIndex::get_IndexNumber(std::int32_t* value)
{
    return giveNumber(value, entry_ ? entry_->IndexNumber() : 0);
}

HRESULT CMasterIndexAssignedProfIndex::put_IndexNumber(std::int32_t value)
{
    if (entry_) entry_->IndexNumber(value);
    return win::S_OK;
}

} // namespace qvlink
