/*
 * Keeps users in a vector sorted by id, with a parallel vector of record numbers, so that each
 * lookup is a binary search. Whatever changes one vector must change the other at the same index.
 * Record numbers come from a counter that only grows, even across assign().
 */
#include "testserver/UserTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace testserver {

UserTable::const_iterator UserTable::lowerBound(std::string_view id) const
{
    return std::lower_bound(users_.begin(), users_.end(), id,
                            [](const User& u, std::string_view key) { return u.id < key; });
}

const User* UserTable::find(std::string_view id) const
{
    const auto it = lowerBound(id);
    return it != users_.end() && it->id == id ? &*it : nullptr;
}

User* UserTable::find(std::string_view id)
{
    return const_cast<User*>(std::as_const(*this).find(id));
}

std::uint64_t UserTable::record(std::string_view id) const
{
    const auto it = lowerBound(id);
    if (it == users_.end() || it->id != id) return 0;
    return records_[static_cast<std::size_t>(it - users_.begin())];
}

User& UserTable::add(User user)
{
    const auto at = lowerBound(user.id);
    if (at != users_.end() && at->id == user.id)
        throw std::invalid_argument("user " + user.id + " is there already");
    // Both vectors take the new entry at one index: with records 1 and 2 for A and C, adding B
    // leaves 1, 3, 2.
    const auto offset = at - users_.begin();
    records_.insert(records_.begin() + offset, ++lastRecord_);
    return *users_.insert(at, std::move(user));
}

std::optional<std::string> UserTable::assign(std::vector<User> users)
{
    std::stable_sort(users.begin(), users.end(),
                     [](const User& a, const User& b) { return a.id < b.id; });
    // Sorting has made equal ids neighbours, and the check comes before the table is touched.
    for (std::size_t i = 1; i < users.size(); ++i)
        if (users[i - 1].id == users[i].id) return users[i].id;
    users_ = std::move(users);
    records_.clear();
    for (std::size_t i = 0; i < users_.size(); ++i)
        records_.push_back(++lastRecord_);
    return std::nullopt;
}

bool UserTable::erase(std::string_view id)
{
    const auto at = lowerBound(id);
    if (at == users_.end() || at->id != id) return false;
    // The index is worked out from `at`, which the erase on users_ then invalidates, so the record
    // goes first.
    records_.erase(records_.begin() + (at - users_.begin()));
    users_.erase(at);
    return true;
}

} // namespace testserver
