/*
 * Fetches, creates, names and adds report profile definitions over a server's logon. Fetching or
 * creating gives a handle, which is then named and passed to the add. The result of the call
 * travels beside the handle, so a caller can tell a lost logon from a refusal.
 */
#include "desk/server/ProfileDefinitionCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

// Stops the build if the number repeated in the header drifts from the library's.
static_assert(kProfilePictureChangedStatus == qvlink::kProfilePictureChanged);

namespace {

qvlink::IClient* logonOf(const clsServer* server)
{
    return server ? server->ServerConnection() : nullptr;
}

} // namespace

ServerValue<ReportProfileHandle> fetchReportDefinition(const clsServer* server, const QString& name)
{
    qvlink::IClient* const client = logonOf(server);
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant object;
    ServerResult got =
        serverCall(client, &qvlink::IClient::GetReportDefinition, toBstr(name).get(), &object);
    // Has to come before the return, which moves the result away.
    auto definition = answeredObject<qvlink::IReportProfile>(got, object);
    return {std::move(got), handleOf(definition)};
}

ServerValue<ReportProfileHandle> createReportDefinition(const clsServer* server)
{
    qvlink::IClient* const client = logonOf(server);
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant object;
    ServerResult made = serverCall(client, &qvlink::IClient::CreateReportDefinition, &object);
    auto definition = answeredObject<qvlink::IReportProfile>(made, object);
    return {std::move(made), handleOf(definition)};
}

ServerResult nameDefinition(const ReportProfileHandle& definition, const QString& name)
{
    return serverInvoke(objectIn(definition), &qvlink::IReportProfile::put_PcRptName,
                        toBstr(name).get());
}

// The handle must hold an object, as it is dereferenced unchecked. The definition is paired with
// the logon for the store, so the server passed should be the one it was made on.
ServerResult addDefinition(const clsServer* server, const ReportProfileHandle& definition)
{
    return storeAction(onLogon(logonOf(server), *objectIn(definition)),
                       &qvlink::IReportProfile::Add);
}

} // namespace desk
