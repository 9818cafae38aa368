#pragma once
// A server's report profile definitions as whole objects: fetched by name, made new, named
// and added as a new profile. What a definition holds is read and written through its
// handle (ProfileMembers.h, ProfileDefinitionValues.h).
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer;

// Add's status when the form overlay's picture changed while it was being sent: nothing
// was stored, and the copy may be made again.
inline constexpr std::int32_t kProfilePictureChangedStatus = -4;

// The server's definition of the profile; a null handle when the logon is gone (E_POINTER)
// or the server handed out no definition.
[[nodiscard]] ServerValue<ReportProfileHandle> fetchReportDefinition(const clsServer* server,
                                                                     const QString& name);
// A new, empty definition made over the logon.
[[nodiscard]] ServerValue<ReportProfileHandle> createReportDefinition(const clsServer* server);
// Gives the definition the name it is stored under.
[[nodiscard]] ServerResult nameDefinition(const ReportProfileHandle& definition,
                                          const QString& name);
// Adds the definition to its server as a new profile, through the store gateway (the note of
// a store that may have been made follows the result): the server refuses a name it holds.
[[nodiscard]] ServerResult addDefinition(const clsServer* server,
                                         const ReportProfileHandle& definition);

} // namespace desk
