#pragma once
// Reading the catalogue file: a JSON object whose members are sections ("users", ...).
// Each section is read by a loader that registers itself from its own file, so a new
// kind of data joins by adding its file:
//
//   namespace { const SectionRegistrar users{"users", &loadUsers}; }
//
// A section the file names but no loader knows is an error, as is any value a loader
// refuses; the message names the file, the section and the entry.
#include "testserver/Catalogue.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

class SectionRegistrar {
public:
    SectionRegistrar(std::string_view key, SectionLoader load);
};

const std::vector<CatalogueSection>& catalogueSections();

Catalogue parseCatalogue(std::string_view jsonText);
Catalogue loadCatalogue(const std::string& path);

} // namespace testserver
