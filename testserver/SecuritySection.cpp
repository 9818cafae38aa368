// The security section of the catalogue:
//
//   "security": {
//     "securityGroups": [{"name": "PAYVIEW", "description": "Payroll readers",
//                         "members": ["JDOE", "ASMITH"]}],
//     "supervisorGroups": [{"name": "LEADS", "members": ["BOSS"]}],
//     "supervisions": [{"supervisor": "BOSS", "users": ["JDOE"]}]
//   }
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"
#include "testserver/NameArray.h"

#include <algorithm>

namespace testserver {

namespace {

std::vector<std::string> sortedIds(const nlohmann::json& o, std::string_view key)
{
    std::vector<std::string> ids = nameArray(o, key, 8);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<AccessGroup> groups(const nlohmann::json& section, std::string_view key)
{
    std::vector<AccessGroup> out;
    const auto at = section.find(key);
    if (at == section.end()) return out;
    for (const auto& o : json::arrayOfObjects(*at)) {
        AccessGroup g;
        g.name = json::text(o, "name", 8);
        g.description = json::text(o, "description", 30, "");
        g.members = sortedIds(o, "members");
        if (g.name.empty()) throw CatalogueError("a group has an empty \"name\"");
        out.push_back(std::move(g));
    }
    std::sort(out.begin(), out.end(),
              [](const AccessGroup& a, const AccessGroup& b) { return a.name < b.name; });
    return out;
}

} // namespace

AccessGroup* findGroup(std::vector<AccessGroup>& groups, std::string_view name)
{
    const auto at =
        std::lower_bound(groups.begin(), groups.end(), name,
                         [](const AccessGroup& g, std::string_view n) { return g.name < n; });
    return at != groups.end() && at->name == name ? &*at : nullptr;
}

bool insertSorted(std::vector<std::string>& ids, const std::string& id)
{
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) return false;
    ids.insert(at, id);
    return true;
}

void loadSecurity(const nlohmann::json& section, Catalogue& catalogue)
{
    if (!section.is_object()) throw CatalogueError("the section must be an object");
    SecurityCatalogue& s = catalogue.security;
    s.securityGroups = groups(section, "securityGroups");
    s.supervisorGroups = groups(section, "supervisorGroups");
    if (const auto at = section.find("supervisions"); at != section.end()) {
        for (const auto& o : json::arrayOfObjects(*at)) {
            Supervision v;
            v.supervisor = json::text(o, "supervisor", 8);
            v.users = sortedIds(o, "users");
            s.supervisions.push_back(std::move(v));
        }
        std::sort(
            s.supervisions.begin(), s.supervisions.end(),
            [](const Supervision& a, const Supervision& b) { return a.supervisor < b.supervisor; });
    }
}

} // namespace testserver
