// Definitions the logon session stores whole: report definitions with their form overlay
// picture, master index definitions, export templates and users' export template lists.
#include "qvlink/core/session/CQuivClient.h"

#include "platform/win/Paths.h"
#include "qvlink/core/cache/CacheDirectory.h"
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/session/DefinitionStoreRequests.h"
#include "qvlink/core/transport/LocalFile.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

using namespace administration;

namespace {

// Where the overlay picture of a definition is read from, and how the server is told
// whether it is the cached copy of its own picture.
struct OverlaySource {
    std::string path;
    std::int32_t directoryFlag = 1;
};

// A name with an extension and a directory is a picture the administrator chose; any
// other name is a picture in the cache directory, its last part with ".bmp" appended.
bool namesLocalPicture(std::string_view overlay)
{
    return overlay.find('.') != std::string_view::npos && !win::dirName(overlay).empty();
}

std::optional<OverlaySource> overlaySource(const std::string& overlay)
{
    const auto cacheDir = GetCacheRes();
    OverlaySource source;
    // 0 tells the server the picture is the cache's copy of the one it holds.
    if (cacheDir && *cacheDir == win::dirName(overlay)) source.directoryFlag = 0;
    if (namesLocalPicture(overlay)) {
        source.path = overlay;
        return source;
    }
    // Without a cache directory there is nowhere to look: the upload is refused rather
    // than read from the root of the file system.
    if (!cacheDir) return std::nullopt;
    auto path = win::childPath(*cacheDir, win::baseName(overlay) + ".bmp");
    if (!path) return std::nullopt;
    source.path = std::move(*path);
    return source;
}

} // namespace

std::uint16_t CQuivClient::UploadOverlay(const std::string& path, std::string_view name,
                                         std::int32_t directoryFlag)
{
    auto file = LocalFile::open(path);
    if (!file) return kLocalFileUnreadable;
    const std::uint32_t total = file->size();
    std::string chunk;
    std::uint32_t offset = 0;
    for (bool first = true;; first = false) {
        if (!file->read(offset, static_cast<std::uint32_t>(kOverlayChunkSize), chunk))
            return file->failureStatus();
        const auto n = static_cast<std::uint32_t>(chunk.size());
        const bool last = offset + n == total;
        const auto payload = overlayChunk(first, last, total, name, directoryFlag, chunk);
        if (!payload) return kTransportFailureStatus;
        IPC_RS_PACKET reply;
        if (const std::uint16_t status = Request(IPC_RQ_PACKET32(kUploadOverlay, *payload), reply);
            status != 0)
            return status;
        // A picture written on after its last chunk was read went as it was then: the
        // definition that would name it is not stored.
        if (last) return file->sentAsItIs() ? 0 : kLocalFileChanged;
        WireReader r = reply.Reader();
        const std::int32_t stop = r.i32(kOverlayStopFlagAt);
        if (r.ok() && stop != 0) return 0;
        offset += n;
    }
}

std::uint16_t CQuivClient::InsertReportDefinition(const CReportDefinition& definition,
                                                  std::int32_t insert)
{
    ReportDefinitionBody body = definition.GetReportDefinitionBody();
    const std::string overlay = trimRight(body.record.formOverlay);
    // The stored definition names the picture by its file name without extension.
    if (namesLocalPicture(overlay)) {
        const std::string name = win::baseName(overlay);
        body.record.formOverlay = name.size() > 4 ? name.substr(0, name.size() - 4) : "";
    }
    const auto payload = reportDefinition(body, insert);
    // A name that does not fit sends nothing, the picture included.
    if (!payload) return kTransportFailureStatus;

    if (definition.NameChanged() == 0 && !overlay.empty()) {
        const auto source = overlaySource(overlay);
        if (!source) return kLocalFileUnreadable;
        if (const std::uint16_t status =
                UploadOverlay(source->path, win::baseName(overlay), source->directoryFlag);
            status != 0)
            return status;
    }
    IPC_RS_PACKET reply;
    return Request(IPC_RQ_PACKET32(kInsertReportDefinition, *payload), reply);
}

int CQuivClient::InsertMasterIndexDef(const CQuivMasterIndex& index)
{
    return Accepted(kInsertMasterIndexDef, masterIndexDef(index));
}

int CQuivClient::DeleteMasterIndexDef(std::string_view id)
{
    return Accepted(kDeleteMasterIndexDef, deleteMasterIndexDef(id));
}

int CQuivClient::InsertExportTemplate(const CQuivExportTemplate& exportTemplate)
{
    return Accepted(kInsertExportTemplate, administration::exportTemplate(exportTemplate));
}

int CQuivClient::InsertUserExportTemplateList(std::string_view userId, std::string_view profile,
                                              const std::vector<CQuivExpTempInfo>& list)
{
    return Accepted(kInsertUserExportTemplateList, userTemplateList(userId, profile, list));
}

} // namespace qvlink
