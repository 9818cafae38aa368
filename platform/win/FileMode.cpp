#include "platform/win/FileMode.h"

#include <sys/stat.h>

namespace win {

mode_t userFileMode()
{
    // umask can only be read by setting it; put it straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace win
