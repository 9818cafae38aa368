/*
 * Hands out the server's logged-on connection, passing a missing server on as null.
 */
#include "desk/server/UserConnection.h"

#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

qvlink::IClient* connectionOf(const std::shared_ptr<clsServer>& server)
{
    return server ? server->ServerConnection() : nullptr;
}

} // namespace desk
