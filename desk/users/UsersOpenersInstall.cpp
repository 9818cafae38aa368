/*
 * Fills the opener slots for the user, group and profile dialogs, so that each can be opened
 * through its slot. Each lambda builds its dialog on the stack over the given owner, passes in the
 * server and any chosen user, group or profile, and then calls Load. The dialog is shown modally
 * only if Load returns true, so these values must be set first. The profile-to-groups and
 * group-to-profiles openers answer with OKay; the others return nothing.
 */
#include "desk/users/UsersOpenersInstall.h"

#include "desk/common/UserOpeners.h"
#include "desk/users/frmGroupProfileMaint.h"
#include "desk/users/frmPasswordMaint.h"
#include "desk/users/frmReportGroupMembership.h"
#include "desk/users/frmUserNewUser.h"
#include "desk/users/frmUserProp.h"
#include "desk/users/frmUserUpdateUser.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

namespace {

// Shows a membership dialog over `owner` once it loaded; OKay after it closed.
bool runMembership(frmReportGroupMembership& dialog, const std::shared_ptr<clsServer>& server)
{
    dialog.setServer(server);
    if (dialog.Load()) ui::runModal(dialog);
    return dialog.OKay();
}

} // namespace

// The lambdas capture nothing, so they hold no reference to this call once it returns. Each dialog
// dies when its lambda ends, before its owner does, and must therefore not be set to delete itself
// on close.
void installUsersOpeners()
{
    newUserDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server) {
        frmUserNewUser dialog(owner);
        dialog.setServer(server);
        if (dialog.Load()) ui::runModal(dialog);
    });
    updateUserDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId) {
            frmUserUpdateUser dialog(owner);
            dialog.setServer(server);
            dialog.setUserID(userId);
            if (dialog.Load()) ui::runModal(dialog);
        });
    passwordDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId) {
            frmPasswordMaint dialog(owner);
            dialog.setServer(server);
            // The id picks the mode in Load: the logged-on user's own id asks for the current
            // password, while another id needs an administrator.
            dialog.setSelUserID(userId);
            if (dialog.Load()) ui::runModal(dialog);
        });
    userGroupsDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId) {
            frmUserGroupMaint dialog(owner);
            // Set before runMembership, which runs Load.
            dialog.setSelUserID(userId);
            (void)runMembership(dialog, server);
        });
    groupUsersDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group) {
            frmGroupUserMaint dialog(owner);
            dialog.setSelGroup(group);
            (void)runMembership(dialog, server);
        });
    profileGroupsDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& profile) {
            frmProfileGroupMaint dialog(owner);
            dialog.setRptProfile(profile);
            return runMembership(dialog, server);
        });
    groupProfilesDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group) {
            frmGroupProfileMaint dialog(owner);
            dialog.setServer(server);
            // An empty group makes Load open the dialog for a new group.
            dialog.setGroup(group);
            if (dialog.Load()) ui::runModal(dialog);
            // Load starts by setting OKay to false, so a failed Load and a Cancel after moves both
            // answer false.
            return dialog.OKay();
        });
    userPropertiesDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& userId) {
            frmUserProp dialog(owner);
            dialog.logic().setServer(server);
            dialog.logic().setUserID(userId);
            if (dialog.Load()) (void)ui::runModal(dialog);
        });
}

} // namespace desk
