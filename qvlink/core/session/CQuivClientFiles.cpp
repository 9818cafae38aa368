// The file requests of the logon session: custom index information and scripts, file
// existence on the server, and the form overlay picture in the cache directory.
#include "qvlink/core/session/CQuivClient.h"

#include "platform/win/Paths.h"
#include "qvlink/core/cache/CacheDirectory.h"
#include "qvlink/core/cache/CacheFileNames.h"
#include "qvlink/core/session/CatalogueReplies.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "qvlink/core/transport/FileTransfer.h"
#include "qvlink/core/transport/ScriptDownload.h"

namespace qvlink {

using namespace catalogue;

namespace {

// The status of a request for something the server does not hold.
constexpr std::uint16_t kStatusNotFound = 46;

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
    const auto reply = CatalogueReply(opcode, customIndexInfo(key));
    if (!reply) return false;
    auto read = readCustomIndexInfo(*reply);
    if (!read) return false;
    info = std::move(*read);
    return true;
}

bool CQuivClient::BeginDownload(std::uint8_t opcode, std::string_view payload, IPC_RS_PACKET& reply)
{
    const SocketStatus received =
        Transact(IPC_RQ_PACKET32(opcode, payload), reply, kDownloadReplyLimit);
    lastStatus_ = ReplyStatus(opcode, received, reply);
    return lastStatus_ == 0;
}

std::optional<std::string> CQuivClient::GetCIDScript(std::int32_t id)
{
    IPC_RS_PACKET reply(kDownloadReplyLimit);
    if (!BeginDownload(kCustomIndexScript, *customIndexScript(id), reply)) return std::nullopt;
    std::optional<std::string> script;
    receiveChunks(Socket(), reply, [&](std::string_view first, const NextDownloadReply& next) {
        script = receiveScript(first, next, scriptDownloadLimit());
    });
    return script;
}

int CQuivClient::TransferFile(std::string_view fileName, int fileType, int& answer)
{
    answer = 0;
    const auto reply = CatalogueReply(kFileExists, fileRequest(fileName, fileType));
    if (!reply) return 0;
    WireReader r(*reply);
    const std::int32_t value = r.i32(4);
    if (!r.ok()) return 0;
    answer = value;
    return 1;
}

std::optional<bool> CQuivClient::HoldsFormOverlay(std::string_view overlayName)
{
    const auto name = overlayFileName(overlayName);
    if (!name) return std::nullopt;
    int answer = 0;
    if (TransferFile(*name, kOverlayFileType, answer) != 1) return std::nullopt;
    return answer != 0;
}

bool CQuivClient::GetFormOverlay(std::string_view overlayName, std::string& path)
{
    if (overlayName.empty()) return true;
    const auto name = overlayFileName(overlayName);
    const auto cacheDir = GetCacheRes();
    if (!name || !cacheDir) return true;
    const auto local = win::childPath(*cacheDir, *name);
    if (!local || local->size() > kReturnedPathLimit) return true;
    path = *local;

    // The server's "not found" says it holds no such overlay: no file, and no failure. The
    // cached copy stands in only while the server cannot be reached, and only when it is
    // there. Any other refusal, and a reply or a download that could not be read, is an
    // overlay that could not be fetched, never "no overlay".
    const auto cached = cachedFile(*local);
    const auto without = [&] {
        if (lastStatus_ == kStatusNotFound) {
            path.clear();
            return true;
        }
        if (LastRequestUnanswered() && cachedFile(*local)) return true;
        path.clear();
        return false;
    };
    const auto payload = fileRequest(*name, kOverlayFileType);
    if (!payload) {
        path.clear();
        return false;
    }
    const auto reply = CatalogueReply(kFileInformation, payload);
    const auto info = reply ? readFileInformation(*reply) : std::nullopt;
    if (!info) return without();
    if (isCurrent(cached, *info)) return true;

    IPC_RS_PACKET download(kDownloadReplyLimit);
    if (!BeginDownload(kDownloadFile, *payload, download)) return without();
    if (receiveDownload(Socket(), download, *cacheDir, *local, info->times)) return true;
    path.clear();
    return false;
}

} // namespace qvlink
