#include "platform/win/UniqueFd.h"

#include <unistd.h>

namespace win {

void UniqueFd::reset(int fd)
{
    const int old = std::exchange(fd_, fd);
    // A failed close still releases the descriptor on Linux; retrying could close another.
    if (old >= 0) ::close(old);
}

bool UniqueFd::close()
{
    const int old = std::exchange(fd_, -1);
    return old < 0 || ::close(old) == 0;
}

} // namespace win
