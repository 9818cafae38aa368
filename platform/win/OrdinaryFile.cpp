#include "platform/win/OrdinaryFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/UserPath.h"

#include <cerrno>
#include <string>

#include <unistd.h>

namespace win {

UniqueFd openOrdinaryFile(const std::string& path, struct stat* info, bool followLink)
{
    return openUserFile(path, info, followLink);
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
