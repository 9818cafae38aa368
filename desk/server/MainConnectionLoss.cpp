#include "desk/server/MainConnectionLoss.h"

#include "desk/common/ConnectionLost.h"
#include "desk/common/clsServer.h"
#include "desk/server/HandleAccess.h"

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
