// The security section of the catalogue:
//
//   "security": {
//     "securityGroups": [{"name": "PAYVIEW", "description": "Payroll readers",
//                         "members": ["JDOE", "ASMITH"]}],
//     "supervisorGroups": [{"name": "LEADS", "members": ["BOSS"]}],
//     "supervisions": [{"supervisor": "BOSS", "users": ["JDOE"]}],
//     "fields": [{"name": "REGION", "description": "Sales region"}],
//     "fieldValues": [{"owner": "JDOE", "field": "REGION", "value": "NORTH"}],
//     "indexes": [{"owner": "PAYVIEW", "profile": "PAYROLL", "number": 1,
//                  "criteria": [{"indexField": 0, "compare": 1, "securityField": "REGION",
//                                "connector": 3, "order": 0}]}]
//
// A criterion's "indexField" is the order number of the index field it compares, the
// field's position in its index definition counted from 0, as the client numbers them.
//   }
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"
#include "testserver/NameArray.h"

#include <algorithm>
#include <tuple>

namespace testserver {

namespace {

// Hands back the names in ascending order and each once: ["SMITH", "JDOE", "SMITH"] becomes
// ["JDOE", "SMITH"]. insertSorted searches such lists by halving, so they have to start out in
// this order.
std::vector<std::string> sortedIds(const nlohmann::json& o, std::string_view key)
{
    std::vector<std::string> ids = nameArray(o, key, 8);
    std::sort(ids.begin(), ids.end());
    // std::unique drops only equal neighbours, so it depends on the sort just before it.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Serves both kinds of group, told apart only by `key`. A section without that key gives an empty
// list, while a group with an empty name stops the load.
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
    // findGroup does a binary search by name and would miss groups if this order were lost.
    std::sort(out.begin(), out.end(),
              [](const AccessGroup& a, const AccessGroup& b) { return a.name < b.name; });
    return out;
}

// The description may be left out and is then empty; the name may not be empty, and one such entry
// fails the whole list. The result is sorted by name, not kept in the order of the JSON.
std::vector<SecurityField> fields(const nlohmann::json& section)
{
    std::vector<SecurityField> out;
    const auto at = section.find("fields");
    if (at == section.end()) return out;
    for (const auto& o : json::arrayOfObjects(*at)) {
        SecurityField f{json::text(o, "name", 30), json::text(o, "description", 30, "")};
        if (f.name.empty()) throw CatalogueError("a security field has an empty \"name\"");
        out.push_back(std::move(f));
    }
    std::sort(out.begin(), out.end(),
              [](const SecurityField& a, const SecurityField& b) { return a.name < b.name; });
    return out;
}

// Sorted by owner, then field, then value, so the values an owner has for one field stand
// together: JDOE/REGION/NORTH, JDOE/REGION/SOUTH, then PAYVIEW/REGION/EAST.
std::vector<SecurityFieldValue> fieldValues(const nlohmann::json& section)
{
    std::vector<SecurityFieldValue> out;
    const auto at = section.find("fieldValues");
    if (at == section.end()) return out;
    for (const auto& o : json::arrayOfObjects(*at))
        out.push_back(
            {json::text(o, "owner", 8), json::text(o, "field", 30), json::text(o, "value", 30)});
    const auto key = [](const SecurityFieldValue& v) {
        // A tuple of references into `v`: comparing copies no strings, and `v` must be taken by
        // reference or the tuple would point at a dead copy.
        return std::tie(v.owner, v.field, v.value);
    };
    std::sort(out.begin(), out.end(),
              [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return out;
}

// Reads each index with its criteria. An index without "criteria" is kept with an empty list, and
// the finished list is ordered by owner, profile and number.
std::vector<SecurityIndex> indexes(const nlohmann::json& section)
{
    std::vector<SecurityIndex> out;
    const auto at = section.find("indexes");
    if (at == section.end()) return out;
    for (const auto& o : json::arrayOfObjects(*at)) {
        SecurityIndex i;
        i.owner = json::text(o, "owner", 8);
        i.profile = json::text(o, "profile", 7);
        i.number = static_cast<std::int32_t>(json::integer(o, "number", 1, 255));
        if (const auto c = o.find("criteria"); c != o.end()) {
            // Criteria stay in the order the JSON lists them; "order" is stored as a value and
            // does not sort them here.
            for (const auto& k : json::arrayOfObjects(*c))
                i.criteria.push_back(
                    {static_cast<std::int32_t>(json::integer(k, "indexField", 0, 4)),
                     static_cast<std::int32_t>(json::integer(k, "compare", 1, 7)),
                     json::text(k, "securityField", 30),
                     static_cast<std::int32_t>(json::integer(k, "connector", 1, 3)),
                     static_cast<std::int32_t>(json::integer(k, "order", 0, 1 << 30))});
            // Counted once all criteria of this index are read: 100 pass, 101 throw, and the index
            // is then not added.
            if (i.criteria.size() > 100)
                throw CatalogueError("a security index has more than 100 criteria");
        }
        out.push_back(std::move(i));
    }
    // The number compares as an integer, so within one owner and profile index 2 comes before
    // index 10.
    const auto key = [](const SecurityIndex& i) { return std::tie(i.owner, i.profile, i.number); };
    std::sort(out.begin(), out.end(),
              [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return out;
}

} // namespace

// The list must be sorted by name. The pointer leads into the vector itself, so the group can be
// changed through it, but adding or removing groups may leave it dangling. Changing the name
// through it could break the order.
AccessGroup* findGroup(std::vector<AccessGroup>& groups, std::string_view name)
{
    const auto at =
        std::lower_bound(groups.begin(), groups.end(), name,
                         [](const AccessGroup& g, std::string_view n) { return g.name < n; });
    // lower_bound stops at the first name not less than the one sought, which may be another:
    // LEADS sought in ADMIN, PAYVIEW stops at PAYVIEW, so the names are compared before the
    // address is given.
    return at != groups.end() && at->name == name ? &*at : nullptr;
}

// Needs `ids` sorted and keeps it sorted and free of duplicates. False means the id was there
// already and nothing changed.
bool insertSorted(std::vector<std::string>& ids, const std::string& id)
{
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) return false;
    // Inserting before the first id that is not less keeps the order: KLEE goes between JDOE and
    // SMITH.
    ids.insert(at, id);
    return true;
}

namespace {

// What `name` holds as an owner of access rules and as someone supervised.
void forgetOwner(SecurityCatalogue& s, const std::string& name)
{
    std::erase_if(s.fieldValues, [&](const SecurityFieldValue& v) { return v.owner == name; });
    std::erase_if(s.indexes, [&](const SecurityIndex& i) { return i.owner == name; });
    // Only the name leaves the list of users; a supervision whose last user goes stays, with
    // nobody under it.
    for (Supervision& v : s.supervisions)
        std::erase(v.users, name);
}

// Whom `name` supervises.
void forgetSupervisor(SecurityCatalogue& s, const std::string& name)
{
    std::erase_if(s.supervisions, [&](const Supervision& v) { return v.supervisor == name; });
}

} // namespace

// Removes what hangs on a user id when the user goes. Owners and supervisors are stored as bare
// names that a user and a group can share, so rules under the id go only when no group of that
// name still needs them. With a security group PAYVIEW present, forgetting a user PAYVIEW keeps
// the field values and indexes owned by PAYVIEW.
void forgetUser(SecurityCatalogue& s, const std::string& id)
{
    // Pointers, so that the erasing reaches the catalogue's own lists and not copies of them.
    for (auto* groups : {&s.securityGroups, &s.supervisorGroups})
        for (AccessGroup& g : *groups)
            std::erase(g.members, id);
    // Each check asks only its own kind of group: security groups own access rules, supervisor
    // groups supervise. Forgetting the owner also takes the name out of the supervised users.
    if (findGroup(s.securityGroups, id) == nullptr) forgetOwner(s, id);
    if (findGroup(s.supervisorGroups, id) == nullptr) forgetSupervisor(s, id);
    // Entries here are matched by user id alone, so no group of the same name can keep them.
    std::erase_if(s.commandSecurity, [&](const CommandSecurity& c) { return c.user == id; });
}

// The counterpart of forgetUser for a security group: `userOfName` says that a user has the same
// name, and the rules then stay for that user. The group's own entry in securityGroups is not
// touched here.
void forgetPageAccessGroup(SecurityCatalogue& s, const std::string& name, bool userOfName)
{
    if (!userOfName) forgetOwner(s, name);
}

// Does the same for a supervisor group, where only the supervisions under its name are at stake.
void forgetUserAccessGroup(SecurityCatalogue& s, const std::string& name, bool userOfName)
{
    if (!userOfName) forgetSupervisor(s, name);
}

// Field values and supervisions carry no profile name, so they are left as they are.
void forgetProfile(SecurityCatalogue& s, const std::string& name)
{
    std::erase_if(s.indexes, [&](const SecurityIndex& i) { return i.profile == name; });
    std::erase_if(s.commandSecurity, [&](const CommandSecurity& c) { return c.profile == name; });
}

// Each helper builds its whole list before it is assigned. If one throws, its target keeps what it
// had, but the lists assigned before it are already replaced.
void loadSecurity(const nlohmann::json& section, Catalogue& catalogue)
{
    if (!section.is_object()) throw CatalogueError("the section must be an object");
    SecurityCatalogue& s = catalogue.security;
    s.securityGroups = groups(section, "securityGroups");
    s.supervisorGroups = groups(section, "supervisorGroups");
    s.fields = fields(section);
    s.fieldValues = fieldValues(section);
    s.indexes = indexes(section);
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
