#pragma once
// Times the catalogue gives as text, as the file times the server reports.
#include "platform/win/FileTime.h"

#include <optional>
#include <string_view>

namespace testserver {

// "YYYYMMDDhhmmss" (or "YYYYMMDD" for midnight), UTC; nothing when it is not that.
std::optional<win::FILETIME> catalogueTime(std::string_view text);

} // namespace testserver
