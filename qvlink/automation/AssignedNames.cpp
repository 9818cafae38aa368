/*
 * Keeps a list of names that is fetched page by page and can be changed locally. The state goes
 * from Unread through Partial to Full; first and next read only as far as the caller walks, while
 * assign, unassign and whole read everything first. A failed read is reported and leaves the names
 * held so far in place.
 */
#include "qvlink/automation/AssignedNames.h"

#include "qvlink/automation/RepeatedStart.h"

#include <algorithm>

namespace qvlink {

void AssignedNames::startEmpty()
{
    // The state is Full, so an empty list counts as complete and nothing is fetched for it.
    names_.clear();
    state_ = State::Full;
    cursor_ = 0;
    started_ = false;
}

bool AssignedNames::readFirst()
{
    std::optional<std::vector<std::string>> page = fetch_("");
    if (!page) return false;
    // The session may bring fewer names than asked for while more follow (its requests
    // repeat the last name of the one before), so only a read that brings no new name
    // says the list has ended.
    state_ = page->empty() ? State::Full : State::Partial;
    names_ = std::move(*page);
    touched_ = true;
    return true;
}

bool AssignedNames::readNext()
{
    if (names_.empty()) return readFirst();
    std::optional<std::vector<std::string>> page = fetch_(names_.back());
    if (!page) return false;
    // With A and B held, the request after B may bring B and C; B is dropped and C appended. A
    // page of B alone becomes empty, which marks the list as Full.
    dropRepeatedStart(*page, names_.back(), [](const std::string& n) { return n; });
    if (page->empty()) state_ = State::Full;
    names_.insert(names_.end(), page->begin(), page->end());
    return true;
}

bool AssignedNames::readWhole()
{
    if (state_ == State::Unread && !readFirst()) return false;
    while (state_ == State::Partial)
        if (!readNext()) return false;
    return true;
}

AssignedNames::Step AssignedNames::first()
{
    started_ = false;
    if (state_ == State::Unread && !readFirst()) return {Fetched::NotReceived, {}};
    if (names_.empty()) return {Fetched::None, {}};
    cursor_ = 0;
    started_ = true;
    return {Fetched::Entries, names_.front()};
}

AssignedNames::Step AssignedNames::next()
{
    // With three names held and the cursor at 2, 2 + 1 >= 3 asks for another page. If that brings
    // nothing new, the cursor stays where it is.
    if (cursor_ + 1 >= names_.size()) {
        const std::size_t held = names_.size();
        if (state_ != State::Partial) return {Fetched::None, {}};
        if (!readNext()) return {Fetched::NotReceived, {}};
        if (names_.size() == held) return {Fetched::None, {}};
    }
    return {Fetched::Entries, names_[++cursor_]};
}

bool AssignedNames::assign(std::string_view name)
{
    // False means either a failed read or a name already in the list; the result does not tell
    // which.
    if (!readWhole()) return false;
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) return false;
    names_.emplace_back(name);
    touched_ = true;
    return true;
}

bool AssignedNames::unassign(std::string_view name)
{
    if (!readWhole()) return false;
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) return false;
    names_.erase(found);
    touched_ = true;
    return true;
}

const std::vector<std::string>* AssignedNames::whole()
{
    // Points at the internal list, so later changes show through it; null when the rest could not
    // be read.
    return readWhole() ? &names_ : nullptr;
}

} // namespace qvlink
