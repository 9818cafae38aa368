#include "platform/win/OrdinaryFile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>

namespace win {

namespace {

// Refuses what is not an ordinary file; errno tells why.
bool ordinary(int fd, struct stat& st)
{
    if (::fstat(fd, &st) != 0) return false;
    if (S_ISREG(st.st_mode)) return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
}

} // namespace

UniqueFd openOrdinaryFile(const std::string& path, struct stat* info)
{
    // The name is first taken as a place only, which neither waits for a pipe's writer nor
    // opens a device, and what it holds is looked at; only an ordinary file is then opened
    // for reading, through that place, so that a pipe renamed over the name meanwhile is not
    // the file opened. That open waits as any read of a file does: for a file server on this
    // machine (a share's server, a network file server) to give back the lease it holds on
    // the file, which an open that does not wait is refused as "try again".
    struct stat st {};
    const UniqueFd place(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!place) return {};
    if (!ordinary(place.get(), st)) return {};
    UniqueFd fd(
        ::open(("/proc/self/fd/" + std::to_string(place.get())).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd && errno == ENOENT) {
        // No process file system to reopen through: the name is opened without waiting, and
        // a pipe under it is refused below all the same.
        fd.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!fd) return {};
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return {};
    }
    if (!fd || !ordinary(fd.get(), st)) return {};
    if (info) *info = st;
    return fd;
}

} // namespace win
