#pragma once
// Files that matter are written beside their target under a temporary name, flushed
// to disk and renamed into place: a reader sees the old file or the new one, never half.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <string>
#include <string_view>

namespace win {

class AtomicFileWriter {
public:
    // Creates a temporary file in the target's directory. ok() tells whether it could.
    explicit AtomicFileWriter(std::string target);
    ~AtomicFileWriter(); // removes the temporary unless commit() succeeded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool ok() const { return static_cast<bool>(fd_); }
    [[nodiscard]] bool write(std::string_view bytes);
    // fsync + rename over the target. False (and the target untouched) on any failure.
    [[nodiscard]] bool commit();
    // Drops the temporary now; the target stays as it was.
    void discard();
    const std::string& target() const { return target_; }
    const std::string& tempPath() const { return temp_; }
    // The Win32 error number of the first failure, ERROR_SUCCESS while all is well.
    DWORD error() const { return error_; }

private:
    std::string target_;
    std::string temp_;
    UniqueFd fd_;
    DWORD error_ = 0;
};

// Removes the temporaries writers of `target` left behind (a writer killed between making
// its temporary and renaming it). Only for a caller that holds the lock every writer of the
// target holds while it writes: no temporary is then a live writer's.
void removeLeftTemporaries(const std::string& target);

// Replaces `path` with `bytes` atomically. Sets the last error on failure.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view bytes);
// Reads a whole file; false (last error set) when it cannot be read.
[[nodiscard]] bool readWholeFile(const std::string& path, std::string& out);

} // namespace win
