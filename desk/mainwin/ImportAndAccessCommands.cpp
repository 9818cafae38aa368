/*
 * Ties pop-up menu items to commands that run a dialog or a delete on the window's current server
 * and selected object. Each command reads the selection from the window's state at the click, so
 * the wiring does not depend on what is selected when Connect runs. The list is refilled only
 * after a delete, a new group or a saved member dialog, not after the properties or the other
 * dialogs. Whether a dialog's error is passed over or let out to the window is settled command by
 * command.
 */
#include "desk/mainwin/ImportAndAccessCommands.h"

#include "desk/common/AccessOpeners.h"
#include "desk/common/BareName.h"
#include "desk/common/CommandGuard.h"
#include "desk/server/StoreAction.h"
#include "desk/common/UserOpeners.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/server/MainDeletes.h"
#include "platform/ui/Menu.h"

namespace desk {

namespace {

// A guarded command goes on past any error of its dialog; another lets it out to the
// window, which shows it.
template <class Open> void openDialog(bool guarded, Open&& open)
{
    // When an error is passed over, whatever open was to assign keeps its earlier value, so
    // callers start such variables with a value that means nothing was done.
    if (guarded)
        ignoringErrors(open);
    else
        open();
}

} // namespace

void ImportAndAccessCommands::Connect()
{
    // The handlers below capture this and reach the window through it, so this object and the
    // window must live as long as the items can be clicked.
    ui::Menus& menus = window_.menus();
    menus.item(QStringLiteral("mnuImportProfileDelete")).onClick = [this] {
        ImportProfileDelete();
    };
    menus.item(QStringLiteral("mnuPageAccessGroupDelete")).onClick = [this] {
        PageAccessGroupDelete();
    };
    menus.item(QStringLiteral("mnuUserAccessGroupDelete")).onClick = [this] {
        UserAccessGroupDelete();
    };
    menus.item(QStringLiteral("mnuPageAccessGroupProperties")).onClick = [this] {
        PageAccessGroupProperties();
    };
    menus.item(QStringLiteral("mnuUserAccessGroupProperties")).onClick = [this] {
        UserAccessGroupProperties();
    };
    menus.item(QStringLiteral("mnuPageAccessGroupNew")).onClick = [this] {
        AccessGroupNew(AccessGroupKind::Page);
    };
    menus.item(QStringLiteral("mnuUserAccessGroupNew")).onClick = [this] {
        AccessGroupNew(AccessGroupKind::User);
    };
    menus.item(QStringLiteral("mnuPageAccessGroupMaintenanceAssignUsers")).onClick = [this] {
        AssignUsers(AccessGroupKind::Page);
    };
    menus.item(QStringLiteral("mnuUserAccessGroupMaintenanceAssignUsers")).onClick = [this] {
        AssignUsers(AccessGroupKind::User);
    };
    menus.item(QStringLiteral("mnuUserAccessGroupMaintenanceInheritAccess")).onClick = [this] {
        // The guard sits inside the handler, so it covers the dialog at the click and not the
        // wiring done here.
        ignoringErrors([this] {
            inheritAccessDialog()(&window_, window_.state().mCurrentServer,
                                  window_.state().mstrUserAccessGroupName);
        });
    };
    menus.item(QStringLiteral("mnuPageAccessGroupMaintenanceAssignSecurityFields")).onClick =
        [this] {
            // The dialog's answer is dropped, since no refill of the list depends on it.
            ignoringErrors([this] {
                (void)securityFieldValuesDialog()(&window_, window_.state().mCurrentServer,
                                                  FieldValueOwner::PageAccessGroup,
                                                  window_.state().mstrPageAccessGroupName);
            });
        };
    menus.item(QStringLiteral("mnuPageAccessGroupMaintenanceAssignSecurityIndexes")).onClick =
        [this] {
            ignoringErrors([this] {
                securityIndexesDialog()(&window_, window_.state().mCurrentServer,
                                        FieldValueOwner::PageAccessGroup,
                                        window_.state().mstrPageAccessGroupName);
            });
        };
}

void ImportAndAccessCommands::AccessGroupNew(AccessGroupKind kind)
{
    // A copy, not a reference into the state: the members are edited on the server that made the
    // group, even if the current server changes while the first dialog is open or the list is
    // refilled.
    const auto server = window_.state().mCurrentServer;
    // Only the user access group's command passes over its dialogs' errors: a dialog that
    // failed made no group, and a member dialog that failed leaves the group as made.
    const bool guarded = kind == AccessGroupKind::User;
    // Stays empty when the dialog gives no name and also when a guarded dialog throws; in both
    // cases the command ends without a refill.
    std::optional<QString> created;
    openDialog(guarded, [&] { created = newAccessGroupDialog()(&window_, server, kind); });
    if (!created) return;
    // The list shows the new group before its members are edited; it is not refilled again.
    window_.RefillList(window_.state().mCurrentNode);
    // The group is named by what the first dialog returned, not by the window's state, where
    // another group may be selected.
    openDialog(guarded,
               [&] { (void)accessGroupMembersDialog()(&window_, server, kind, *created); });
}

void ImportAndAccessCommands::AssignUsers(AccessGroupKind kind)
{
    const MainState& state = window_.state();
    const QString& group = kind == AccessGroupKind::Page ? state.mstrPageAccessGroupName
                                                         : state.mstrUserAccessGroupName;
    // The page access group's command passes over its dialog's errors: a dialog that failed
    // did not end with OK.
    bool saved = false;
    // The guarded kind is the opposite of the one in AccessGroupNew. If the page access group's
    // dialog throws, saved stays false and the list is left alone; an error from the user access
    // group's dialog leaves this method before the test below.
    openDialog(kind == AccessGroupKind::Page, [&] {
        saved = accessGroupMembersDialog()(&window_, state.mCurrentServer, kind, group);
    });
    if (saved) window_.RefillSelectedNode();
}

void ImportAndAccessCommands::ImportProfileDelete()
{
    const MainState& state = window_.state();
    // A reference into the window's state, so it has to be used before the refill, which may
    // change the selection. The refill runs only once deleteNamed has returned true.
    const QString& name = state.mstrImportProfileName;
    if (deleteNamed(&window_, state.mCurrentServer.get(),
                    {"Delete import profile ", "Import Profile",
                     "Unable to delete import profile: ", NamedObject::ImportProfile,
                     "The import profile "},
                    name, bareName(name)))
        window_.RefillSelectedNode();
}

void ImportAndAccessCommands::PageAccessGroupDelete()
{
    const MainState& state = window_.state();
    // The server pointer is only lent for the call; mCurrentServer keeps the ownership. Unlike in
    // ImportProfileDelete, no separate form of the name is given for the question.
    if (deleteNamed(&window_, state.mCurrentServer.get(),
                    {"Delete Security Group: ", "Security Group",
                     "Unable to delete Security Group: ", NamedObject::SecurityGroup,
                     "The page access group "},
                    state.mstrPageAccessGroupName))
        window_.RefillSelectedNode();
}

void ImportAndAccessCommands::UserAccessGroupDelete()
{
    const MainState& state = window_.state();
    // The question, title and failure say Supervisor Group, while the last text says user access
    // group: both mean the same object. The texts must stay in step with the NamedObject beside
    // them, or the boxes would speak of another kind than the one deleted.
    if (deleteNamed(&window_, state.mCurrentServer.get(),
                    {"Delete Supervisor Group: ", "Supervisor Group",
                     "Unable to delete Supervisor Group: ", NamedObject::SupervisorGroup,
                     "The user access group "},
                    state.mstrUserAccessGroupName))
        window_.RefillSelectedNode();
}

void ImportAndAccessCommands::PageAccessGroupProperties()
{
    const MainState& state = window_.state();
    // No guard and no refill here: an error of the dialog goes out through the menu handler, and
    // the list stays as it was.
    pageAccessGroupPropertiesDialog()(&window_, state.mCurrentServer,
                                      state.mstrPageAccessGroupName);
}

void ImportAndAccessCommands::UserAccessGroupProperties()
{
    const MainState& state = window_.state();
    // Handled like the page access group's properties, with the name taken from the user access
    // group's own field of the state.
    userAccessGroupPropertiesDialog()(&window_, state.mCurrentServer,
                                      state.mstrUserAccessGroupName);
}

} // namespace desk
