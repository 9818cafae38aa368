#pragma once
// The profile lists as their pages are sent. A walk through a long list asks for the same
// list page after page; each list is made once (its names in the order the pages walk
// them and the records of those names, laid out as the wire carries them) and every page
// copies its records from there until the catalogue changes. Whoever may change the
// catalogue clears it: the connection after every handler not marked Access::Reads, and
// TestServer::inspect after its caller's function.
#include "testserver/CatalogueRecords.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct Catalogue;

// One list: sorted names, and one profile record per name in the same order.
struct ProfileList {
    std::vector<std::string> names;
    std::string records;

    // The records of `count` names from position `first`, side by side.
    std::string_view recordsAt(std::size_t first, std::size_t count = 1) const
    {
        return std::string_view(records).substr(first * records::kProfile,
                                                count * records::kProfile);
    }
};

class ProfileListCache {
public:
    // The profiles of `group`; a name the catalogue lacks shows no description.
    const ProfileList& group(const Catalogue& c, const ReportGroup& group);
    // Every profile of the catalogue.
    const ProfileList& all(const Catalogue& c);
    // The profiles of the groups that list `user`: of `only` when given, else of all of them.
    const ProfileList& ofUser(const Catalogue& c, const std::string& user, const ReportGroup* only);

    void clear() { lists_.clear(); }
    bool empty() const { return lists_.empty(); }

private:
    enum class Kind { Group, All, User };
    struct Key {
        Kind kind = Kind::All;
        std::string user;
        std::string group;
        auto operator<=>(const Key&) const = default;
    };
    // The list held for `key`, made by `make` when none is.
    const ProfileList& kept(Key key, const std::function<ProfileList()>& make);

    std::map<Key, ProfileList> lists_;
};

} // namespace testserver
