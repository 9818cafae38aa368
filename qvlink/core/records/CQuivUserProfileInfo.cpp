/*
 * Walks and edits a user's group names, fetching pages only as far as the call needs. A walk reads
 * on when the cursor passes the names held, while an edit first reads the rest, because part of a
 * list cannot show that a name is absent. A new user id discards names, state and cursor together.
 */
#include "qvlink/core/records/CQuivUserProfileInfo.h"

#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

CQuivUserProfileInfo::CQuivUserProfileInfo(std::string_view userId) : userId_(trimRight(userId)) {}

CQuivUserProfileInfo& CQuivUserProfileInfo::operator=(const CQuivUserProfileInfo& other)
{
    // Compared before the id is overwritten, so assigning an equal id keeps the list already read.
    if (userId_ != other.userId_) DropList();
    userId_ = other.userId_;
    return *this;
}

void CQuivUserProfileInfo::UserID(std::string_view v)
{
    std::string id = trimRight(v);
    if (id != userId_) DropList();
    userId_ = std::move(id);
}

void CQuivUserProfileInfo::DropList()
{
    groups_.clear();
    state_ = ListState::Unread;
    cursor_ = 0;
    firstCalled_ = false;
}

const char* CQuivUserProfileInfo::GetFirstGroupName()
{
    if (!Initialized()) return nullptr;
    if (state_ == ListState::Unread && !ReadFirstPage()) return nullptr;
    if (groups_.empty()) return nullptr;
    firstCalled_ = true;
    // The cursor is the index of the next name to hand out; index 0 is returned here.
    cursor_ = 1;
    return groups_.front().c_str();
}

const char* CQuivUserProfileInfo::GetNextGroupName()
{
    if (!firstCalled_) return nullptr;
    while (cursor_ >= groups_.size()) {
        if (state_ != ListState::Partial || !ReadNextPage()) return nullptr;
    }
    return groups_[cursor_++].c_str();
}

bool CQuivUserProfileInfo::ReadWhole()
{
    if (state_ == ListState::Unread && !ReadFirstPage()) return false;
    while (state_ == ListState::Partial)
        if (!ReadNextPage()) return false;
    return true;
}

int CQuivUserProfileInfo::AssignReportGroup(std::string_view name)
{
    if (!Initialized() || !ReadWhole()) return 0;
    const std::string group = trimRight(name);
    // One search serves both purposes: an equal name here is a duplicate, otherwise this is the
    // insertion place. With A and C held, B goes to index 1.
    const auto at = std::lower_bound(groups_.begin(), groups_.end(), group);
    if (at != groups_.end() && *at == group) return 0;
    groups_.insert(at, group);
    return 1;
}

int CQuivUserProfileInfo::UnassignReportGroup(std::string_view name)
{
    if (!Initialized() || !ReadWhole()) return 0;
    const auto at = std::find(groups_.begin(), groups_.end(), trimRight(name));
    if (at == groups_.end()) return 0;
    groups_.erase(at);
    return 1;
}

} // namespace qvlink
