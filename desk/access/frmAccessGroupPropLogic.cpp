#include "desk/access/frmAccessGroupPropLogic.h"
#include "desk/common/AutomationText.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "desk/users/UserDialogs.h"

namespace desk {

namespace {

// The description of the group a lookup member hands out; nothing when it hands out none
// (the server holds no such group) or the lookup or the description could not be read.
template <class Group, class Lookup>
std::optional<QString> describe(qvlink::IClient& client, const QString& name, Lookup lookup)
{
    com::Variant item;
    const ServerResult found = serverCall(client, lookup, toBstr(name).get(), &item);
    const auto group = answeredObject<Group>(found, item);
    if (!group) return std::nullopt;
    const ServerValue<QString> text = serverRead(group, &Group::get_Description);
    if (text.failed()) return std::nullopt;
    return text.value();
}

ui::MessageBoxRequest box(const QString& text, std::int32_t icon)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | icon, QString()};
}

} // namespace

const AccessGroupPropKind& AccessGroupPropKind::pageAccessGroup()
{
    static const AccessGroupPropKind kind{QStringLiteral("Page Access Group Properties"),
                                          QStringLiteral("Error Getting Security Group"),
                                          [](qvlink::IClient& client, const QString& name) {
                                              return describe<qvlink::ISecurityGroup>(
                                                  client, name, &qvlink::IClient::GetSecurityGroup);
                                          }};
    return kind;
}

const AccessGroupPropKind& AccessGroupPropKind::userAccessGroup()
{
    static const AccessGroupPropKind kind{QStringLiteral("User Access Group Properties"),
                                          QStringLiteral("Error Getting Supervisor Group"),
                                          [](qvlink::IClient& client, const QString& name) {
                                              return describe<qvlink::ISupervisorGroup>(
                                                  client, name,
                                                  &qvlink::IClient::GetSupervisorGroup);
                                          }};
    return kind;
}

std::optional<ui::MessageBoxRequest> frmAccessGroupPropLogic::Load()
{
    qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
    if (!client)
        return box(QStringLiteral("Internal error, Server object is required."), ui::vbCritical);
    if (GroupName_.isEmpty())
        return box(QStringLiteral("Internal error, Group Name is required."), ui::vbCritical);
    const auto description = kind_.description(*client, GroupName_);
    if (!description)
        return failureBox(kind_.lookupFailed, client, ui::vbOKOnly | ui::vbExclamation);
    description_ = *description;
    serverName_ = Server_->Name();
    return std::nullopt;
}

} // namespace desk
