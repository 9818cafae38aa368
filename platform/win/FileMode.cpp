#include "platform/win/FileMode.h"

#include "platform/win/Errors.h"
#include "platform/win/Paths.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

namespace win {

namespace {

// What the mask is taken to be when the kernel does not report it: files for their user
// alone, so that a missing report never widens who may read them.
constexpr mode_t kMaskUnknown = 077;

} // namespace

mode_t processUmask()
{
    // Setting the mask is the only other way to read it, and another thread creating a
    // file meanwhile would get the mode that was set: the kernel's report of it is read
    // instead.
    const UniqueFd fd = openUserFile("/proc/self/status");
    if (!fd) return kMaskUnknown;
    char buffer[4096];
    std::string text;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    constexpr std::string_view kField = "\nUmask:";
    const std::size_t at = text.find(kField);
    if (at == std::string::npos) return kMaskUnknown;
    const char* begin = text.c_str() + at + kField.size();
    char* end = nullptr;
    const unsigned long mask = std::strtoul(begin, &end, 8);
    if (end == begin || mask > 0777) return kMaskUnknown;
    return static_cast<mode_t>(mask);
}

mode_t userFileMode()
{
    return 0666 & ~processUmask();
}

bool makeOwnerOnlyDirectory(const std::string& path)
{
    UserPath name;
    return name.resolve(path) == 0 && name.makeFolder();
}

bool mayReplace(int folder, const std::string& name)
{
    // A link as the name is judged by the file it names, as the user sees it; only the
    // name is then replaced, never written through.
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, 0) != 0) return errno == ENOENT;
    // Even the superuser, who may write any file, leaves one nobody may write as it is.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
}

void giveModeOf(int folder, const std::string& name, int replacement)
{
    struct stat info {};
    giveModeOf(::fstatat(folder, name.c_str(), &info, 0) == 0 ? &info : nullptr, replacement);
}

void giveModeOf(const struct stat* target, int replacement)
{
    if (!target) {
        [[maybe_unused]] const int changed = ::fchmod(replacement, userFileMode());
        return;
    }
    [[maybe_unused]] const int changed =
        ::fchmod(replacement, target->st_mode & 07777 & ~(S_ISUID | S_ISGID));
    if (target->st_gid != ::getegid())
        if (::fchown(replacement, static_cast<uid_t>(-1), target->st_gid) != 0) errno = 0;
}

} // namespace win
