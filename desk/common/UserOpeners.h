#pragma once
// The user and access group administration dialogs that the main window opens (installed
// by desk/app). Each works on the logged-on server it is handed and sends its own changes.
#include "desk/common/Opener.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace desk {

class clsServer;

// The new-user dialog; any number of users may be added before it closes.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server)>& newUserDialog();
// The profile of `userId` for change.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId)>&
updateUserDialog();
// The password of `userId`: the caller's own, or another user's for an administrator.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId)>&
passwordDialog();
// The report groups of a user, and the users of a report group; each saves on its own.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId)>&
userGroupsDialog();
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group)>&
groupUsersDialog();
// The report groups of a report profile: true after OK (the tree is to be refreshed).
Opener<bool(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& profile)>&
profileGroupsDialog();
// The report profiles of `group`, or with an empty group a new report group: true after OK
// or Add (the tree is to be refreshed).
Opener<bool(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group)>&
groupProfilesDialog();

enum class AccessGroupKind {
    Page, // the server's security groups
    User, // the server's supervisor groups
};
// A new access group of the kind: its name once it was created, nothing after Cancel.
Opener<std::optional<QString>(QWidget* owner, const std::shared_ptr<clsServer>& server,
                              AccessGroupKind kind)>&
newAccessGroupDialog();
// The read-only properties of the user of that id, modal over `owner`.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId)>&
userPropertiesDialog();
// The description and members of an access group: true after OK saved them.
Opener<bool(QWidget* owner, const std::shared_ptr<clsServer>& server, AccessGroupKind kind,
            const QString& group)>&
accessGroupMembersDialog();
// The users and page access groups whose access `supervisor` (a user id or a user access
// group) inherits.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& supervisor)>&
inheritAccessDialog();

enum class FieldValueOwner {
    User,
    PageAccessGroup,
};
// The security field values of a user or of a page access group: true after OK sent them.
Opener<bool(QWidget* owner, const std::shared_ptr<clsServer>& server, FieldValueOwner kind,
            const QString& name)>&
securityFieldValuesDialog();

} // namespace desk
