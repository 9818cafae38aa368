// The "reportGroups" section: report groups with the profiles they hold and the users
// assigned to them.
//
//   {"name": "FINANCE", "profiles": ["PAYROLL", "LEDGER"], "users": ["ADMIN", "CLERK"]}
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"
#include "testserver/NameArray.h"

namespace testserver {

void loadReportGroups(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        ReportGroup g;
        g.name = json::text(o, "name", 8);
        try {
            if (g.name.empty()) throw CatalogueError("\"name\" is empty");
            g.profiles = nameArray(o, "profiles", 7);
            g.users = nameArray(o, "users", 8);
        } catch (const CatalogueError& e) {
            throw CatalogueError("report group " + g.name + ": " + e.what());
        }
        catalogue.reportGroups.push_back(std::move(g));
    }
    sortCatalogue(catalogue);
    if (const auto* twice = firstDuplicate(catalogue.reportGroups))
        throw CatalogueError("report group " + twice->name + ": listed twice");
}

} // namespace testserver
