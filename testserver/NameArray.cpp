#include "testserver/NameArray.h"

#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"

namespace testserver {

std::vector<std::string> nameArray(const nlohmann::json& section, std::size_t maxChars)
{
    if (!section.is_array()) throw CatalogueError("must be an array of names");
    std::vector<std::string> names;
    for (const auto& entry : section) {
        // Each entry is read as the one member of a small object, so that the texts are
        // checked as every other catalogue text is.
        names.push_back(json::text(nlohmann::json{{"name", entry}}, "name", maxChars));
        if (names.back().empty()) throw CatalogueError("a name is empty");
    }
    return names;
}

std::vector<std::string> nameArray(const nlohmann::json& object, std::string_view key,
                                   std::size_t maxChars)
{
    const auto it = object.find(key);
    if (it == object.end()) return {};
    try {
        return nameArray(*it, maxChars);
    } catch (const CatalogueError& e) {
        throw CatalogueError("\"" + std::string(key) + "\" " + e.what());
    }
}

} // namespace testserver
