/*
 * Converts between FILETIME, nanoseconds since 1970 and timespec, and reads or sets a file's times
 * in that form. The 64-bit tick count is the hub: both directions shift it by the distance between
 * the two epochs, and the timespec forms go through SystemTime.
 */
#include "platform/win/FileTime.h"

#include "platform/win/UserPath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace win {

namespace {
// 100-ns ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDelta = 116444736000000000LL;
} // namespace

std::uint64_t fileTimeTicks(const FILETIME& ft)
{
    // The high word is widened before the shift; shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME fileTimeFromTicks(std::uint64_t ticks)
{
    return {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

FILETIME toFileTime(SystemTime t)
{
    const std::int64_t ns = t.time_since_epoch().count();
    // Floor division so that times before 1970 round towards the past, like the ticks.
    std::int64_t ticks = ns / 100;
    // Division truncates towards zero: -150 ns gives -1 with remainder -50, so one more is taken
    // off and the result is -2.
    if (ns % 100 < 0) --ticks;
    return fileTimeFromTicks(static_cast<std::uint64_t>(ticks + kEpochDelta));
}

SystemTime fromFileTime(const FILETIME& ft)
{
    const std::int64_t ticks = static_cast<std::int64_t>(fileTimeTicks(ft)) - kEpochDelta;
    return SystemTime(std::chrono::nanoseconds(ticks * 100));
}

FILETIME toFileTime(const struct timespec& ts)
{
    return toFileTime(
        SystemTime(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
}

struct timespec toTimespec(const FILETIME& ft)
{
    const std::int64_t ns = fromFileTime(ft).time_since_epoch().count();
    std::int64_t sec = ns / 1000000000LL;
    std::int64_t rem = ns % 1000000000LL;
    // utimensat wants tv_nsec from 0 to 999999999. Half a second before 1970 gives sec 0 and rem
    // -500000000, which becomes sec -1 and rem 500000000.
    if (rem < 0) {
        rem += 1000000000LL;
        --sec;
    }
    struct timespec ts {};
    ts.tv_sec = static_cast<time_t>(sec);
    ts.tv_nsec = static_cast<long>(rem);
    return ts;
}

std::optional<FILETIME> fileWriteTime(const std::string& path)
{
    struct stat st {};
    if (!lookUserPath(path, st)) return std::nullopt;
    return toFileTime(st.st_mtim);
}

bool setFileWriteTime(const std::string& path, const FILETIME& ft)
{
    return setFileTimes(path, ft, ft);
}

bool setFileTimes(const std::string& path, const FILETIME& lastAccess, const FILETIME& lastWrite)
{
    const struct timespec times[2] = {toTimespec(lastAccess), toTimespec(lastWrite)};
    UserPath name;
    // The folder and name are used only after resolve succeeds. With AT_SYMLINK_NOFOLLOW a link
    // gets the times itself, not the file it names.
    return name.resolve(path) == 0 &&
           ::utimensat(name.folder(), name.name().c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace win
