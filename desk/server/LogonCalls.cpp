/*
 * Tries a logon on a newly made Client and hands that Client to the logon object only if the
 * server accepted it.
 */
#include "desk/server/LogonCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

LogonAttempt logOnThroughNewClient(clsServer& logon, const LogonRequest& request)
{
    // The old logon ends before anything can fail, so a failed attempt does not bring it back.
    logon.Logoff();
    com::ComPtr<qvlink::IClient> client;
    if (const auto error = CreateClient(client))
        return {std::nullopt, ClientNotMade{error->Number, error->Description}};
    // Both variants are passed in either mode; without a password change the second holds an empty
    // string, whatever the request carries.
    const com::Variant change(request.changePassword);
    const com::Variant newPassword(
        toBstr(request.changePassword ? request.newPassword : QString()));
    ServerResult result = serverCall(client, &qvlink::IClient::LogonLanClient,
                                     toBstr(request.serverName).get(), toBstr(request.userId).get(),
                                     toBstr(request.password).get(), change, newPassword);
    const bool loggedOn = !win::FAILED(result.hr()) && result.istat() == 0;
    if (loggedOn) logon.setServerConnection(std::move(client));
    return {std::move(result), {}};
}

} // namespace desk
