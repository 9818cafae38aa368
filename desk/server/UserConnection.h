#pragma once
// The logged-on connection a user or access dialog reports its failures through: a window
// holds it only to hand it to a failure box or back to the gateway, never to call it.
#include "desk/server/Handles.h"

#include <memory>

namespace desk {

class clsServer;

// The server's logged-on connection; null without a server or a logon.
[[nodiscard]] qvlink::IClient* connectionOf(const std::shared_ptr<clsServer>& server);

} // namespace desk
