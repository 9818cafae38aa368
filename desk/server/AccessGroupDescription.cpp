#include "desk/server/AccessGroupDescription.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// The description of the group a lookup member hands out; nothing when it hands out none
// or the lookup or the description could not be read.
template <class Group, class Lookup>
std::optional<QString> describedGroup(qvlink::IClient& client, const QString& name, Lookup lookup)
{
    com::Variant item;
    const ServerResult found = serverCall(client, lookup, toBstr(name).get(), &item);
    const auto group = answeredObject<Group>(found, item);
    if (!group) return std::nullopt;
    const ServerValue<QString> text = serverRead(group, &Group::get_Description);
    if (text.failed()) return std::nullopt;
    return text.value();
}

} // namespace

std::optional<QString> accessGroupDescription(const clsServer& server, AccessGroupKind kind,
                                              const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    return kind == AccessGroupKind::Page
               ? describedGroup<qvlink::ISecurityGroup>(*client, name,
                                                        &qvlink::IClient::GetSecurityGroup)
               : describedGroup<qvlink::ISupervisorGroup>(*client, name,
                                                          &qvlink::IClient::GetSupervisorGroup);
}

} // namespace desk
