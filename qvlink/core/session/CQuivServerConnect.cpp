// A registered server opens its logon sessions here, beside the session it creates, so
// that the registration itself knows nothing of the session's workings.
#include "qvlink/core/servers/CQuivServer.h"
#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

std::unique_ptr<CQuivClient> CQuivServer::Connect(const std::string& userId,
                                                  const std::string& password, bool change,
                                                  const std::string& newPassword,
                                                  int clientType) const
{
    return std::make_unique<CQuivClient>(userId, password, *this, change, newPassword, clientType);
}

std::unique_ptr<CQuivClient> CQuivServer::ConnectBypassLogon(const std::string& userId) const
{
    return std::make_unique<CQuivClient>(userId, *this);
}

} // namespace qvlink
