#pragma once
// Reading the catalogue file: a JSON object whose members are sections ("users", ...).
// Each section is read by a loader in its own file; catalogueSections() lists them all,
// so a new kind of data joins by adding its file and its line there.
//
// A section the file names but no loader knows is an error, as is any value a loader
// refuses; the message names the file, the section and the entry.
#include "testserver/Catalogue.h"

#include <nlohmann/json_fwd.hpp>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testserver {

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SectionLoader = void (*)(const nlohmann::json& section, Catalogue& catalogue);

struct CatalogueSection {
    std::string_view key;
    SectionLoader load;
};

// The loaders, each in the file named for its section; CatalogueListsSection.cpp holds
// the plain lists, ServerFilesSection.cpp the files, ReportContent.cpp the version
// content and report rights.
void loadArchiveGroups(const nlohmann::json& section, Catalogue& catalogue);
void loadDepartments(const nlohmann::json& section, Catalogue& catalogue);
void loadImageMappings(const nlohmann::json& section, Catalogue& catalogue);
void loadImportFiles(const nlohmann::json& section, Catalogue& catalogue);
void loadImportProfiles(const nlohmann::json& section, Catalogue& catalogue);
void loadCustomIndexes(const nlohmann::json& section, Catalogue& catalogue);
void loadMasterIndexes(const nlohmann::json& section, Catalogue& catalogue);
void loadProfiles(const nlohmann::json& section, Catalogue& catalogue);
void loadReportGroups(const nlohmann::json& section, Catalogue& catalogue);
void loadReportRights(const nlohmann::json& section, Catalogue& catalogue);
void loadVersionContent(const nlohmann::json& section, Catalogue& catalogue);
void loadFiles(const nlohmann::json& section, Catalogue& catalogue);
void loadUsers(const nlohmann::json& section, Catalogue& catalogue);
void loadSecurity(const nlohmann::json& section, Catalogue& catalogue);

// Every section the catalogue file may hold.
std::span<const CatalogueSection> catalogueSections();

Catalogue parseCatalogue(std::string_view jsonText);
Catalogue loadCatalogue(const std::string& path);

} // namespace testserver
