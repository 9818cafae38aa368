/*
 * Walks and edits a group's list of member ids. GetFirstMemberName loads the list and starts a
 * walk that GetNextMemberName continues through a shared cursor; both return pointers into the
 * list's own strings.
 */
#include "qvlink/core/records/MemberGroup.h"

#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

const char* MemberGroup::GetFirstMemberName()
{
    if (!Initialized() || !Load() || members_->empty()) return nullptr;
    firstCalled_ = true;
    cursor_ = 1;
    return members_->front().c_str();
}

const char* MemberGroup::GetNextMemberName()
{
    if (!firstCalled_ || !members_ || cursor_ >= members_->size()) return nullptr;
    return (*members_)[cursor_++].c_str();
}

int MemberGroup::AddMember(std::string_view userId)
{
    if (!Load()) return 0;
    const std::string id = trimRight(userId);
    // The binary search needs a sorted list; inserting at the position found keeps it sorted.
    const auto at = std::lower_bound(members_->begin(), members_->end(), id);
    if (at != members_->end() && *at == id) return 0;
    members_->insert(at, id);
    return 1;
}

int MemberGroup::RemoveMember(std::string_view userId)
{
    if (!Load()) return 0;
    const auto at = std::find(members_->begin(), members_->end(), userId);
    if (at == members_->end()) return 0;
    members_->erase(at);
    return 1;
}

int MemberGroup::RemoveAll()
{
    // No Load() here: without a list there is nothing to clear, and the result is still 1.
    if (members_) members_->clear();
    cursor_ = 0;
    return 1;
}

} // namespace qvlink
