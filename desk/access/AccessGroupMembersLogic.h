#pragma once
// What the access group member dialogs decide apart from their widgets: the description and
// the members of a page access group (frmSecurityGroupUserMaint) or of a user access group
// (frmSupervisorGroupUserMaint). The moves touch only the two lists; OK rebuilds the group
// from the dialog and saves it with one Update, over the group as the server holds it then.
// Tests drive it directly.
#include "desk/common/ChangedElsewhere.h"
#include "desk/common/UserOpeners.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qvlink {
struct IClient;
}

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

// Rebuilds a group object and saves it: the status of its Update.
using AccessGroupSave =
    std::function<std::int32_t(const QString& description, const QStringList& members)>;
// Looks the group up as the server holds it now: the lookup's status (-1 when the call
// failed), and on success its members, its description and its save bound.
[[nodiscard]] std::int32_t lookUpAccessGroup(qvlink::IClient& client, AccessGroupKind kind,
                                             const QString& name, MembersOpening& out,
                                             AccessGroupSave& save);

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
    // Looks the group up as the server holds it now: the lookup's status.
    [[nodiscard]] std::int32_t
    lookUpGroup(qvlink::IClient& client, MembersOpening& out,
                std::function<std::int32_t(const QString&, const QStringList&)>& save);
    [[nodiscard]] QString what() const;

    // Rebuilds the group fetched at load and saves it: the status of Update.
    std::function<std::int32_t(const QString& description, const QStringList& members)> save_;
    // The group as it was loaded.
    QString loadedDescription_;
    QStringList loadedMembers_;
    bool Ok_ = false;
};

} // namespace desk
