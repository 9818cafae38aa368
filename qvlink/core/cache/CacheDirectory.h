#pragma once
// The local cache directory for overlay pictures, PDF files and e-mail attachments:
// the machine setting "CacheRes", read each time it is needed so that a change to the
// setting takes effect without restarting the program.
#include <optional>
#include <string>

namespace qvlink {

// The directory, trailing white space removed; nothing when the machine key cannot be
// opened for reading or the value is missing or empty.
[[nodiscard]] std::optional<std::string> GetCacheRes();

} // namespace qvlink
