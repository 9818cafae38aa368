#include "platform/ipc/PrivateDirectory.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ipc {

bool makePrivateDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        win::SetLastError(win::win32ErrorFromErrno(errno));
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        win::SetLastError(win::ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

} // namespace ipc
