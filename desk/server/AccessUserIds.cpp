/*
 * Reads the server's user ids by giving readNames a first and a next step; the name that comes
 * with each id is received but not used.
 */
#include "desk/server/AccessUserIds.h"

#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<QStringList> accessUserIds(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    // Nothing rather than an empty list, which would read as a server without users.
    if (!client) return std::nullopt;
    // Each step hands out the user's name besides the id.
    com::Variant name;
    return readNames(
        [&](com::VARIANT* id) {
            return serverCall(client, &qvlink::IClient::GetFirstUserID, id, &name);
        },
        [&](com::VARIANT* id) {
            return serverCall(client, &qvlink::IClient::GetNextUserID, id, &name);
        });
}

} // namespace desk
