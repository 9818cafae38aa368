/*
 * Builds a server registration by moving the texts into place and bundling host and both ports
 * into one address; the trailing int is ignored.
 */
#include "qvlink/core/servers/CQuivServer.h"

namespace qvlink {

CQuivServer::CQuivServer(std::string name, std::string dbConnectString, std::string host,
                         std::uint16_t reportServerPort, std::uint16_t logonServerPort, int)
    : name_(std::move(name)), dbConnect_(std::move(dbConnectString)),
      address_(std::move(host), reportServerPort, logonServerPort)
{
}

} // namespace qvlink
