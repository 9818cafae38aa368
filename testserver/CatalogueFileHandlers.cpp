// Files on the logon port: whether a file exists, and the form overlay pictures:
// their information and download.
#include "testserver/CatalogueHandlers.h"

#include "testserver/CatalogueLookup.h"
#include "testserver/Families.h"
#include "testserver/FileService.h"
#include "testserver/Statuses.h"

#include "qvlink/core/transport/ReplyFrame.h"

#include <algorithm>

namespace testserver {

namespace cataloguerq {

namespace {

constexpr std::int32_t kOverlayType = 106;

// ---- files ----

Reply fileExists(RequestContext& ctx, WireReader& r)
{
    const std::string name = r.text(0, 254);
    const Catalogue& c = ctx.server.catalogue;
    const bool found =
        findFile(c.files, name) != nullptr ||
        std::find(c.importFiles.begin(), c.importFiles.end(), name) != c.importFiles.end();
    WireWriter w(4);
    w.i32(0, found ? 1 : 0);
    return ok(ctx, w.data());
}

const ServerFile* overlayOf(RequestContext& ctx, WireReader& r)
{
    if (r.i32(254) != kOverlayType) return nullptr;
    return findFile(ctx.server.catalogue.files, r.text(0, 254));
}

Reply fileInformation(RequestContext& ctx, WireReader& r)
{
    const ServerFile* f = overlayOf(ctx, r);
    if (f == nullptr) return refuse(ctx, status::NotFound);
    return ok(ctx, testserver::fileInformation(*f, f->name));
}

Reply download(RequestContext& ctx, WireReader& r)
{
    const ServerFile* f = overlayOf(ctx, r);
    if (f == nullptr) return Reply::final(kDownload, status::NotFound, {}, qvlink::FrameForm::Long);
    return downloadReply(kDownload, f->bytes);
}

using namespace readers;

// A form overlay picture goes to whoever may open a report profile that shows it: an
// administrator every one (it also defines profiles and uploads their pictures), a user
// those of the profiles its report groups give it. The picture is asked for by name,
// before or apart from any report the server let open.
bool overlayReaders(const RequestContext& ctx, const User& reader, WireReader r)
{
    const Catalogue& c = ctx.server.catalogue;
    if (reader.authority <= 2) return true;
    const std::string name = r.text(0, 254);
    return std::any_of(c.profiles.begin(), c.profiles.end(), [&](const Profile& p) {
        return !p.formOverlay.empty() && overlayFileName(p.formOverlay) == name &&
               maySeeProfile(c, reader, p.name);
    });
}

// Whether a file exists is asked by a report window about its overlay picture, read as the
// picture is; and about the files an import sends, which only those who may import
// (administrators) read the names of.
bool fileExistsReaders(const RequestContext& ctx, const User& reader, WireReader r)
{
    return r.i32(254) == kOverlayType ? overlayReaders(ctx, reader, r)
                                      : administrators(ctx, reader, r);
}

constexpr Entry kEntries[] = {
    {kFileExists, 258, &fileExists, &fileExistsReaders},
    {kFileInformation, 258, &fileInformation, &overlayReaders},
    {kDownload, 258, &download, &overlayReaders},
};

} // namespace

} // namespace cataloguerq

void addCatalogueFileHandlers(HandlerTable& table)
{
    cataloguerq::addEntries(table, cataloguerq::kEntries);
}

} // namespace testserver
