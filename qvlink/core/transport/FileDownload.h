#pragma once
// Writes a file that the server sends as a sequence of download chunks. The data goes
// to a temporary file beside the target that is renamed into place only when every
// announced byte has arrived, so a failed download leaves no partial file behind.
#include "platform/win/FileTime.h"
#include "qvlink/core/transport/DownloadChunk.h"

#include <string>
#include <string_view>

namespace qvlink {

struct DownloadFileTimes {
    win::FILETIME creation;
    win::FILETIME lastAccess;
    win::FILETIME lastWrite;
};

// `firstReply` is the (already accepted) reply to the download request. `dir` is created
// when it is missing. The server's times are applied after the last chunk when the
// creation time is not zero. True when the file is in place with exactly the announced
// number of bytes.
[[nodiscard]] bool downloadToFile(std::string_view firstReply, const NextDownloadReply& next,
                                  const std::string& dir, const std::string& path,
                                  const DownloadFileTimes& times);

} // namespace qvlink
