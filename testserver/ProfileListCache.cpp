/*
 * Builds profile lists on first request and hands out references to the kept copy afterwards. The
 * three public methods each form a key and a function that gathers names, and kept() runs that
 * function only on a miss. All of them end in named(), which turns names into fixed-size records
 * side by side.
 */
#include "testserver/ProfileListCache.h"

#include "testserver/Catalogue.h"
#include "testserver/CatalogueLookup.h"

#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>
#include <functional>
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
        // The guess is checked against end first, since the last catalogue entry leaves next one
        // past the array. A wrong guess costs only the search.
        const Profile* p = next != end && next->name == names[i] ? next : findProfile(c, names[i]);
        if (p == nullptr) {
            // The slot is still used, so record i keeps belonging to name i; next stays where it
            // was.
            w.text(at, 8, names[i]);
            continue;
        }
        records::profile(w, at, *p);
        next = p + 1;
    }
    return {std::move(names), w.take()};
}

} // namespace

const ProfileList& ProfileListCache::kept(Key key, const std::function<ProfileList()>& make)
{
    if (const auto it = lists_.find(key); it != lists_.end()) return it->second;
    // Map nodes do not move, so references handed out earlier survive this insertion; clear() ends
    // them. If make throws, nothing is stored.
    return lists_.emplace(std::move(key), make()).first->second;
}

const ProfileList& ProfileListCache::group(const Catalogue& c, const ReportGroup& group)
{
    return kept({Kind::Group, {}, group.name}, [&] { return named(c, group.profiles); });
}

const ProfileList& ProfileListCache::all(const Catalogue& c)
{
    return kept({Kind::All, {}, {}}, [&] {
        std::vector<std::string> names;
        names.reserve(c.profiles.size());
        for (const Profile& p : c.profiles)
            names.push_back(p.name);
        return named(c, std::move(names));
    });
}

const ProfileList& ProfileListCache::ofUser(const Catalogue& c, const std::string& user,
                                            const ReportGroup* only)
{
    return kept({Kind::User, user, only == nullptr ? std::string() : only->name}, [&] {
        std::vector<std::string> names;
        for (const ReportGroup& g : c.reportGroups) {
            if (only != nullptr && &g != only) continue;
            if (!std::binary_search(g.users.begin(), g.users.end(), user)) continue;
            names.insert(names.end(), g.profiles.begin(), g.profiles.end());
        }
        std::sort(names.begin(), names.end());
        // unique drops only neighbouring repeats, hence the sort before it: A, B, A becomes A, B.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return named(c, std::move(names));
    });
}

} // namespace testserver
