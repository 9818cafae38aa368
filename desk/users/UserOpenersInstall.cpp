/*
 * Installs the opener that builds a frmUserProp for one user and runs it modally.
 */
#include "desk/users/UserOpenersInstall.h"
#include "desk/common/UserOpeners.h"
#include "desk/users/frmUserProp.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

void installUserOpeners()
{
    userPropertiesDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId) {
            frmUserProp dialog(owner);
            // Server and user id are set before Load; when Load answers false, no dialog is shown.
            dialog.logic().setServer(server);
            dialog.logic().setUserID(userId);
            if (dialog.Load()) (void)ui::runModal(dialog);
        });
}

} // namespace desk
