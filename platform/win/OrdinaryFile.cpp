#include "platform/win/OrdinaryFile.h"

#include <cerrno>

#include <fcntl.h>

namespace win {

UniqueFd openOrdinaryFile(const std::string& path, struct stat* info)
{
    // Opened without waiting, so that a pipe is refused below rather than held open until a
    // writer comes; reads of an ordinary file do not heed the flag, which is taken off all
    // the same.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return fd;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return {};
    if (info) *info = st;
    return fd;
}

} // namespace win
