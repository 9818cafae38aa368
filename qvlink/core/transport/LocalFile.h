#pragma once
// A local file sent to the server in chunks (an import, a form overlay): opened for binary
// reading, its size taken once, and read a chunk at a time from a given offset. A file that
// another program is still writing would arrive cut at the size it had when it was opened:
// the read of its last chunk fails when the file has changed since, so that the last chunk,
// which completes the transfer, is never sent for it. What is written after that read is
// told once the transfer is over (`sentAsItIs`): the server then holds the file as it was.
// Only an ordinary file is sent: a pipe, a device or a folder under the name is refused
// when it is opened, without waiting for a writer the pipe may never get.
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace qvlink {

// The status of a request that could not read the local file it was to send.
inline constexpr std::uint16_t kLocalFileUnreadable = 501;
// The status of a request whose local file changed (grew, shrank or was rewritten) while it
// was being sent; the transfer was not completed.
inline constexpr std::uint16_t kLocalFileChanged = 502;
// The status of a transfer the server completed for a file that changed after its last chunk
// was read: the server took the file as it was then, cut short or out of date.
inline constexpr std::uint16_t kLocalFileChangedWhenSent = 503;

// Why a local file is not sent.
enum class LocalFileRefusal {
    None,
    NotThere,
    OthersLink,  // a link another user made, which may lead to a file of the user's alone
    NotOrdinary, // a folder, a pipe or a device
    TooLarge,    // more than the 32 bits a transfer announces its size in
    Unreadable,
};

class LocalFile {
public:
    // Nothing when the name holds no ordinary file, when it is a link another user made,
    // when it cannot be opened, or when its size does not fit the 32 bits a transfer
    // announces it in (a larger file would arrive as a different size); `why` then says
    // which.
    [[nodiscard]] static std::optional<LocalFile> open(const std::string& path,
                                                       LocalFileRefusal* why = nullptr);

    std::uint32_t size() const { return size_; }
    // At most `count` bytes from `offset` into `out`; false when they cannot be read, or
    // when they reach the end and the file has changed since it was opened.
    [[nodiscard]] bool read(std::uint32_t offset, std::uint32_t count, std::string& out);
    // After the last chunk has gone: whether the name still holds the file as it was opened,
    // so that what the server took is the file the user has.
    [[nodiscard]] bool sentAsItIs();
    // Whether a failed read failed because the file changed.
    bool changed() const { return changed_; }
    // The status for a failed read: kLocalFileChanged or kLocalFileUnreadable.
    std::uint16_t failureStatus() const
    {
        return changed_ ? kLocalFileChanged : kLocalFileUnreadable;
    }

private:
    // What a write, a truncation, a replacement or a time put back changes: the change time
    // cannot be set back, and a file renamed over the name has another inode.
    struct Identity {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t modified;
        long modifiedNs;
        time_t changed;
        long changedNs;
        bool operator==(const Identity&) const = default;
    };
    static Identity identityOf(const struct stat& st);

    LocalFile(win::UniqueFd file, win::UserPath path, std::uint32_t size, Identity identity)
        : file_(std::move(file)), path_(std::move(path)), size_(size), identity_(identity)
    {
    }
    // The name still holds the file it held when it was opened, unwritten since, at the
    // size that was taken then.
    bool unchanged() const;

    win::UniqueFd file_;
    win::UserPath path_; // the name as walked, its folder held
    std::uint32_t size_ = 0;
    Identity identity_{};
    bool changed_ = false;
};

} // namespace qvlink
