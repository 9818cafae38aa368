#pragma once
// What the report window's bridge file takes from the logon: the user's authority level and
// the connection's client id, which the program the file is handed to acts on.
#include "desk/server/ServerResult.h"

#include <cstdint>

namespace desk {

class clsServer;

[[nodiscard]] ServerValue<std::int32_t> logonAuthorityLevel(const clsServer* logon);
[[nodiscard]] ServerValue<std::int32_t> logonClientId(const clsServer* logon);

} // namespace desk
