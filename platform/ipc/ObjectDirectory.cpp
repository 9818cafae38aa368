/*
 * Picks the directory for named objects from the environment, has it created and checked on each
 * call, and tests names before they become file names.
 */
#include "platform/ipc/ObjectDirectory.h"

#include "platform/ipc/PrivateDirectory.h"

#include <cstdlib>
#include <unistd.h>

namespace ipc {

namespace {

std::string directoryPath()
{
    if (const char* dir = std::getenv("QUIVRA_IPC_DIR"); dir && *dir) return dir;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/quivra-ipc";
    // The effective user id in the name gives each user a separate directory under the shared
    // /tmp.
    return "/tmp/quivra-ipc-" + std::to_string(::geteuid());
}

} // namespace

std::string objectDirectory()
{
    std::string dir = directoryPath();
    if (!makePrivateDirectory(dir)) return {};
    return dir;
}

bool isValidObjectName(std::string_view name)
{
    return !name.empty() && name.size() <= 200 && name.front() != '.' &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

} // namespace ipc
