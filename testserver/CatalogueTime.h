#pragma once
// Times the catalogue gives as text, as the file times the server reports.
#include "platform/win/FileTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace testserver {

// "YYYYMMDDhhmmss" (or "YYYYMMDD" for midnight), UTC; nothing when it is not that.
std::optional<win::FILETIME> catalogueTime(std::string_view text);

// The catalogue's "YYYYMMDD" and "hhmmss" as version records carry them, "YYYY/MM/DD" and
// "hh:mm:ss.000" (a version list shows the time without its last four characters); any
// other text as it stands.
std::string recordDate(std::string_view yyyymmdd);
std::string recordTime(std::string_view hhmmss);

} // namespace testserver
