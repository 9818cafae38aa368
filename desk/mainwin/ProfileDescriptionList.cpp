/*
 * Keeps names and descriptions in one sorted vector that is searched by halving. The sort, the
 * merge and both lookups compare names through the same function, so a change to that function
 * must leave them agreeing. An incoming list is first put in order, then either replaces the kept
 * entries or is merged with them; storing or finding a single name relies on the order this
 * leaves.
 */
#include "desk/mainwin/ProfileDescriptionList.h"

#include "platform/ui/CaselessText.h"

#include <algorithm>
#include <iterator>

namespace desk {

namespace {

using Entry = ProfileDescriptionList::Entry;

int compareNames(const QString& a, const QString& b)
{
    return ui::compareCaseless(a, b);
}

bool entryBefore(const Entry& a, const Entry& b)
{
    return compareNames(a.name, b.name) < 0;
}

// In order and one entry a name, the last listed of a name kept. A server lists in order,
// so the sort is seldom needed.
void order(std::vector<Entry>& listed)
{
    // The scan stops at the first pair out of order, so repeats further on may go unseen; after a
    // sort they are looked for again below.
    bool ordered = true;
    bool repeated = false;
    for (std::size_t i = 1; i < listed.size() && ordered; ++i) {
        const int order = compareNames(listed[i - 1].name, listed[i].name);
        ordered = order <= 0;
        repeated = repeated || order == 0;
    }
    // The sort must be stable: equal names stay in listed order, so the last listed ends its run
    // and is the one kept. Sales, audit, SALES sorts to audit, Sales, SALES and comes out as
    // audit, SALES.
    if (!ordered) std::stable_sort(listed.begin(), listed.end(), entryBefore);
    const auto sameName = [](const Entry& a, const Entry& b) {
        return compareNames(a.name, b.name) == 0;
    };
    if ((ordered && !repeated) ||
        std::adjacent_find(listed.begin(), listed.end(), sameName) == listed.end())
        return;
    std::vector<Entry> unique;
    unique.reserve(listed.size());
    for (Entry& entry : listed) {
        if (!unique.empty() && sameName(unique.back(), entry))
            unique.back() = std::move(entry);
        else
            unique.push_back(std::move(entry));
    }
    listed = std::move(unique);
}

} // namespace

void ProfileDescriptionList::take(std::vector<Entry> listed)
{
    order(listed);
    // A first list, or a refresh that lists the names kept (the usual case), is taken over
    // as it is: no joined copy is built, nor a second list's room taken.
    const auto sameNames = [&] {
        if (listed.size() != entries_.size()) return false;
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (compareNames(entries_[i].name, listed[i].name) != 0) return false;
        return true;
    };
    if (entries_.empty() || sameNames()) {
        entries_ = std::move(listed);
        return;
    }
    // With A, C, E kept and B, C listed, A goes first, then B, then the listed C in place of the
    // kept one, and E follows as the rest.
    std::vector<Entry> joined;
    joined.reserve(entries_.size() + listed.size());
    auto kept = entries_.begin();
    for (Entry& entry : listed) {
        int order = -1;
        while (kept != entries_.end() && (order = compareNames(kept->name, entry.name)) < 0)
            joined.push_back(std::move(*kept++));
        if (kept != entries_.end() && order == 0) ++kept;
        joined.push_back(std::move(entry));
    }
    std::move(kept, entries_.end(), std::back_inserter(joined));
    entries_ = std::move(joined);
}

void ProfileDescriptionList::set(const QString& name, const QString& description)
{
    const Entry entry{name, description};
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, entryBefore);
    // A name kept in another case keeps its spelling here, whereas take puts in the spelling of
    // the new list.
    if (at != entries_.end() && compareNames(at->name, name) == 0)
        at->description = description;
    else
        entries_.insert(at, entry);
}

QString ProfileDescriptionList::find(const QString& name) const
{
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), name,
        [](const Entry& entry, const QString& key) { return compareNames(entry.name, key) < 0; });
    // The search stops at the first name not before the one asked for, which can be another name
    // or the end.
    return at != entries_.end() && compareNames(at->name, name) == 0 ? at->description : QString();
}

} // namespace desk
