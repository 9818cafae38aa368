#pragma once
// What both connections do to bring a server file into the cache directory: read the
// file information reply, tell whether a cached copy is still current, and receive a
// download's chunks into the file, reading a download that ends early to its last chunk
// so that the connection's next reply is its own.
#include "qvlink/core/transport/CQuivClientSocket.h"
#include "qvlink/core/transport/FileDownload.h"
#include "qvlink/core/transport/ReplyPacket.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

// The file information reply (request 111), offsets from the start of the reply data.
struct FileInformation {
    static constexpr std::size_t kSize = 298;
    static constexpr std::size_t kNameWidth = 254;
    // The times and the size: what deciding whether a cached copy is current needs.
    static constexpr std::size_t kMinimumSize = 40;

    DownloadFileTimes times;
    std::uint64_t size = 0;
    std::string_view nameField;   // the raw bytes at offset 40 (up to 254), into the reply
    std::uint32_t pageNumber = 0; // 0 when the reply ends before it
};

// Nothing when the reply is too short for the times and the size; the name field and the
// page number are taken as far as the reply holds them.
[[nodiscard]] std::optional<FileInformation> readFileInformation(std::string_view replyData);

// A cached copy: its size and last write time, when it is there and can be read.
struct CachedFile {
    std::uint64_t size = 0;
    win::FILETIME lastWrite;
};
[[nodiscard]] std::optional<CachedFile> cachedFile(const std::string& path);

// The cached copy has the server's last write time and size.
bool isCurrent(const std::optional<CachedFile>& cached, const FileInformation& info);

// `reply` holds the accepted first reply of a download on `socket`. `receive` is given
// that reply and the way to the next ones; whatever it leaves of the download is then
// read and dropped up to the last chunk.
using ReceiveChunks =
    std::function<void(std::string_view firstReply, const NextDownloadReply& next)>;
void receiveChunks(CQuivClientSocket& socket, IPC_RS_PACKET& reply, const ReceiveChunks& receive);

// `reply` holds the accepted first reply of a download on `socket`. Writes the file
// (FileDownload.h) and leaves the connection after the download's last chunk.
[[nodiscard]] bool receiveDownload(CQuivClientSocket& socket, IPC_RS_PACKET& reply,
                                   const std::string& dir, const std::string& path,
                                   const DownloadFileTimes& times);
// The same into the first free path of `target` (FileDownload.h): the path, or nothing.
[[nodiscard]] std::optional<std::string>
receiveDownload(CQuivClientSocket& socket, IPC_RS_PACKET& reply, const std::string& dir,
                const DownloadTarget& target, const DownloadFileTimes& times);

} // namespace qvlink
