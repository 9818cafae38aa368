#pragma once
// The connections a failure box of the report window's family compares, named by what the
// window holds: the logon and the version it shows.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"

namespace desk {

class clsServer;

// Over the version's connection alone.
[[nodiscard]] CallRoute versionRoute(const ReportVersionHandle& version);
// Over the connection of a version an action opened for itself (see CallRoute::ownVersion).
[[nodiscard]] CallRoute ownVersionRoute(const ReportVersionHandle& version);
// Over the logon's connection and the version's; either may be missing.
[[nodiscard]] CallRoute reportRoute(const clsServer* logon, const ReportVersionHandle& version);

} // namespace desk
