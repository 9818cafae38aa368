#pragma once
// Writes a file that the server sends as a sequence of download chunks. The data goes
// to a temporary file beside the target that is put in place only when every announced
// byte has arrived, so a failed download leaves no partial file behind. The files are
// their user's alone, in a directory that is the user's alone when the download makes it.
#include "platform/win/FileTime.h"
#include "qvlink/core/transport/DownloadChunk.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

struct DownloadFileTimes {
    win::FILETIME creation;
    win::FILETIME lastAccess;
    win::FILETIME lastWrite;
};

// Where a finished download goes.
struct DownloadTarget {
    // The paths in order of preference, all in the download's directory.
    std::vector<std::string> paths;
    // A cached copy of a server file replaces the one path whole. A file handed to one
    // caller alone takes the first path no file takes when the download is complete, and
    // never replaces another, which may be another caller's.
    bool replace = true;
};

// `firstReply` is the (already accepted) reply to the download request. `dir` is created
// when it is missing, and the temporaries that ended programs left in it are removed. The
// server's times are applied after the last chunk when the creation time is not zero. The
// path the file is at with exactly the announced number of bytes, or nothing.
[[nodiscard]] std::optional<std::string>
downloadToFile(std::string_view firstReply, const NextDownloadReply& next, const std::string& dir,
               const DownloadTarget& target, const DownloadFileTimes& times);

// The same for the one path it replaces; true when the file is in place.
[[nodiscard]] bool downloadToFile(std::string_view firstReply, const NextDownloadReply& next,
                                  const std::string& dir, const std::string& path,
                                  const DownloadFileTimes& times);

} // namespace qvlink
