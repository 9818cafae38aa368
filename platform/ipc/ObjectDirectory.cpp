#include "platform/ipc/ObjectDirectory.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ipc {

namespace {

std::string directoryPath()
{
    if (const char* dir = std::getenv("QUIVRA_IPC_DIR"); dir && *dir) return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/quivra-ipc";
    return "/tmp/quivra-ipc-" + std::to_string(::geteuid());
}

} // namespace

std::string objectDirectory()
{
    std::string dir = directoryPath();
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        win::SetLastError(win::win32ErrorFromErrno(errno));
        return {};
    }
    struct stat st {};
    // lstat: a symbolic link planted under the name is refused, not followed.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        win::SetLastError(win::ERROR_ACCESS_DENIED);
        return {};
    }
    return dir;
}

bool isValidObjectName(std::string_view name)
{
    return !name.empty() && name.size() <= 200 && name.front() != '.' &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

} // namespace ipc
