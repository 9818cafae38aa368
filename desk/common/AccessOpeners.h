#pragma once
// The access family's dialogs that other windows open (installed by desk/app).
#include "desk/common/Opener.h"
#include "desk/common/UserOpeners.h"

#include <QString>

#include <memory>

class QWidget;

namespace desk {

class clsServer;

// The read-only properties of the page access group (the server's security group) or the
// user access group (its supervisor group) of that name, modal over `owner`.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group)>&
pageAccessGroupPropertiesDialog();
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group)>&
userAccessGroupPropertiesDialog();
// The security indexes of a user or of a page access group, sent at its OK.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, FieldValueOwner kind,
            const QString& name)>&
securityIndexesDialog();
// The command security dialog in the mode named by its mode member ("GeneralDefault",
// "GeneralProfileDefault", "GeneralUserDefault" or "UserProfileDefault"), modal without an
// owner.
Opener<void(const std::shared_ptr<clsServer>& server, const QString& mode)>&
commandSecurityDialog();

} // namespace desk
