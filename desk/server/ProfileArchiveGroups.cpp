/*
 * Walks the server's archive groups over the logon and hands them back as trimmed names, with no
 * value when there is no logon or the walk breaks off.
 */
#include "desk/server/ProfileArchiveGroups.h"

#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<QStringList> listArchiveGroups(const clsServer& server)
{
    qvlink::IClient* const client = server.ServerConnection();
    if (!client) return std::nullopt;
    std::optional<QStringList> groups = readNames(
        [&](com::VARIANT* name) {
            return serverCall(*client, &qvlink::IClient::GetFirstArchiveGroup, name);
        },
        [&](com::VARIANT* name) {
            return serverCall(*client, &qvlink::IClient::GetNextArchiveGroup, name);
        });
    // Trims in place, so order and count stay as the server gave them.
    if (groups)
        for (QString& group : *groups)
            group = group.trimmed();
    return groups;
}

} // namespace desk
