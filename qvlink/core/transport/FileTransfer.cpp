/*
 * Reads the server's file information, compares it with the cached copy, and brings a download's
 * chunks into a file. Both receiveDownload forms run through receiveChunks, which lends
 * downloadToFile a callback for further replies and then drains what it left. The socket and the
 * one reply packet are shared throughout, so chunks are taken strictly in order.
 */
#include "qvlink/core/transport/FileTransfer.h"

#include "platform/win/FileTime.h"
#include "qvlink/core/transport/DownloadChunk.h"
#include "qvlink/core/wire/WireReader.h"

#include <filesystem>
#include <system_error>

namespace qvlink {

namespace {

win::FILETIME fileTimeAt(WireReader& r, std::size_t at)
{
    return win::FILETIME{r.u32(at), r.u32(at + 4)};
}

// A chunk that does not parse also counts as the end, since its last flag cannot be relied on to
// stop the drain.
bool endsDownload(std::string_view chunk)
{
    const auto parsed = parseDownloadChunk(chunk);
    return !parsed || parsed->last;
}

} // namespace

std::optional<FileInformation> readFileInformation(std::string_view replyData)
{
    WireReader r(replyData);
    r.require(0, FileInformation::kMinimumSize);
    FileInformation info;
    info.times = {fileTimeAt(r, 8), fileTimeAt(r, 16), fileTimeAt(r, 24)};
    // Widened before the shift, as shifting 32 bits by 32 is undefined; low 5 and high 1 give
    // 4294967301.
    info.size = r.u32(32) | static_cast<std::uint64_t>(r.u32(36)) << 32;
    if (!r.ok()) return std::nullopt;
    constexpr std::size_t nameAt = FileInformation::kMinimumSize;
    info.nameField = replyData.substr(nameAt, FileInformation::kNameWidth);
    if (replyData.size() >= FileInformation::kSize) info.pageNumber = r.u32(294);
    return info;
}

std::optional<CachedFile> cachedFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    const auto written = win::fileWriteTime(path);
    // A file that vanishes after the first check sets ec here, and its size is then meaningless.
    if (ec || !written) return std::nullopt;
    return CachedFile{size, *written};
}

bool isCurrent(const std::optional<CachedFile>& cached, const FileInformation& info)
{
    // Equality, not age: a cached copy newer than the server's is out of date too.
    return cached && cached->lastWrite == info.times.lastWrite && cached->size == info.size;
}

void receiveChunks(CQuivClientSocket& socket, IPC_RS_PACKET& reply, const ReceiveChunks& receive)
{
    bool ended = endsDownload(reply.Data());
    const auto next = [&](std::string& out) {
        if (!socket.ReceiveReply(FrameForm::Long, reply, kDownloadReplyLimit, 0)) {
            ended = true;
            return false;
        }
        out.assign(reply.Data());
        ended = endsDownload(out);
        return true;
    };
    receive(reply.Data(), next);
    std::string rest;
    // If writing fails on the first of three chunks, this reads the other two; a failed receive
    // also ends it.
    while (!ended)
        next(rest);
}

bool receiveDownload(CQuivClientSocket& socket, IPC_RS_PACKET& reply, const std::string& dir,
                     const std::string& path, const DownloadFileTimes& times)
{
    return receiveDownload(socket, reply, dir, DownloadTarget{{path}, true}, times).has_value();
}

std::optional<std::string> receiveDownload(CQuivClientSocket& socket, IPC_RS_PACKET& reply,
                                           const std::string& dir, const DownloadTarget& target,
                                           const DownloadFileTimes& times)
{
    std::optional<std::string> written;
    receiveChunks(socket, reply, [&](std::string_view first, const NextDownloadReply& next) {
        // The result is settled before the drain, so a receive that fails there does not change
        // it.
        written = downloadToFile(first, next, dir, target, times);
    });
    return written;
}

} // namespace qvlink
