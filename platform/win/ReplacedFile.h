#pragma once
// The one rule for a file the user named and a run replaces (an export that overwrites, a
// printed document sent to a file):
// - A pipe or a device is written as it is: it holds no contents to keep, and a replacement
//   would put a plain file where it was. One that nobody reads is an error, at once.
// - Anything else is written to a temporary and put in place only when the run commits, so
//   a run that fails leaves the file as it was. A symbolic link of the user's is followed to
//   the file it names (also one not there yet), and the link stays; a link another user made
//   is refused (ERROR_STOPPED_ON_SYMLINK). The temporary a run in a program since killed left
//   beside the file is taken away by the next run on it.
// - The file keeps its permission bits and its group (where the user may give it); a new
//   file gets the mode any new file of the user's would have.
// - A file with other hard links keeps them, and one of another user's that the user may
//   write stays that user's: the finished contents are copied into it, since a rename would
//   leave the other names on the old contents, and put a file of the user's in its place.
// - A directory, a file nobody may write, or one the user may not write (another user's,
//   in a folder the user may write) is refused (ERROR_ACCESS_DENIED), and a second
//   run on the same file while one holds it (ERROR_SHARING_VIOLATION).
// Errors are Win32 error numbers, also left as the thread's last error.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <string>
#include <string_view>

namespace win {

class ReplacedFile {
public:
    // How the run writes: through fd(), or by the name fileName() (a writer that opens the
    // file itself, as a PDF printer does; the name is always a temporary).
    enum class Writer { Descriptor, ByName };

    ReplacedFile() = default;
    // A run not committed is abandoned: the file stays as it was.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    [[nodiscard]] DWORD open(const std::string& path, Writer writer = Writer::Descriptor);
    // Where a Descriptor writer writes; -1 for a ByName writer.
    [[nodiscard]] int fd() const { return writer_ == Writer::Descriptor ? out_.get() : -1; }
    // Where a ByName writer writes.
    [[nodiscard]] const std::string& fileName() const { return temporary_; }
    // Puts what was written in place; 0, or the error (the file then stays as it was, but
    // for a device or a linked file cut short by a failing disk).
    [[nodiscard]] DWORD commit();
    // Drops what the run wrote.
    void abandon();

private:
    [[nodiscard]] DWORD openDevice(const std::string& path);
    [[nodiscard]] DWORD makeTemporary(const std::string& directory, const std::string& name);

    Writer writer_ = Writer::Descriptor;
    std::string target_;
    std::string temporary_; // empty while a Descriptor writer writes the device itself
    UniqueFd out_;          // the temporary (held for a ByName writer too), or the device
    UniqueFd device_;       // a ByName writer's device, written at commit
    UniqueFd held_;         // the file replaced, held against a second run
};

// Writes `bytes` as the whole new contents of the file `path` names, by the rule above; 0 or
// the error (also the thread's last error).
[[nodiscard]] DWORD replaceFileWith(const std::string& path, std::string_view bytes);

// Holds a file for one writer (flock): another holder makes it ERROR_SHARING_VIOLATION. A
// file system without locks goes without. 0 or the error (also the thread's last error).
[[nodiscard]] DWORD holdForOneWriter(int fd);

} // namespace win
