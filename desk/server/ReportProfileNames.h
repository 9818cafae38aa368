#pragma once
// Every report profile of a server, in the order the server lists them, as the profile
// dialogs offer them.
#include "desk/server/ServerResult.h"

#include <QString>

#include <vector>

namespace desk {

class clsServer;

// Answered with the whole list (empty when the first request already answered the end);
// otherwise the result of the request that failed, a first one or a later one, with no names:
// the names received before it are no list, and a list cut short would read as one the
// server holds (a profile missing from it as one that is not there). Without a logon, the
// failure of a call never made (E_POINTER).
[[nodiscard]] ServerValue<std::vector<QString>> listReportProfiles(const clsServer* server);

} // namespace desk
