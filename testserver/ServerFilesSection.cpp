// The "files" section: files clients fetch from the server, form overlay pictures above
// all. A picture is drawn from its name at the size given; any other file is its text.
//
//   {"name": "PAYFORM.bmp", "overlay": [1020, 1320], "written": "20240115093000"}
//   {"name": "README.TXT", "text": "..."}
//
// Times are UTC, YYYYMMDDhhmmss; the file is created, last read and written then.
#include "testserver/BmpGenerator.h"
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"
#include "testserver/FileService.h"

#include "win/Paths.h"

#include <cctype>
#include <ctime>

namespace testserver {

namespace {

win::FILETIME timeOf(const nlohmann::json& o)
{
    const std::string text = json::text(o, "written", 14, "20240101000000");
    bool digits = text.size() == 14;
    for (const char c : text)
        digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) throw CatalogueError("\"written\" must be YYYYMMDDhhmmss");
    std::tm t{};
    t.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(text.substr(4, 2)) - 1;
    t.tm_mday = std::stoi(text.substr(6, 2));
    t.tm_hour = std::stoi(text.substr(8, 2));
    t.tm_min = std::stoi(text.substr(10, 2));
    t.tm_sec = std::stoi(text.substr(12, 2));
    const struct timespec ts {
        timegm(&t), 0
    };
    return win::toFileTime(ts);
}

void loadFiles(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        ServerFile f;
        f.name = json::text(o, "name", 253);
        try {
            if (!win::isSafeName(f.name)) throw CatalogueError("is not a plain file name");
            if (findFile(catalogue.files, f.name) != nullptr) throw CatalogueError("listed twice");
            if (o.contains("overlay")) {
                const auto& size = o.at("overlay");
                if (!size.is_array() || size.size() != 2)
                    throw CatalogueError("\"overlay\" must be [width, height]");
                f.bytes = makeOverlayBmp(f.name, size[0].get<int>(), size[1].get<int>());
            } else {
                f.bytes = json::text(o, "text", 1 << 20, "");
            }
            f.created = f.accessed = f.written = timeOf(o);
        } catch (const CatalogueError& e) {
            throw CatalogueError("file " + f.name + ": " + e.what());
        }
        catalogue.files.push_back(std::move(f));
    }
}

const SectionRegistrar files{"files", &loadFiles};

} // namespace

} // namespace testserver
