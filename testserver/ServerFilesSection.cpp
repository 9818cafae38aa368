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
#include "testserver/CatalogueTime.h"
#include "testserver/FileService.h"

#include "platform/win/Paths.h"

namespace testserver {

namespace {

win::FILETIME timeOf(const nlohmann::json& o)
{
    const std::string text = json::text(o, "written", 14, "20240101000000");
    // The date alone, which catalogueTime also takes, is not enough for a file.
    const auto t = text.size() == 14 ? catalogueTime(text) : std::nullopt;
    if (!t) throw CatalogueError("\"written\" must be YYYYMMDDhhmmss");
    return *t;
}

} // namespace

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

} // namespace testserver
