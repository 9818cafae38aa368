/*
 * Installs the functions that open the four logon dialogs. Each one builds its dialog on the
 * stack, hands over the inputs and runs it modally only if the dialog accepts them.
 */
#include "desk/logon/LogonOpenersInstall.h"

#include "desk/common/LogonOpeners.h"
#include "desk/logon/frmLogon.h"
#include "desk/logon/frmLogonDefaults.h"
#include "desk/logon/frmNetworkRegisterServer.h"
#include "desk/logon/frmServerProp.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

void installLogonOpeners()
{
    logonDialog().install([](QWidget* owner, const QString& serverName, const QString& userId) {
        frmLogon dialog(owner);
        dialog.setUserID(userId);
        dialog.setServerName(serverName);
        if (dialog.Load()) ui::runModal(dialog);
        // Read after the modal run has ended but before the dialog is destroyed; a refused Load
        // gets here too.
        return dialog.logon();
    });
    registerServerDialog().install(
        [](QWidget* owner, const QString& serverName, const ServerCollection& servers) {
            frmNetworkRegisterServer dialog(owner);
            dialog.setServer(serverName);
            // The dialog is given the address of the caller's collection, which stays valid
            // because the dialog is gone before this call returns.
            dialog.setServerCollection(&servers);
            if (dialog.Load()) ui::runModal(dialog);
        });
    serverPropertiesDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server) {
        frmServerProp dialog(owner);
        if (dialog.setServer(server)) ui::runModal(dialog);
    });
    logonDefaultsDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server) {
        frmLogonDefaults dialog(owner);
        dialog.setServer(server);
        if (dialog.Load()) ui::runModal(dialog);
    });
}

} // namespace desk
