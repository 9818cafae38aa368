/*
 * Reads the catalogue from JSON text by handing each member of the root object to the loader
 * listed for its key. loadCatalogue reads the file and passes its text to parseCatalogue, which
 * fills a local Catalogue and returns it only when every section has loaded. Failures on the way
 * become CatalogueError, with more context added at each level.
 */
#include "testserver/CatalogueSections.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace testserver {

std::span<const CatalogueSection> catalogueSections()
{
    // Static, because the returned span only points at the array.
    static constexpr CatalogueSection sections[] = {
        {"archiveGroups", &loadArchiveGroups},
        {"customIndexes", &loadCustomIndexes},
        {"departments", &loadDepartments},
        {"files", &loadFiles},
        {"imageMappings", &loadImageMappings},
        {"importFiles", &loadImportFiles},
        {"importProfiles", &loadImportProfiles},
        {"masterIndexes", &loadMasterIndexes},
        {"profiles", &loadProfiles},
        {"reportGroups", &loadReportGroups},
        {"reportRights", &loadReportRights},
        {"security", &loadSecurity},
        {"users", &loadUsers},
        {"versionContent", &loadVersionContent},
    };
    return sections;
}

Catalogue parseCatalogue(std::string_view jsonText)
{
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        throw CatalogueError(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw CatalogueError("the catalogue must be a JSON object");

    Catalogue catalogue;
    // nlohmann::json keeps an object's members sorted by key, so "customIndexes" loads before
    // "profiles" wherever they stand in the file. A loader cannot count on a later section being
    // there.
    for (const auto& [key, value] : root.items()) {
        const CatalogueSection* section = nullptr;
        for (const auto& s : catalogueSections())
            if (s.key == key) section = &s;
        if (section == nullptr) throw CatalogueError("unknown section \"" + key + "\"");
        try {
            section->load(value, catalogue);
        } catch (const nlohmann::json::exception& e) {
            throw CatalogueError("section \"" + key + "\": " + e.what());
        } catch (const CatalogueError& e) {
            throw CatalogueError("section \"" + key + "\": " + e.what());
        }
    }
    return catalogue;
}

Catalogue loadCatalogue(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogueError(path + ": cannot be read");
    std::ostringstream text;
    // An empty file gives an empty text, which the parser then refuses as not valid JSON.
    text << in.rdbuf();
    try {
        return parseCatalogue(text.str());
    } catch (const CatalogueError& e) {
        // The prefixes nest, as in: path: section "importProfiles": an import profile has an empty
        // "name".
        throw CatalogueError(path + ": " + e.what());
    }
}

} // namespace testserver
