// The "imageMappings" section: how the reports of a profile are handed to an imaging
// application. Held as the 254-byte record clients read and store.
//
//   {"profile": "INVOICE", "application": "DOCIMAGE", "indexNumber": 1,
//    "indexField": "INVOICE NUMBER", "sub": 0,
//    "maps": [{"type": "K", "field": "CUSTOMER", "fieldType": 2, "length": 10}],
//    "numVer": 3, "lastVer": 12, "processVer": 1}
//
// At most four maps; the mapping types are one character.
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"

#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>

namespace testserver {

namespace {

constexpr std::size_t kRecord = 254;
constexpr std::size_t kMaps = 4;
constexpr std::size_t kMapsAt = 78;
constexpr std::size_t kMapSize = 41;
constexpr long long kLimit = 2147483647;

std::int32_t number(const nlohmann::json& o, std::string_view key)
{
    return static_cast<std::int32_t>(json::integer(o, key, -kLimit, kLimit, 0));
}

std::string mappingRecord(const nlohmann::json& o, const std::string& profile)
{
    qvlink::WireWriter w(kRecord);
    w.text(0, 8, profile);
    w.text(8, 31, json::text(o, "application", 30, ""));
    w.i32(39, number(o, "indexNumber"));
    w.text(43, 31, json::text(o, "indexField", 30, ""));
    w.i32(74, number(o, "sub"));
    if (o.contains("maps")) {
        const auto& maps = json::arrayOfObjects(o.at("maps"));
        if (maps.size() > kMaps) throw CatalogueError("at most four \"maps\"");
        for (std::size_t i = 0; i < maps.size(); ++i) {
            const std::size_t at = kMapsAt + i * kMapSize;
            w.text(at, 2, json::text(maps[i], "type", 1, ""));
            w.text(at + 2, 31, json::text(maps[i], "field", 30, ""));
            w.i32(at + 33, number(maps[i], "fieldType"));
            w.i32(at + 37, number(maps[i], "length"));
        }
    }
    w.i32(242, number(o, "numVer"));
    w.i32(246, number(o, "lastVer"));
    w.i32(250, number(o, "processVer"));
    return w.take();
}

} // namespace

void loadImageMappings(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        ImageMapping m;
        m.profile = json::text(o, "profile", 7);
        try {
            if (m.profile.empty()) throw CatalogueError("\"profile\" is empty");
            const auto& list = catalogue.imageMappings;
            if (std::any_of(list.begin(), list.end(),
                            [&](const ImageMapping& e) { return e.profile == m.profile; }))
                throw CatalogueError("listed twice");
            m.record = mappingRecord(o, m.profile);
        } catch (const CatalogueError& e) {
            throw CatalogueError("image mapping " + m.profile + ": " + e.what());
        }
        catalogue.imageMappings.push_back(std::move(m));
    }
}

} // namespace testserver
