#include "qvlink/core/transport/FileDownload.h"

#include "platform/win/AtomicFile.h"
#include "qvlink/core/transport/DownloadChunk.h"

#include <filesystem>
#include <system_error>

namespace qvlink {

namespace {

bool ensureDirectory(const std::string& dir)
{
    std::error_code ec;
    std::filesystem::create_directory(dir, ec);
    return !ec || std::filesystem::is_directory(dir, ec);
}

bool finish(win::AtomicFileWriter& file, const DownloadFileTimes& times)
{
    if (!file.commit()) return false;
    if (times.creation.dwLowDateTime != 0 || times.creation.dwHighDateTime != 0)
        win::setFileTimes(file.target(), times.lastAccess, times.lastWrite);
    return true;
}

} // namespace

bool downloadToFile(std::string_view firstReply, const NextDownloadReply& next,
                    const std::string& dir, const std::string& path, const DownloadFileTimes& times)
{
    if (!ensureDirectory(dir)) return false;
    win::AtomicFileWriter file(path);
    if (!file.ok()) return false;

    std::uint64_t total = 0;
    std::uint64_t written = 0;
    std::string reply(firstReply);
    for (bool atFirst = true;; atFirst = false) {
        const auto chunk = parseDownloadChunk(reply);
        // The first reply must open the download and no later one may open it again;
        // no chunk may carry data beyond the total the first one announced.
        if (!chunk || chunk->first != atFirst) return false;
        if (atFirst) total = chunk->total;
        if (written + chunk->data.size() > total) return false;
        if (!file.write(chunk->data)) return false;
        written += chunk->data.size();
        if (chunk->last) return written == total && finish(file, times);
        if (!next(reply)) return false;
        // A server that has sent every announced byte ends the download here; the reply
        // just received is not looked at.
        if (written == total) return finish(file, times);
    }
}

} // namespace qvlink
