/*
 * Holds the name, database connect string and address of one server and creates clients for it,
 * with a password or by user id alone. The caller owns each client it gets.
 */
#include "core/CQuivServer.h"

#include "core/CQuivClient.h"

namespace qvlink {

CQuivServer::CQuivServer(std::string name, std::string dbConnectString, std::string host,
                         std::uint16_t reportServerPort, std::uint16_t logonServerPort, int)
    : name_(std::move(name)), dbConnect_(std::move(dbConnectString)),
      address_(std::move(host), reportServerPort, logonServerPort)
{
}

std::unique_ptr<CQuivClient> CQuivServer::Connect(const std::string& userId,
                                                  const std::string& password, bool change,
                                                  const std::string& newPassword,
                                                  int clientType) const
{
    // make_unique throws rather than return null, so a null test on the result tells nothing about
    // the logon.
    return std::make_unique<CQuivClient>(userId, password, *this, change, newPassword, clientType);
}

std::unique_ptr<CQuivClient> CQuivServer::ConnectBypassLogon(const std::string& userId) const
{
    return std::make_unique<CQuivClient>(userId, *this);
}

} // namespace qvlink
