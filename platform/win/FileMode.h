#pragma once
// Files we create under a temporary, owner-only name end up with the mode any new file of
// the user's would have had.
#include "platform/win/Types.h"

#include <sys/types.h>

#include <string>

namespace win {

// The process umask, read without changing it; 077 when it cannot be read.
[[nodiscard]] mode_t processUmask();
// 0666 less the process umask.
[[nodiscard]] mode_t userFileMode();
// Makes the directory (its parent must be there) for its user alone, 0700 whatever the
// umask; one that is there already is taken as it is. True when a directory stands at
// `path`.
[[nodiscard]] bool makeOwnerOnlyDirectory(const std::string& path);

// What a name stands for once the links the user may trust are followed.
struct LinkedFile {
    std::string path;        // the file; a link not followed is the file itself
    bool othersLink = false; // the walk stopped at a link another user made
};
// The file `path` names: a symbolic link is followed to its target (also one that does not
// exist yet), so that a file replaced by renaming another over it leaves the link in place.
// Only links the user made (or the superuser, whose links are the system's) are followed: a
// link another user planted in a shared folder, which the kernel's guard of such folders does
// not cover once a program follows it by hand, is left where it stands.
[[nodiscard]] LinkedFile linkedFile(std::string path);
// The file a name the user typed is written into: its links followed as above. 0, or
// ERROR_STOPPED_ON_SYMLINK for a link another user made (a write through it would land in
// whatever file that user chose), or the error of a name that cannot be looked at.
[[nodiscard]] DWORD userNamedFile(const std::string& path, std::string& file);
// Whether the file `path` names may be replaced by renaming another over it. A rename asks
// only the folder: a file that stands there and that the user may not write (another user's,
// read by all; one nobody may write) would be replaced all the same, and become the user's.
// Such a file is refused, as a write into it would be; a name where nothing stands yet is free.
[[nodiscard]] bool mayReplace(const std::string& path);
// Gives `replacement`, an open file about to be renamed over `target`, what the file there
// has: its permission bits (never set-id bits) and its group where the user may give it. A
// new file gets the mode any new file of the user's would have.
void giveModeOf(const std::string& target, int replacement);

} // namespace win
