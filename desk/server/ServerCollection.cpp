/*
 * Keeps the servers in a vector, searched from the front by one case-insensitive name comparison
 * that adding, finding and removing share.
 */
#include "desk/server/ServerCollection.h"

#include <algorithm>

namespace desk {

namespace {

bool named(const ServerCollection::Entry& entry, const QString& name)
{
    return entry->Name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

ServerCollection::Entry ServerCollection::find(const QString& name) const
{
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& entry) { return named(entry, name); });
    return it == entries_.end() ? nullptr : *it;
}

bool ServerCollection::add(Entry server)
{
    // The null test comes first because named() dereferences every entry. With "Alpha" listed,
    // adding "ALPHA" answers false and leaves the list as it was.
    if (!server || find(server->Name())) return false;
    entries_.push_back(std::move(server));
    return true;
}

void ServerCollection::remove(const QString& name)
{
    std::erase_if(entries_, [&](const Entry& entry) { return named(entry, name); });
}

} // namespace desk
