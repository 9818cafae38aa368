#pragma once
// Files we create under a temporary, owner-only name end up with the mode any new file of
// the user's would have had.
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

} // namespace win
