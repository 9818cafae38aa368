#include "desk/server/MainConnectionLoss.h"

#include "desk/server/ConnectionLost.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

void LostConnection::noteIfLost(const clsServer* server)
{
    qvlink::IClient* connection = server ? server->ServerConnection() : nullptr;
    if (connectionLost(connection)) held_ = handleOf(connection);
}

bool LostConnection::isCurrent(const clsServer* server) const
{
    qvlink::IClient* connection = server ? server->ServerConnection() : nullptr;
    return held_ && objectIn(held_) == connection;
}

} // namespace desk
