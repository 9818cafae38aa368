#include "qvlink/core/transport/FileDownload.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/FileMode.h"
#include "qvlink/core/transport/DownloadChunk.h"

namespace qvlink {

namespace {

void applyTimes(const std::string& path, const DownloadFileTimes& times)
{
    if (times.creation.dwLowDateTime != 0 || times.creation.dwHighDateTime != 0)
        win::setFileTimes(path, times.lastAccess, times.lastWrite);
}

// Puts the finished temporary in place: the path it is at, or nothing.
std::optional<std::string> place(win::AtomicFileWriter& file, const DownloadTarget& target,
                                 const DownloadFileTimes& times)
{
    if (target.replace) {
        if (!file.commit()) return std::nullopt;
        applyTimes(file.target(), times);
        return file.target();
    }
    for (const std::string& path : target.paths) {
        switch (file.commitNew(path)) {
        case win::NewFile::Made: applyTimes(path, times); return path;
        case win::NewFile::Taken: continue;
        case win::NewFile::Failed: return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> downloadToFile(std::string_view firstReply,
                                          const NextDownloadReply& next, const std::string& dir,
                                          const DownloadTarget& target,
                                          const DownloadFileTimes& times)
{
    if (target.paths.empty() || !win::makeOwnerOnlyDirectory(dir)) return std::nullopt;
    win::removeStaleTemporaries(dir);
    win::AtomicFileWriter file(target.paths.front(), win::FileAccess::OwnerOnly);
    if (!file.ok()) return std::nullopt;

    std::uint64_t total = 0;
    std::uint64_t written = 0;
    std::string reply(firstReply);
    for (bool atFirst = true;; atFirst = false) {
        const auto chunk = parseDownloadChunk(reply);
        // The first reply must open the download and no later one may open it again;
        // no chunk may carry data beyond the total the first one announced.
        if (!chunk || chunk->first != atFirst) return std::nullopt;
        if (atFirst) total = chunk->total;
        if (written + chunk->data.size() > total) return std::nullopt;
        if (!file.write(chunk->data)) return std::nullopt;
        written += chunk->data.size();
        if (chunk->last) {
            if (written != total) return std::nullopt;
            return place(file, target, times);
        }
        if (!next(reply)) return std::nullopt;
        // A server that has sent every announced byte ends the download here; the reply
        // just received is not looked at.
        if (written == total) return place(file, target, times);
    }
}

bool downloadToFile(std::string_view firstReply, const NextDownloadReply& next,
                    const std::string& dir, const std::string& path, const DownloadFileTimes& times)
{
    return downloadToFile(firstReply, next, dir, DownloadTarget{{path}, true}, times).has_value();
}

} // namespace qvlink
