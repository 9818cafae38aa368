// The "masterIndexes" section: master index definitions and the keys they collected.
//
//   {"name": "CUSTNO",
//    "fields": [{"name": "CUSTOMER NUMBER", "type": 2, "length": 10}],
//    "assigned": [{"profile": "INVOICE", "index": 1, "keep": 12}],
//    "keys": {"0000010042": [["INVOICE", 3], ["STMTS", 2]]}}
//
// Each key lists the versions it was found in; the index number of a hit is that of the
// profile's assignment (1 when the profile is not assigned).
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"

namespace testserver {

namespace {

// The first matching assignment wins. The answer depends on m.assigned being filled already.
int assignedIndex(const MasterIndex& m, const std::string& profile)
{
    for (const MasterIndexAssignment& a : m.assigned)
        if (a.profile == profile) return a.indexNumber;
    return 1;
}

} // namespace

// Each index is built completely before it joins the catalogue. An error stops the load at once,
// and the indexes read before it have already been added.
void loadMasterIndexes(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        MasterIndex m;
        m.name = json::text(o, "name", 8);
        // The name is read before the try because the catch puts it in front of the message.
        try {
            if (m.name.empty()) throw CatalogueError("\"name\" is empty");
            // A field's order is its place in the list: the size is taken before the push, so the
            // first field gets 1.
            if (o.contains("fields"))
                for (const auto& f : json::arrayOfObjects(o.at("fields")))
                    m.fields.push_back({json::text(f, "name", 30),
                                        static_cast<int>(json::integer(f, "type", 1, 9, 2)),
                                        static_cast<int>(json::integer(f, "length", 1, 50, 10)),
                                        static_cast<int>(m.fields.size() + 1)});
            // Assignments must be read before the keys, whose hits take their index number from
            // them.
            if (o.contains("assigned"))
                for (const auto& a : json::arrayOfObjects(o.at("assigned")))
                    m.assigned.push_back(
                        {json::text(a, "profile", 7),
                         static_cast<int>(json::integer(a, "index", 1, 10, 1)),
                         static_cast<int>(json::integer(a, "keep", 0, 100000, 0))});
            if (o.contains("keys")) {
                const auto& keys = o.at("keys");
                if (!keys.is_object()) throw CatalogueError("\"keys\" must map keys to versions");
                for (const auto& [key, hits] : keys.items()) {
                    // The key is wrapped in a small object so that json::text can apply its check
                    // and the limit of 50 to it.
                    const std::string k = json::text(nlohmann::json{{"key", key}}, "key", 50);
                    if (!hits.is_array()) throw CatalogueError("key " + k + ": must list versions");
                    for (const auto& h : hits) {
                        // The size is tested before h[1] is touched, and the unsigned test refuses
                        // negative numbers, fractions and texts. ["INVOICE", 3] passes,
                        // ["INVOICE", -3] does not.
                        if (!h.is_array() || h.size() != 2 || !h[1].is_number_unsigned())
                            throw CatalogueError("key " + k + ": each hit is [profile, version]");
                        const std::string profile =
                            json::text(nlohmann::json{{"profile", h[0]}}, "profile", 7);
                        m.hits.push_back(
                            {k, profile, h[1].get<std::uint32_t>(), assignedIndex(m, profile)});
                    }
                }
            }
        } catch (const CatalogueError& e) {
            throw CatalogueError("master index " + m.name + ": " + e.what());
        }
        catalogue.masterIndexes.push_back(std::move(m));
    }
    // A name listed twice shows only once the whole section is in, so this check follows the loop.
    sortCatalogue(catalogue);
    if (const auto* twice = firstDuplicate(catalogue.masterIndexes))
        throw CatalogueError("master index " + twice->name + ": listed twice");
}

} // namespace testserver
