/*
 * Gathers what the properties dialog shows through checks in a fixed order: a logged-on server, a
 * group name, then the description looked up on that server. The first to fail gives the box;
 * description and server name are set only when all have passed.
 */
#include "desk/access/frmAccessGroupPropLogic.h"
#include "desk/server/FailureBox.h"
#include "desk/server/clsServer.h"
#include "desk/server/AccessGroupDescription.h"

namespace desk {

namespace {

ui::MessageBoxRequest box(const QString& text, std::int32_t icon)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | icon, QString()};
}

} // namespace

// The static local is built on the first call and lives until the program ends, so each logic
// object can hold a reference to it.
const AccessGroupPropKind& AccessGroupPropKind::pageAccessGroup()
{
    static const AccessGroupPropKind kind{QStringLiteral("Page Access Group Properties"),
                                          QStringLiteral("Error Getting Security Group"),
                                          AccessGroupKind::Page};
    return kind;
}

const AccessGroupPropKind& AccessGroupPropKind::userAccessGroup()
{
    static const AccessGroupPropKind kind{QStringLiteral("User Access Group Properties"),
                                          QStringLiteral("Error Getting Supervisor Group"),
                                          AccessGroupKind::User};
    return kind;
}

std::optional<ui::MessageBoxRequest> frmAccessGroupPropLogic::Load()
{
    if (!Server_ || !Server_->LoggedOn())
        return box(QStringLiteral("Internal error, Server object is required."), ui::vbCritical);
    if (GroupName_.isEmpty())
        return box(QStringLiteral("Internal error, Group Name is required."), ui::vbCritical);
    const auto description = accessGroupDescription(*Server_, kind_.group, GroupName_);
    // Only a missing value is a failed lookup; an empty description passes and is shown as such.
    if (!description)
        return failureBox(kind_.lookupFailed, Server_->ServerConnection(),
                          ui::vbOKOnly | ui::vbExclamation);
    description_ = *description;
    serverName_ = Server_->Name();
    return std::nullopt;
}

} // namespace desk
