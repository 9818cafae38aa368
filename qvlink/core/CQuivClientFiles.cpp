// The file requests of the logon session: custom index information and scripts, file
// existence on the server, and the form overlay picture in the cache directory.
#include "core/CQuivClient.h"

#include "core/CacheDirectory.h"
#include "core/CatalogReplies.h"
#include "core/CatalogRequests.h"
#include "core/FileDownload.h"
#include "core/ScriptDownload.h"
#include "win/Paths.h"

#include <filesystem>
#include <system_error>

namespace qvlink {

using namespace catalog;

namespace {

// Paths handed back to callers fit their 261-byte buffers.
constexpr std::size_t kPathLimit = 260;

struct LocalFile {
    std::uint64_t size = 0;
    win::FILETIME lastWrite;
};

std::optional<LocalFile> readLocalFile(const std::string& path)
{
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    const auto written = win::fileWriteTime(path);
    if (ec || !written) return std::nullopt;
    return LocalFile{size, *written};
}

win::FILETIME fileTimeAt(WireReader& r, std::size_t at)
{
    win::FILETIME t;
    t.dwLowDateTime = r.u32(at);
    t.dwHighDateTime = r.u32(at + 4);
    return t;
}

// The overlay's file name in the cache: the name's last part, ".bmp" when it has no
// extension; nothing when that is no plain file name.
std::optional<std::string> overlayFileName(std::string_view overlayName)
{
    std::string name = win::baseName(overlayName);
    if (name.empty()) return std::nullopt;
    if (name.find('.') == std::string::npos) name += ".bmp";
    if (!win::isSafeName(name)) return std::nullopt;
    return name;
}

} // namespace

bool CQuivClient::GetCIDInfo(int selector, std::string_view key, CustomIndexInfo& info)
{
    const std::uint8_t opcode = selector != 0 ? kCustomIndexOfReport : kCustomIndexOfUser;
    const auto reply = CatalogReply(opcode, customIndexInfo(key));
    if (!reply) return false;
    auto read = readCustomIndexInfo(*reply);
    if (!read) return false;
    info = std::move(*read);
    return true;
}

bool CQuivClient::BeginDownload(std::uint8_t opcode, std::string_view payload, IPC_RS_PACKET& reply)
{
    const int received = Transact(IPC_RQ_PACKET32(opcode, payload), reply, kDownloadReplyLimit);
    return ReplyStatus(opcode, received, reply) == 0;
}

bool CQuivClient::ReceiveDownloadReply(IPC_RS_PACKET& reply, std::string& next)
{
    if (Socket().ReceiveReply(FrameForm::Long, reply, kDownloadReplyLimit, 0) < 0) return false;
    next.assign(reply.Data());
    return true;
}

// A download that ends early (refused, or its chunks do not add up) leaves the rest of
// its chunks on the connection; they are read and dropped so that the next request of the
// session reads its own reply.
void CQuivClient::EndDownload(IPC_RS_PACKET& reply)
{
    for (;;) {
        const auto chunk = parseDownloadChunk(reply.Data());
        if (!chunk || chunk->last) return;
        if (Socket().ReceiveReply(FrameForm::Long, reply, kDownloadReplyLimit, 0) < 0) return;
    }
}

std::optional<std::string> CQuivClient::GetCIDScript(std::int32_t id)
{
    IPC_RS_PACKET reply(kDownloadReplyLimit);
    if (!BeginDownload(kCustomIndexScript, *customIndexScript(id), reply)) return std::nullopt;
    auto script = receiveScript(
        reply.Data(), [&](std::string& next) { return ReceiveDownloadReply(reply, next); },
        scriptDownloadLimit());
    EndDownload(reply);
    return script;
}

int CQuivClient::TransferFile(std::string_view fileName, int fileType, int& answer)
{
    answer = 0;
    const auto reply = CatalogReply(kFileExists, fileRequest(fileName, fileType));
    if (!reply) return 0;
    WireReader r(*reply);
    const std::int32_t value = r.i32(4);
    if (!r.ok()) return 0;
    answer = value;
    return 1;
}

void CQuivClient::GetFormOverlay(std::string_view overlayName, std::string& path)
{
    if (overlayName.empty()) return;
    const auto name = overlayFileName(overlayName);
    const auto cacheDir = GetCacheRes();
    if (!name || !cacheDir) return;
    const auto local = win::childPath(*cacheDir, *name);
    // A cut path would name another file than the one fetched: give no path instead.
    if (!local || !win::isInside(*cacheDir, *local) || local->size() > kPathLimit) return;
    path = *local;

    const std::optional<LocalFile> cached = readLocalFile(*local);
    const auto payload = fileRequest(*name, kOverlayFileType);
    const auto info = CatalogReply(kFileInformation, payload);
    if (!info) return;
    WireReader r(*info);
    DownloadFileTimes times;
    times.creation = fileTimeAt(r, 8);
    times.lastAccess = fileTimeAt(r, 16);
    times.lastWrite = fileTimeAt(r, 24);
    const std::uint64_t size = r.u32(32) | std::uint64_t{r.u32(36)} << 32;
    if (!r.ok()) return;
    if (cached && cached->lastWrite == times.lastWrite && cached->size == size) return;

    IPC_RS_PACKET reply(kDownloadReplyLimit);
    if (!BeginDownload(kDownloadFile, *payload, reply)) {
        path.clear();
        return;
    }
    const bool fetched = downloadToFile(
        reply.Data(), [&](std::string& next) { return ReceiveDownloadReply(reply, next); },
        *cacheDir, *local, times);
    EndDownload(reply);
    if (!fetched) path.clear();
}

} // namespace qvlink
