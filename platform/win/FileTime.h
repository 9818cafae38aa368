#pragma once
// FILETIME: 100-nanosecond intervals since 1601-01-01 UTC, split in two 32-bit words.
#include "platform/win/Types.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace win {

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
    friend bool operator==(const FILETIME&, const FILETIME&) = default;
};

using SystemTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

std::uint64_t fileTimeTicks(const FILETIME& ft);
FILETIME fileTimeFromTicks(std::uint64_t ticks);

// Nanosecond precision is cut to the 100 ns that FILETIME holds.
FILETIME toFileTime(SystemTime t);
SystemTime fromFileTime(const FILETIME& ft);

FILETIME toFileTime(const struct timespec& ts);
struct timespec toTimespec(const FILETIME& ft);

// The last write time of a file, or nothing when it cannot be read.
[[nodiscard]] std::optional<FILETIME> fileWriteTime(const std::string& path);
// Sets the last write (and access) time; Linux has no creation time to set.
bool setFileWriteTime(const std::string& path, const FILETIME& ft);
// Sets the last access and last write times.
bool setFileTimes(const std::string& path, const FILETIME& lastAccess, const FILETIME& lastWrite);

} // namespace win
