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

// This program's own folder below the cache directory, for the files that live only as
// long as the program runs (PDF versions and pages, e-mail files): another program on the
// same cache directory, or the user, never has its files there, so deleting them there
// touches nobody else's (platform/win/ProgramCacheFolder.h). Overlay pictures stay in the
// cache directory itself, kept from one run to the next and replaced whole. Nothing when
// there is no cache directory or the folder cannot be made.
[[nodiscard]] std::optional<std::string> GetProgramCache();

} // namespace qvlink
