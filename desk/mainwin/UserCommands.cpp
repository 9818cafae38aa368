/*
 * Ties the user pop-up menu items to the dialogs and the delete that act on the user selected in
 * the main window. Connect stores one handler per item; each handler reads the current server and
 * user id from the window's state when it runs, so nothing is kept here between commands. The
 * dialogs are reached through opener functions, called inside ignoringErrors. New and Delete also
 * refill the list, because they can change which users it shows.
 */
#include "desk/mainwin/UserCommands.h"

#include "desk/common/AccessOpeners.h"
#include "desk/server/AdministeredUser.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/LogonOpeners.h"
#include "desk/server/StoreAction.h"
#include "desk/common/UserOpeners.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/MainDeletes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

namespace desk {

// The handlers capture this, so the object must outlive the menu items or have its handlers
// replaced first.
void UserCommands::Connect()
{
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuUserDelete")).onClick = [this] { Delete(); };
    menus.item(QStringLiteral("mnuLogonDefaults")).onClick = [this] { LogonDefaults(); };
    menus.item(QStringLiteral("mnuUserNew")).onClick = [this] { New(); };
    menus.item(QStringLiteral("mnuUserUpdate")).onClick = [this] { Update(); };
    menus.item(QStringLiteral("mnuUserChangePassword")).onClick = [this] { ChangePassword(); };
    menus.item(QStringLiteral("mnuUserMaintenanceAssignGroups")).onClick = [this] {
        AssignGroups();
    };
    menus.item(QStringLiteral("mnuUserProperties")).onClick = [this] { Properties(); };
    menus.item(QStringLiteral("mnuUserMaintenanceInheritAccess")).onClick = [this] {
        const MainState& state = window_.state();
        ignoringErrors(
            [&] { inheritAccessDialog()(&window_, state.mCurrentServer, state.mstrUserID); });
    };
    menus.item(QStringLiteral("mnuUserMaintenanceAssignSecurityFields")).onClick = [this] {
        const MainState& state = window_.state();
        ignoringErrors([&] {
            (void)securityFieldValuesDialog()(&window_, state.mCurrentServer, FieldValueOwner::User,
                                              state.mstrUserID);
        });
    };
    menus.item(QStringLiteral("mnuUserMaintenanceAssignSecurityIndexes")).onClick = [this] {
        const MainState& state = window_.state();
        // The same opener call takes an owner kind, so User must go with mstrUserID for the id to
        // be read as a user's.
        ignoringErrors([&] {
            securityIndexesDialog()(&window_, state.mCurrentServer, FieldValueOwner::User,
                                    state.mstrUserID);
        });
    };
}

void UserCommands::New()
{
    ignoringErrors([this] { newUserDialog()(&window_, window_.state().mCurrentServer); });
    // Runs after the dialog call and outside ignoringErrors; the node is read again here, so a
    // current node changed in the meantime is the one listed.
    window_.RefillList(window_.state().mCurrentNode);
}

void UserCommands::Update()
{
    const MainState& state = window_.state();
    ignoringErrors([&] { updateUserDialog()(&window_, state.mCurrentServer, state.mstrUserID); });
}

void UserCommands::ChangePassword()
{
    const MainState& state = window_.state();
    ignoringErrors([&] { passwordDialog()(&window_, state.mCurrentServer, state.mstrUserID); });
}

void UserCommands::AssignGroups()
{
    const MainState& state = window_.state();
    ignoringErrors([&] { userGroupsDialog()(&window_, state.mCurrentServer, state.mstrUserID); });
}

void UserCommands::Delete()
{
    const MainState& state = window_.state();
    // Null when no server is current; the test below then returns at its first half, before
    // *server is dereferenced.
    const clsServer* server = state.mCurrentServer.get();
    // The Delete key reaches here without the menu: the caller's own profile, and a user the
    // caller does not administer, are refused before anything is asked or sent.
    if (!server || !administersUser(*server, state.mstrUserID)) return;
    // The list is refilled only on a true result, and state is a reference, so mCurrentNode is the
    // node current after the delete.
    if (deleteNamed(&window_, server,
                    {"Delete User Profile: ", "User Profile", "Unable to delete user profile: ",
                     NamedObject::UserProfile, "The user profile "},
                    state.mstrUserID))
        window_.RefillList(state.mCurrentNode);
}

void UserCommands::LogonDefaults()
{
    ignoringErrors([this] { logonDefaultsDialog()(&window_, window_.state().mCurrentServer); });
}

void UserCommands::Properties()
{
    const MainState& state = window_.state();
    ignoringErrors(
        [&] { userPropertiesDialog()(&window_, state.mCurrentServer, state.mstrUserID); });
}

} // namespace desk
