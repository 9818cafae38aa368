/*
 * Looks up catalogue entries by name or number and restores the order those lookups depend on. The
 * binary searches give right answers only on sorted lists, so sortCatalogue has to run after a
 * change and before the next lookup. The find functions return null when nothing matches, and
 * otherwise a pointer into the catalogue's own vector, which holds only until that vector is
 * changed.
 */
#include "testserver/CatalogueLookup.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace testserver {

namespace {

template <class T> const T* byName(const std::vector<T>& sorted, std::string_view name)
{
    // lower_bound stops at the first name not less than the one sought, which may be a different
    // one: seeking "B" in "A", "C" stops at "C". Hence the second comparison.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                     [](const T& e, std::string_view n) { return e.name < n; });
    return it != sorted.end() && it->name == name ? &*it : nullptr;
}

// Lists are sorted again after every change, most often already in order: that case
// costs one pass.
template <class T, class Less> void sortBy(std::vector<T>& v, Less less)
{
    // std::sort is not stable, so entries that compare equal may change places.
    if (!std::is_sorted(v.begin(), v.end(), less)) std::sort(v.begin(), v.end(), less);
}

template <class T> void sortByName(std::vector<T>& v)
{
    sortBy(v, [](const T& a, const T& b) { return a.name < b.name; });
}

void sortNames(std::vector<std::string>& v)
{
    sortBy(v, std::less<>());
    // std::unique only drops neighbours that are equal, so the sort has to come first.
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

const ReportGroup* findReportGroup(const Catalogue& c, std::string_view name)
{
    return byName(c.reportGroups, name);
}

const Profile* findProfile(const Catalogue& c, std::string_view name)
{
    return byName(c.profiles, name);
}

const Version* findVersion(const Profile& p, std::uint32_t number)
{
    const auto it =
        std::lower_bound(p.versions.begin(), p.versions.end(), number,
                         [](const Version& v, std::uint32_t n) { return v.number < n; });
    return it != p.versions.end() && it->number == number ? &*it : nullptr;
}

const MasterIndex* findMasterIndex(const Catalogue& c, std::string_view name)
{
    return byName(c.masterIndexes, name);
}

const CustomIndex* findCustomIndex(const Catalogue& c, std::int32_t id)
{
    // A linear search, because sortCatalogue orders the matches inside each custom index but not
    // the custom indexes themselves.
    const auto it = std::find_if(c.customIndexes.begin(), c.customIndexes.end(),
                                 [&](const CustomIndex& x) { return x.id == id; });
    return it == c.customIndexes.end() ? nullptr : &*it;
}

std::string overlayFileName(std::string_view overlay)
{
    // The path is cut off before the dot is looked for, so a dot in a folder name does not count:
    // "v1.2/LOGO" gives "LOGO.bmp".
    const std::size_t cut = overlay.find_last_of("\\/");
    std::string name(cut == std::string_view::npos ? overlay : overlay.substr(cut + 1));
    return name.find('.') == std::string::npos ? name + ".bmp" : name;
}

void sortCatalogue(Catalogue& c)
{
    sortByName(c.reportGroups);
    for (ReportGroup& g : c.reportGroups) {
        sortNames(g.profiles);
        sortNames(g.users);
    }
    sortByName(c.profiles);
    for (Profile& p : c.profiles)
        sortBy(p.versions, [](const Version& a, const Version& b) { return a.number < b.number; });
    sortByName(c.masterIndexes);
    // A master index keeps its assignments in the order they were stored, so that a
    // definition reads back as it was saved.
    for (MasterIndex& m : c.masterIndexes) {
        // Profile comes first in the order so that the hits of one profile stand together; keysFor
        // looks up the user's right once for each such run.
        sortBy(m.hits, [](const auto& a, const auto& b) {
            return std::tie(a.profile, a.version, a.indexNumber) <
                   std::tie(b.profile, b.version, b.indexNumber);
        });
        // The keys are derived from the hits alone, so whatever the list held before is lost.
        m.keys.clear();
        for (const MasterIndexHit& h : m.hits)
            m.keys.push_back(h.key);
        sortNames(m.keys);
    }
    for (CustomIndex& x : c.customIndexes)
        sortBy(x.matches, [](const auto& a, const auto& b) {
            return std::tie(a.profile, a.version, a.page, a.line) <
                   std::tie(b.profile, b.version, b.page, b.line);
        });
    sortByName(c.importProfiles);
    sortNames(c.archiveGroups);
    sortNames(c.departments);
}

} // namespace testserver
