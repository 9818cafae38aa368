#include "platform/win/OrdinaryFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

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

// Opens what `place` (a descriptor of the name as a place only) holds, whatever has been
// renamed over the name since; where there is no process file system to reopen it through,
// the name is opened without waiting for a peer (with `nameFlags` too), and the caller looks
// at what it got.
UniqueFd reopen(int place, const std::string& path, int flags, int nameFlags = 0)
{
    UniqueFd fd(::open(("/proc/self/fd/" + std::to_string(place)).c_str(), flags | O_CLOEXEC));
    if (fd || errno != ENOENT) return fd;
    fd.reset(::open(path.c_str(), flags | nameFlags | O_NONBLOCK | O_CLOEXEC));
    // Only a file server's lease refuses an open that does not wait as "try again" (a pipe
    // never does): the name holds an ordinary file, which the open that waits gets once the
    // server gives it back.
    if (fd || errno != EWOULDBLOCK) return fd;
    return UniqueFd(::open(path.c_str(), flags | nameFlags | O_CLOEXEC));
}

bool waitingReadsAndWrites(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 &&
           ((flags & O_NONBLOCK) == 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0);
}

} // namespace

UniqueFd openOrdinaryFile(const std::string& path, struct stat* info, bool followLink)
{
    // The name is first taken as a place only, which neither waits for a pipe's writer nor
    // opens a device, and what it holds is looked at; only an ordinary file is then opened
    // for reading, through that place, so that a pipe renamed over the name meanwhile is not
    // the file opened.
    struct stat st {};
    const int link = followLink ? 0 : O_NOFOLLOW;
    const UniqueFd place(::open(path.c_str(), O_PATH | link | O_CLOEXEC));
    if (!place || !ordinary(place.get(), st)) return {};
    // The place is no link, and the reopening goes through the process file system's own.
    UniqueFd fd = reopen(place.get(), path, O_RDONLY, link);
    if (!fd || !ordinary(fd.get(), st) || !waitingReadsAndWrites(fd.get())) return {};
    if (info) *info = st;
    return fd;
}

UniqueFd openWaitingForNoPeer(const std::string& path, int flags)
{
    struct stat st {};
    const UniqueFd place(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!place || ::fstat(place.get(), &st) != 0) return {};
    UniqueFd fd = reopen(place.get(), path, flags | (S_ISREG(st.st_mode) ? 0 : O_NONBLOCK));
    if (!fd || !waitingReadsAndWrites(fd.get())) return {};
    return fd;
}

bool readWholeFile(const std::string& path, std::string& out)
{
    // The name may come from a setting or the user: a pipe or a device under it would hold
    // the read until some writer came, or never end.
    const UniqueFd fd = openOrdinaryFile(path);
    if (!fd) {
        SetLastError(win32ErrorFromErrno(errno));
        return false;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastError(win32ErrorFromErrno(errno));
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace win
