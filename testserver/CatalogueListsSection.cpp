// The plain lists of the catalogue:
//
//   "archiveGroups": ["ARCH2023", "ARCH2024"],
//   "departments": ["ACCOUNTS", "SALES"],
//   "importFiles": ["PAYROLL.TXT", "INV0124.TXT"],
//   "importProfiles": [{"name": "PAYIMP", "fileName": "PAYROLL.TXT", "profile": "PAYROLL"}]
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"
#include "testserver/NameArray.h"

#include <string_view>

namespace testserver {

// Names given twice collapse to one without an error, because sortCatalogue drops repeats from
// this list. loadDepartments works the same way.
void loadArchiveGroups(const nlohmann::json& section, Catalogue& catalogue)
{
    catalogue.archiveGroups = nameArray(section, 11);
    sortCatalogue(catalogue);
}

void loadDepartments(const nlohmann::json& section, Catalogue& catalogue)
{
    catalogue.departments = nameArray(section, 20);
    sortCatalogue(catalogue);
}

void loadImportFiles(const nlohmann::json& section, Catalogue& catalogue)
{
    // sortCatalogue does not touch importFiles, so there is no sort here and the names stay in the
    // order nameArray returns them.
    catalogue.importFiles = nameArray(section, 254);
}

void loadImportProfiles(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        ImportProfile p;
        p.name = json::text(o, "name", 8);
        p.fileName = json::text(o, "fileName", 254, "");
        p.profile = json::text(o, "profile", 7, "");
        // The last argument is the value p holds from its construction. Whichever value results,
        // sourceData and carriageControl still have to pass the check on the codes below.
        p.sourceData = json::text(o, "sourceData", 1, p.sourceData);
        p.carriageControl = json::text(o, "carriageControl", 1, p.carriageControl);
        p.recordLength = static_cast<int>(json::integer(o, "recordLength", 0, 65535, 0));
        p.blockLength = static_cast<int>(json::integer(o, "blockLength", 0, 65535, 0));
        p.autoImport = json::text(o, "autoImport", 1, p.autoImport);
        if (p.name.empty()) throw CatalogueError("an import profile has an empty \"name\"");
        // The codes the client's dialogs offer and show; any other would show as a raw letter.
        if (std::string_view("1256").find(p.sourceData) == std::string_view::npos ||
            std::string_view("123").find(p.carriageControl) == std::string_view::npos)
            throw CatalogueError("import profile " + p.name +
                                 ": \"sourceData\" is 1, 2, 5 or 6, \"carriageControl\" 1, 2 or 3");
        // Appended only after the checks, so a refused entry does not reach the list.
        catalogue.importProfiles.push_back(std::move(p));
    }
    // Import profiles that share a name all stay: unlike the archive groups, this list is sorted
    // by name but not stripped of repeats.
    sortCatalogue(catalogue);
}

} // namespace testserver
