#pragma once
// What the properties of an access group show, apart from their widgets: a page access
// group (the server's security group) or a user access group (its supervisor group) with
// its description as the server holds it, and the server's name. The two kinds differ only
// in their caption, their lookup and its failure text. Tests drive it directly.
#include "desk/common/UserOpeners.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct AccessGroupPropKind {
    QString caption;
    QString lookupFailed;
    // Which of the server's groups it is: its description is that group's.
    AccessGroupKind group;

    static const AccessGroupPropKind& pageAccessGroup();
    static const AccessGroupPropKind& userAccessGroup();
};

class frmAccessGroupPropLogic {
public:
    explicit frmAccessGroupPropLogic(const AccessGroupPropKind& kind) : kind_(kind) {}

    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setGroupName(const QString& name) { GroupName_ = name; }
    [[nodiscard]] const AccessGroupPropKind& kind() const { return kind_; }

    // The box when the dialog closes before it is shown; nothing when it shows the group.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Load();

    [[nodiscard]] const QString& GroupName() const { return GroupName_; }
    [[nodiscard]] const QString& Description() const { return description_; }
    [[nodiscard]] const QString& ServerName() const { return serverName_; }

private:
    const AccessGroupPropKind& kind_;
    std::shared_ptr<clsServer> Server_;
    QString GroupName_;
    QString description_;
    QString serverName_;
};

} // namespace desk
