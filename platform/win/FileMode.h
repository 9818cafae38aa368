#pragma once
// Files we create under a temporary, owner-only name end up with the mode any new file of
// the user's would have had.
#include <sys/types.h>

namespace win {

// 0666 less the process umask.
[[nodiscard]] mode_t userFileMode();

} // namespace win
