#pragma once
// What the access group member dialogs decide apart from their widgets: the description and
// the members of a page access group (frmSecurityGroupUserMaint) or of a user access group
// (frmSupervisorGroupUserMaint). The moves touch only the two lists; OK rebuilds the group
// from the dialog and saves it with one Update, over the group as the server holds it then.
// Tests drive it directly.
#include "desk/server/ChangedElsewhere.h"
#include "desk/common/UserOpeners.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

struct AccessGroupMembersTexts {
    QString objectName;
    QString groupLabel;
    QString membersLabel;
    QString lookupFailure;
    QString updateFailure;
    std::int32_t helpContext = 0;
};
[[nodiscard]] const AccessGroupMembersTexts& accessGroupMembersTexts(AccessGroupKind kind);

// What opening shows, and the box to show first; `close` ends the dialog after it.
struct MembersOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString description;
    QStringList members;
    QStringList available; // the server's user ids that are not members
};

class AccessGroupMembersLogic {
public:
    explicit AccessGroupMembersLogic(AccessGroupKind kind) : kind_(kind) {}

    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Taken as given, blanks and all.
    void setGroupName(const QString& name) { GroupName_ = name; }
    [[nodiscard]] const QString& GroupName() const { return GroupName_; }
    [[nodiscard]] AccessGroupKind kind() const { return kind_; }
    // True once OK saved the group.
    [[nodiscard]] bool Ok() const { return Ok_; }

    [[nodiscard]] MembersOpening Load();
    // Saves the description and this dialog's changes of the members over the group as the
    // server holds it now, so that another administrator's changes made since the dialog
    // opened stay; `ask` decides a description both changed, and whether a group another
    // client deleted is created again. A box when the server refused or the group could not
    // be read again, the dialog then staying open as it was; none, and Ok() false, when the
    // user chose to store nothing.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    OK(const QString& description, const QStringList& members, const Ask& ask);

private:
    AccessGroupKind kind_;
    std::shared_ptr<clsServer> Server_;
    QString GroupName_;
    [[nodiscard]] QString what() const;

    // Rebuilds the group fetched at load and saves it.
    std::function<ServerResult(const AccessGroupRecord&)> save_;
    // The group as it was loaded.
    QString loadedDescription_;
    QStringList loadedMembers_;
    bool Ok_ = false;
};

} // namespace desk
