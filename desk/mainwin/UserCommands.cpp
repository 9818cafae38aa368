#include "desk/mainwin/UserCommands.h"

#include "desk/common/LogonOpeners.h"
#include "desk/common/UserOpeners.h"
#include "desk/mainwin/DeleteCommand.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

#include <exception>

namespace desk {

void UserCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuUserDelete")).onClick = [this] { Delete(); };
    menus.item(QStringLiteral("mnuLogonDefaults")).onClick = [this] { LogonDefaults(); };
    menus.item(QStringLiteral("mnuUserProperties")).onClick = [this] { Properties(); };
}

void UserCommands::Delete()
{
    const MainState& state = window_.state();
    const clsServer* server = state.mCurrentServer.get();
    if (server && kinds::same(state.mstrUserID, server->userID())) return;
    if (deleteNamed(&window_, server,
                    {"Delete User Profile: ", "User Profile",
                     "Unable to delete user profile: ", &qvlink::IClient::DeleteUserProfile},
                    state.mstrUserID))
        window_.RefillList(state.mCurrentNode);
}

void UserCommands::LogonDefaults()
{
    // The dialog reports its own faults; whatever else goes wrong ends only the command.
    try {
        logonDefaultsDialog()(&window_, window_.state().mCurrentServer);
    } catch (const std::exception&) {
    }
}

void UserCommands::Properties()
{
    // Guarded as LogonDefaults is: the dialog reports its own faults.
    try {
        userPropertiesDialog()(&window_, window_.state().mCurrentServer,
                               window_.state().mstrUserID);
    } catch (const std::exception&) {
    }
}

} // namespace desk
