#pragma once
// The one rule for a file the user named and a run replaces (an export that overwrites, a
// printed document sent to a file, the copy of a PDF version):
// - The name is walked by UserPath's rule: a link on the way, at any part, is followed only
//   when it is the user's own or the system's; another user's is refused
//   (ERROR_STOPPED_ON_SYMLINK). The folder the walk ends in is held: the file is made,
//   replaced and its temporary removed there, never by the name again.
// - Only an ordinary file is written: a pipe or a device is refused at once
//   (ERROR_BAD_FILE_TYPE), and so a reader that never reads holds nothing up; a folder, a
//   file nobody may write, one the user may not write, and one another user owns are refused
//   (ERROR_ACCESS_DENIED): a file of another user's is never replaced or rewritten by ours.
// - The new contents are written to a temporary beside the file and put in place only when
//   the run commits, so a run that fails leaves the file as it was. The temporary a run in a
//   program since killed left is taken away by the next run on the file.
// - The file keeps its permission bits and its group (where the user may give it); a new
//   file gets the mode any new file of the user's would have.
// - A file with other hard links keeps them: the new contents are copied into it, after its
//   new length is reserved, so that a disk too full for them fails before the old contents
//   are touched. Should the copy fail all the same, the new contents are kept beside the file
//   and keptAt() (and the box, through keptCopyNote) says where.
// - The file put in place is the one the run held since it began: one put under the name
//   meanwhile (a link swapped in) is not written through, and the run fails
//   (ERROR_FILE_INVALID) with its contents kept as above.
// - A second run on the same file while one holds it is refused (ERROR_SHARING_VIOLATION).
// Errors are Win32 error numbers, also left as the thread's last error.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

class ReplacedFile {
public:
    ReplacedFile() = default;
    // A run not committed is abandoned: the file stays as it was.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    [[nodiscard]] DWORD open(const std::string& path);
    // Where the run writes (through writeWhole).
    [[nodiscard]] int fd() const { return out_.get(); }
    // Puts what was written in place; 0, or the error (the file then stays as it was).
    [[nodiscard]] DWORD commit();
    // Drops what the run wrote.
    void abandon();
    // Where the last commit that failed kept the new contents; empty when it kept none.
    [[nodiscard]] const std::string& keptAt() const { return keptAt_; }

private:
    [[nodiscard]] DWORD writeInPlace(off_t length);
    [[nodiscard]] DWORD putInPlace();
    void keepNewContents();

    UserPath target_;
    bool open_ = false;
    bool existed_ = false;
    struct stat heldInfo_ {};
    std::string temporary_; // its name in the target's folder
    UniqueFd out_;          // the temporary
    UniqueFd held_;         // the file replaced, held against a second run
    std::string keptAt_;
};

// Writes `bytes` as the whole new contents of the file `path` names, by the rule above; 0 or
// the error (also the thread's last error).
[[nodiscard]] DWORD replaceFileWith(const std::string& path, std::string_view bytes);

// Opens the file `target` names for writing with `flags` (O_RDWR, O_WRONLY | O_APPEND) when
// it is one the user may write into: an ordinary file of the user's own that somebody may
// write. The checks read the file opened, never the name again, so a file another user puts
// under the name meanwhile is judged as itself. 0 with `fd` and `info` the file's;
// ERROR_FILE_NOT_FOUND when nothing stands there; ERROR_ACCESS_DENIED for a folder or a file
// that is not the user's to write; ERROR_BAD_FILE_TYPE for a pipe, a device or a link.
// Errors are not left as the last error.
[[nodiscard]] DWORD openOwnWritableFile(const UserPath& target, int flags, UniqueFd& fd,
                                        struct stat& info);

// Holds a file for one writer (flock): another holder makes it ERROR_SHARING_VIOLATION. A
// file system without locks goes without. 0 or the error (also the thread's last error).
[[nodiscard]] DWORD holdForOneWriter(int fd);

// The one place a file the user named is written: all of `bytes` to `fd` (at `offset`, or
// where the file stands for a negative one); 0 or the errno.
[[nodiscard]] int writeWhole(int fd, std::string_view bytes, off_t offset = -1);
// Reserves the file's room up to `length` without changing what it holds; 0 or the errno.
[[nodiscard]] int reserveLength(int fd, off_t length);

// For tests of a disk that fills up while a run writes: while one lives, writeWhole and
// reserveLength take at most `bytes` more, and then fail as a full disk does (ENOSPC).
class DiskRoomForTests {
public:
    explicit DiskRoomForTests(std::int64_t bytes);
    ~DiskRoomForTests();
    DiskRoomForTests(const DiskRoomForTests&) = delete;
    DiskRoomForTests& operator=(const DiskRoomForTests&) = delete;
};

} // namespace win
