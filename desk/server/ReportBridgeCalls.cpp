/*
 * Reads the authority level and the client id from the logon's automation client, both by way of
 * logonRead.
 */
#include "desk/server/ReportBridgeCalls.h"

#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

ServerValue<std::int32_t> logonRead(const clsServer* logon,
                                    win::HRESULT (qvlink::IClient::*get)(std::int32_t*))
{
    // No logon and a logon without a connection end alike: E_POINTER with the value 0, so callers
    // must look at the result before the number.
    qvlink::IClient* client = logon ? logon->ServerConnection() : nullptr;
    if (!client) return {ServerResult(win::E_POINTER), 0};
    return serverRead(client, get);
}

} // namespace

ServerValue<std::int32_t> logonAuthorityLevel(const clsServer* logon)
{
    return logonRead(logon, &qvlink::IClient::get_AuthorityLevel);
}

ServerValue<std::int32_t> logonClientId(const clsServer* logon)
{
    return logonRead(logon, &qvlink::IClient::get_ClientID);
}

} // namespace desk
