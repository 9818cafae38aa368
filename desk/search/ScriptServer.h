#pragma once
// The server as a custom index script meets it, "mServer". The script is the server's
// code, so it gets no more than its search needs: the server's Name, the userID and a
// ServerConnection on which only the custom-match queries answer. Every other member of
// the server or of its connection is unknown to the script.
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <memory>

namespace desk {

class clsServer;

[[nodiscard]] com::ComPtr<com::IDispatch> makeScriptServer(std::shared_ptr<clsServer> server);

} // namespace desk
