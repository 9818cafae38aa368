/*
 * Keeps a handle to a connection found lost and later compares it by object identity with the
 * server's current one.
 */
#include "desk/server/MainConnectionLoss.h"

#include "desk/server/ConnectionLost.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

void LostConnection::noteIfLost(const clsServer* server)
{
    qvlink::IClient* connection = server ? server->ServerConnection() : nullptr;
    // A connection that is not lost leaves an earlier kept one in place.
    if (connectionLost(connection)) lost_ = handleOf(connection);
}

bool LostConnection::isCurrent(const clsServer* server) const
{
    qvlink::IClient* connection = server ? server->ServerConnection() : nullptr;
    // With nothing kept the answer is false, even when the server has no connection and both
    // pointers would be null.
    return lost_ && objectIn(lost_) == connection;
}

} // namespace desk
