/*
 * Makes the supervision dialog's requests through the server's QvLink client. The two list readers
 * hand readNames a first step and a next step, and it gathers the names they bring. The group
 * lookups share one template that turns an exact lookup's result into a Listing, and a move goes
 * through storeAction because it changes the server. Each call fetches the connection anew and,
 * without one, answers with its own kind of failure before any request.
 */
#include "desk/server/AccessSupervisionCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/clsServer.h"
#include "desk/server/AccessSecurityObjects.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// A group's exact lookup, whose "not there" is the server's word.
template <class Lookup>
Listing supervisionGroupListing(const clsServer& server, Lookup lookup, const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return Listing::Unknown;
    com::Variant group;
    // The group object is dropped here, since the outcome alone tells Listed, Missing or Unknown.
    return securityObjectListing(serverCall(client, lookup, toBstr(name).get(), &group));
}

} // namespace

std::optional<QStringList> supervisedNames(const clsServer& server, const QString& supervisor)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    // The first step names the supervisor and the next step takes none, so the walk must start
    // with the first and stay on the same client.
    const com::Bstr who = toBstr(supervisor);
    // The walks of the supervised names answer a string, not a VARIANT.
    const auto asText = [](com::VARIANT* name, const com::Bstr& text) {
        (void)com::Variant(text).detach(name);
    };
    // A walk that failed as a call is no list: nothing, not an empty one.
    std::int32_t first = -1;
    std::optional<QStringList> names = readNames(
        [&](com::VARIANT* n) {
            com::Bstr name;
            ServerResult step =
                serverCall(client, &qvlink::IClient::GetFirstSupervisedUser, who.get(), name.out());
            asText(n, name);
            return step;
        },
        [&](com::VARIANT* n) {
            com::Bstr name;
            ServerResult step =
                serverCall(client, &qvlink::IClient::GetNextSupervisedUser, name.out());
            asText(n, name);
            return step;
        },
        &first);
    // A first status of 5, say, gives nothing, while -1 is a walk that ended at once and 0 one
    // that began with a name.
    if (first != 0 && first != -1) return std::nullopt;
    return names;
}

std::optional<QStringList> supervisionPageGroups(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    // Each step hands out a further value besides the name.
    com::Variant other;
    return readNames(
        [&](com::VARIANT* g) {
            return serverCall(client, &qvlink::IClient::GetFirstSecurityGroupName, g, &other);
        },
        [&](com::VARIANT* g) {
            return serverCall(client, &qvlink::IClient::GetNextSecurityGroupName, g, &other);
        });
}

Listing userAccessGroupLookup(const clsServer& server, const QString& name)
{
    return supervisionGroupListing(server, &qvlink::IClient::GetSupervisorGroup, name);
}

Listing pageAccessGroupLookup(const clsServer& server, const QString& name)
{
    return supervisionGroupListing(server, &qvlink::IClient::GetSecurityGroup, name);
}

ServerResult moveSupervision(const clsServer& server, const QString& supervisor,
                             const QString& name, bool assign)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return ServerResult(win::E_POINTER);
    // Both members take the supervisor first and the name second, so one call serves either; the
    // temporary strings live until it returns.
    return storeAction(
        client, assign ? &qvlink::IClient::AssignSupervisor : &qvlink::IClient::UnassignSupervisor,
        toBstr(supervisor).get(), toBstr(name).get());
}

} // namespace desk
