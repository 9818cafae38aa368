#pragma once
// The one way a name the user typed, or one a setting or another program gave, is opened,
// made, replaced or removed. The name is walked a part at a time from the folder it starts
// in, each part opened without following a link; a link on the way (first part, a folder in
// the middle, the file itself) is followed by hand only when the user made it, or the
// superuser (whose links are the system's). A link another user planted in a shared folder
// stops the walk (ERROR_STOPPED_ON_SYMLINK): the kernel's guard of such folders covers sticky
// folders only, may be off, and never looks at a folder part.
//
// What the walk ends on is opened only when it is an ordinary file, without waiting: a pipe,
// a device or a folder is refused at once, for reading and for writing. All later work on the
// name goes through the folder held open by the walk, never through the name again.
#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace win {

// Error for a name that holds no ordinary file (a pipe, a device): nothing reads or writes it.
inline constexpr DWORD ERROR_BAD_FILE_TYPE = 222;
// Error for a file that another file took the place of while a run wrote it.
inline constexpr DWORD ERROR_FILE_INVALID = 1006;

// A name resolved to the folder it stands in (held open) and its last part, which is no
// link the walk followed: nothing, an ordinary file, or something refused when opened.
class UserPath {
public:
    UserPath() = default;

    // What a link as the last part is: followed as any other (a file kept elsewhere behind a
    // link of the user's), or the file itself, which an open then refuses (a file that must
    // be the folder's own).
    enum class LastLink { Follow, Refuse };

    // Walks `path`. 0, or ERROR_STOPPED_ON_SYMLINK for another user's link on the way (errno
    // ELOOP), or the error of a part that cannot be walked (a folder part missing is
    // ERROR_PATH_NOT_FOUND); errno is set too.
    [[nodiscard]] DWORD resolve(const std::string& path, LastLink lastLink = LastLink::Follow);

    [[nodiscard]] int folder() const { return folder_.get(); }
    [[nodiscard]] const std::string& name() const { return name_; }
    // The file as a name, for messages and for names made beside it.
    [[nodiscard]] const std::string& shown() const { return shown_; }

    // What stands at the name, not followed; false (errno ENOENT) when nothing does.
    [[nodiscard]] bool look(struct stat& info) const;
    // Opens what stands at the name with `flags` (O_RDONLY, O_WRONLY | O_APPEND, O_RDWR; no
    // O_CREAT) when it is an ordinary file, without waiting for a peer or a lease to be
    // broken more than an ordinary open would; `info` takes what was opened. None, errno set
    // (ENOENT: nothing there; EISDIR: a folder; EINVAL: a pipe or device; ELOOP: a link).
    [[nodiscard]] UniqueFd open(int flags, struct stat* info = nullptr) const;
    // Makes the file new at the name (never over anything there, never through a link).
    [[nodiscard]] UniqueFd create(int flags, mode_t mode) const;
    // Opens the ordinary file at the name as open() does, or makes it new there when nothing
    // stands (never over anything, never through a link); `flags` without O_CREAT.
    [[nodiscard]] UniqueFd openOrCreate(int flags, mode_t mode, struct stat* info = nullptr) const;
    // Makes a folder for the user alone (0700 whatever the umask) at the name; true also when
    // a folder stands there already.
    [[nodiscard]] bool makeFolder() const;
    // Removes the name, only while it still is the file `identity` describes.
    [[nodiscard]] bool removeIf(const struct stat& identity) const;

private:
    UniqueFd folder_;
    std::string name_;
    std::string shown_;
};

// Whether the name still holds the open file `fd` is (same device and inode).
[[nodiscard]] bool sameFile(const struct stat& a, const struct stat& b);

// Opens the ordinary file `path` names for reading, by the walk above; `info` takes what was
// opened. With `followLastLink` false a link as the last part is refused even when the
// user's own (a file that must be a folder's own). None, errno set as UserPath::open sets it.
[[nodiscard]] UniqueFd openUserFile(const std::string& path, struct stat* info = nullptr,
                                    bool followLastLink = true);

// The folder `path` names, walked as above, held as a place for the *at calls; none, errno
// set, when it cannot be walked or is no folder.
[[nodiscard]] UniqueFd openUserFolder(const std::string& path);

// Makes the folders of `path` that are missing, each in the folder walked before it (`mode`
// less the umask), as a folder is walked above; one that stands is taken as it is. 0 or the
// error (ERROR_STOPPED_ON_SYMLINK for another user's link on the way).
[[nodiscard]] DWORD makeUserFolders(const std::string& path, mode_t mode);

// Removes what `path` names (an ordinary file, or a link as itself, never a folder), walked as
// above; the name itself is never followed. True when it went.
[[nodiscard]] bool removeUserFile(const std::string& path);

// What `path` holds, walked as above (the user's own links followed); false, errno set, when
// nothing or another user's link stands on the way.
[[nodiscard]] bool lookUserPath(const std::string& path, struct stat& info);

// While one lives, links owned by `owner` are taken as another user's, as when the process
// runs as someone else: it only narrows which links are followed. Tests plant another
// user's link with it where they cannot become another user.
class LinksTakenAsAnotherUsers {
public:
    explicit LinksTakenAsAnotherUsers(uid_t owner);
    ~LinksTakenAsAnotherUsers();
    LinksTakenAsAnotherUsers(const LinksTakenAsAnotherUsers&) = delete;
    LinksTakenAsAnotherUsers& operator=(const LinksTakenAsAnotherUsers&) = delete;

private:
    uid_t before_;
};

// While one lives, `between` runs in every UserPath::open after the walk and before the name
// is opened, as another user's program could run there. Tests put another file under the
// name with it, where a real race could not be won on purpose; nothing else sets one.
class BeforeOpenForTests {
public:
    explicit BeforeOpenForTests(std::function<void()> between);
    ~BeforeOpenForTests();
    BeforeOpenForTests(const BeforeOpenForTests&) = delete;
    BeforeOpenForTests& operator=(const BeforeOpenForTests&) = delete;

private:
    std::function<void()> between_;
    const std::function<void()>* before_;
};

} // namespace win
