#include "platform/ipc/PrivateDirectory.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/UserPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ipc {

bool makePrivateDirectory(const std::string& path)
{
    // Walked as every name is: a folder on the way that another user's link stands for is
    // not where the folder is made or judged.
    win::UserPath name;
    if (const win::DWORD error = name.resolve(path, win::UserPath::LastLink::Refuse)) {
        // A folder missing on the way is told as the making of the folder always told it.
        win::SetLastError(error == win::ERROR_STOPPED_ON_SYMLINK ? error
                                                                 : win::win32ErrorFromErrno(errno));
        return false;
    }
    if (::mkdirat(name.folder(), name.name().c_str(), 0700) != 0 && errno != EEXIST) {
        win::SetLastError(win::win32ErrorFromErrno(errno));
        return false;
    }
    struct stat st {};
    if (!name.look(st) || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        win::SetLastError(win::ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

} // namespace ipc
