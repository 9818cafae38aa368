#include "testserver/ProfileListCache.h"

#include "testserver/Catalogue.h"
#include "testserver/CatalogueLookup.h"

#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>
#include <utility>

namespace testserver {

namespace {

// Named profiles, each with the description the catalogue holds for its name.
ProfileList named(const Catalogue& c, std::vector<std::string> names)
{
    // Sorted names mostly follow each other in the catalogue too: the entry after the last
    // one found is tried before searching.
    const Profile* next = c.profiles.data();
    const Profile* const end = next + c.profiles.size();
    qvlink::WireWriter w(names.size() * records::kProfile);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = i * records::kProfile;
        w.text(at, 8, names[i]);
        const Profile* p = next != end && next->name == names[i] ? next : findProfile(c, names[i]);
        if (p == nullptr) continue;
        w.text(at + 8, 31, p->description);
        next = p + 1;
    }
    return {std::move(names), w.take()};
}

} // namespace

const ProfileList& ProfileListCache::group(const Catalogue& c, const ReportGroup& group)
{
    Key key{Kind::Group, {}, group.name};
    if (const auto it = lists_.find(key); it != lists_.end()) return it->second;
    return lists_.emplace(std::move(key), named(c, group.profiles)).first->second;
}

const ProfileList& ProfileListCache::all(const Catalogue& c)
{
    Key key{Kind::All, {}, {}};
    if (const auto it = lists_.find(key); it != lists_.end()) return it->second;
    ProfileList list;
    qvlink::WireWriter w(c.profiles.size() * records::kProfile);
    for (std::size_t i = 0; i < c.profiles.size(); ++i) {
        list.names.push_back(c.profiles[i].name);
        records::profile(w, i * records::kProfile, c.profiles[i]);
    }
    list.records = w.take();
    return lists_.emplace(std::move(key), std::move(list)).first->second;
}

const ProfileList& ProfileListCache::ofUser(const Catalogue& c, const std::string& user,
                                            const ReportGroup* only)
{
    Key key{Kind::User, user, only == nullptr ? std::string() : only->name};
    if (const auto it = lists_.find(key); it != lists_.end()) return it->second;
    std::vector<std::string> names;
    for (const ReportGroup& g : c.reportGroups) {
        if (only != nullptr && &g != only) continue;
        if (!std::binary_search(g.users.begin(), g.users.end(), user)) continue;
        names.insert(names.end(), g.profiles.begin(), g.profiles.end());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return lists_.emplace(std::move(key), named(c, std::move(names))).first->second;
}

} // namespace testserver
