#pragma once
// A connection to the server that has gone: a report version's, or the logon's. Every later
// request on it fails, and nothing connects it again. A command that failed says so (the
// failure presenter reports it), so that the user knows to open the report again (or to log on
// again) rather than to try once more.
#include "desk/server/Handles.h"

namespace desk {

// True only when the version answers that its connection has gone.
[[nodiscard]] bool connectionLost(qvlink::IReportVersion* version);
// True only when the logon answers that its connection has gone.
[[nodiscard]] bool connectionLost(qvlink::IClient* logon);

} // namespace desk
