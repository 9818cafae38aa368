#pragma once
// Days as a user profile carries them: whole days since 30 December 1899 (the automation
// date scale the desk's date pickers give).
#include <cstdint>
#include <optional>
#include <string_view>

namespace testserver {

// The day of a "YYYYMMDD" text; nothing when it is no such date of the calendar.
[[nodiscard]] std::optional<std::int32_t> dayNumber(std::string_view yyyymmdd);

// Today, by the server's local calendar.
[[nodiscard]] std::int32_t today();

} // namespace testserver
