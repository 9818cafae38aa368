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

// Overlay pictures are every report window's, whose version the server already let open.
constexpr Entry kEntries[] = {
    {kFileExists, 258, &fileExists, &everyone},
    {kFileInformation, 258, &fileInformation, &everyone},
    {kDownload, 258, &download, &everyone},
};

} // namespace

} // namespace cataloguerq

void addCatalogueFileHandlers(HandlerTable& table)
{
    cataloguerq::addEntries(table, cataloguerq::kEntries);
}

} // namespace testserver
