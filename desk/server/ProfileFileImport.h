#pragma once
// A local file handed to the server for import into a report profile, through the store
// gateway: an import compares no record loaded before, and the note of one that may have been
// made follows its result.
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer;

// The statuses of an import the server did not take, besides a refusal.
namespace importstatus {
// The file changed while it was sent: nothing was imported.
inline constexpr std::int32_t kChanged = -2;
// It was imported, but changed after its last part went.
inline constexpr std::int32_t kChangedWhenSent = -3;
// The library would not open it: a link another user made, not an ordinary file, larger
// than one import carries, or not readable.
inline constexpr std::int32_t kOthersLink = -4;
inline constexpr std::int32_t kNotOrdinary = -5;
inline constexpr std::int32_t kTooLarge = -6;
inline constexpr std::int32_t kUnreadable = -7;
} // namespace importstatus

// Imports the file with the carriage control, source data code and record length given,
// into the report profile named (none for ""). Without a logon, the failure of a call never
// made (E_POINTER).
[[nodiscard]] ServerResult importFile(const clsServer* server, const QString& path,
                                      const QString& carriage, const QString& source,
                                      std::int32_t length, const QString& report);

} // namespace desk
