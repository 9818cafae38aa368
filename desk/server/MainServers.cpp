/*
 * Reads and removes server registrations through a client made for that one call, and reads a
 * logon's setting and custom index through the logon's own connection. The first two report a
 * client that could not be made in notMade and send nothing.
 */
#include "desk/server/MainServers.h"

#include "desk/server/AutomationText.h"
#include "desk/server/CreateObject.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

std::optional<ClientNotMade> made(com::ComPtr<qvlink::IClient>& client)
{
    // CreateClient returns a value only on error, so an empty optional means the client is ready.
    if (const auto error = CreateClient(client))
        return ClientNotMade{error->Number, error->Description};
    return std::nullopt;
}

} // namespace

RegisteredServers registeredServers()
{
    RegisteredServers listed;
    com::ComPtr<qvlink::IClient> client;
    if ((listed.notMade = made(client))) return listed;
    com::Variant name;
    // A call that fails ends the list.
    const ServerResult first = serverCall(client, &qvlink::IClient::GetFirstServer, &name);
    std::int32_t rc = first.istat();
    if (win::FAILED(first.hr())) {
        // Only a failed call clears this flag. A negative status from a successful call is the
        // ordinary end, so no registrations at all gives empty names with the flag still true.
        listed.read = false;
        listed.firstFailure = first.description();
    }
    while (rc >= 0) {
        listed.names.push_back(textOf(name));
        name.clear();
        const ServerResult next = serverCall(client, &qvlink::IClient::GetNextServer, &name);
        rc = next.istat();
        // Names read before the failure are kept; the flag alone tells that the list may be
        // incomplete.
        if (win::FAILED(next.hr())) listed.read = false;
    }
    return listed;
}

ServerRemoval removeServerRegistration(const QString& name)
{
    ServerRemoval removal;
    com::ComPtr<qvlink::IClient> client;
    if ((removal.notMade = made(client))) return removal;
    const ServerResult removed =
        storeAction(client, &qvlink::IClient::RemoveServer, toBstr(name).get());
    // A failed call gives -1 whatever its status field holds.
    removal.status = win::FAILED(removed.hr()) ? -1 : removed.istat();
    return removal;
}

ServerValue<std::int32_t> showLogonOf(const clsServer& server)
{
    return serverRead(server.ServerConnection(), &qvlink::IClient::get_ShowLogon);
}

ServerValue<UserCustomIndex> userCustomIndex(const clsServer& server, const QString& user)
{
    com::Variant id, description, table, fields, orderBy;
    ServerResult custom =
        serverCall(server.ServerConnection(), &qvlink::IClient::GetCIDInfoUser, toBstr(user).get(),
                   &id, &description, &table, &fields, &orderBy);
    UserCustomIndex read;
    // Without an answer both strings stay empty, and the caller must go by the result. The table,
    // fields and order are received only because the call returns them.
    if (custom.answered()) read = {textOf(id), textOf(description)};
    return {std::move(custom), std::move(read)};
}

} // namespace desk
