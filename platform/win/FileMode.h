#pragma once
// Files we create under a temporary, owner-only name end up with the mode any new file of
// the user's would have had.
#include "platform/win/Types.h"

#include <sys/stat.h>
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

// Whether the file `name` in the folder held as `folder` may be replaced by renaming another
// over it. A rename asks only the folder: a file that stands there and that the user may not
// write (another user's, read by all; one nobody may write) would be replaced all the same,
// and become the user's. Such a file is refused, as a write into it would be; a name where
// nothing stands yet is free.
[[nodiscard]] bool mayReplace(int folder, const std::string& name);
// Gives `replacement`, an open file about to be renamed over `name` in `folder`, what the file
// there has: its permission bits (never set-id bits) and its group where the user may give
// it. A new file gets the mode any new file of the user's would have.
void giveModeOf(int folder, const std::string& name, int replacement);
// The same from what the file replaced is (`target`, as fstat gave it; none for a new file).
void giveModeOf(const struct stat* target, int replacement);

} // namespace win
