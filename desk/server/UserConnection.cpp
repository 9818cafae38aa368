#include "desk/server/UserConnection.h"

#include "desk/common/clsServer.h"

namespace desk {

qvlink::IClient* connectionOf(const std::shared_ptr<clsServer>& server)
{
    return server ? server->ServerConnection() : nullptr;
}

} // namespace desk
