// The "customIndexes" section: search forms the server hands out as scripts.
//
//   {"id": 1, "description": "Invoices by customer", "table": "INVOICES",
//    "fields": "CUSTNO,INVNO,AMOUNT", "orderBy": "CUSTNO", "users": ["CLERK"],
//    "profiles": ["INVOICE"], "script": ["Sub Form_Load", "...", "End Sub"],
//    "matches": [["INVOICE", 3, 12, 8, "0000010042 ACME LTD 1250.00"]]}
//
// The script is given as its lines; each match is [profile, version, page, line, row].
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"
#include "testserver/NameArray.h"

namespace testserver {

namespace {

std::string scriptOf(const nlohmann::json& o)
{
    std::string script;
    for (const std::string& line : nameArray(o, "script", 4096))
        script += line + "\r\n";
    return script;
}

CustomMatch matchOf(const nlohmann::json& m)
{
    if (!m.is_array() || m.size() != 5)
        throw CatalogueError("each match is [profile, version, page, line, row]");
    CustomMatch x;
    x.profile = json::text(nlohmann::json{{"p", m[0]}}, "p", 7);
    x.version = m[1].get<std::uint32_t>();
    x.page = m[2].get<std::uint32_t>();
    x.line = m[3].get<std::uint32_t>();
    x.results = json::text(nlohmann::json{{"r", m[4]}}, "r", 1279);
    return x;
}

} // namespace

void loadCustomIndexes(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        CustomIndex x;
        x.id = static_cast<std::int32_t>(json::integer(o, "id", 1, 2147483647));
        try {
            if (findCustomIndex(catalogue, x.id) != nullptr) throw CatalogueError("listed twice");
            x.description = json::text(o, "description", 127, "");
            x.tableName = json::text(o, "table", 127, "");
            x.fieldDefinitions = json::text(o, "fields", 191, "");
            x.orderBy = json::text(o, "orderBy", 127, "");
            x.users = nameArray(o, "users", 8);
            x.profiles = nameArray(o, "profiles", 7);
            x.script = scriptOf(o);
            if (o.contains("matches"))
                for (const auto& m : o.at("matches"))
                    x.matches.push_back(matchOf(m));
        } catch (const CatalogueError& e) {
            throw CatalogueError("custom index " + std::to_string(x.id) + ": " + e.what());
        }
        catalogue.customIndexes.push_back(std::move(x));
    }
    sortCatalogue(catalogue);
}

} // namespace testserver
