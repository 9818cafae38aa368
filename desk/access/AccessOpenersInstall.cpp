/*
 * Installs the functions through which the access dialogs are opened. An opener builds its dialog
 * on the stack, hands it the server and the group, user or mode it works on, and runs it modally;
 * the openers that call Load do so after those setters and show nothing when it fails. Where an
 * opener has an answer, it reads it from the dialog after the modal run and before the dialog is
 * destroyed.
 */
#include "desk/access/AccessOpenersInstall.h"

#include "desk/access/frmAccessGroupMembers.h"
#include "desk/access/frmAccessGroupProp.h"
#include "desk/access/frmCommandSecurity.h"
#include "desk/access/frmNewAccessGroup.h"
#include "desk/access/frmSecurityFieldValues.h"
#include "desk/access/frmSecurityIndexMaint.h"
#include "desk/access/frmSupervisingUserMaint.h"
#include "desk/common/AccessOpeners.h"
#include "desk/common/UserOpeners.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

namespace {

// Shared by the two group property dialogs, which take the server and the name through logic().
// The result of the modal run is dropped on purpose, as this opener has no answer to give.
template <class Dialog>
void showGroup(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& group)
{
    Dialog dialog(owner);
    dialog.logic().setServer(server);
    dialog.logic().setGroupName(group);
    if (dialog.Load()) (void)ui::runModal(dialog);
}

} // namespace

void installAccessOpeners()
{
    newAccessGroupDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                      AccessGroupKind kind) -> std::optional<QString> {
        frmNewAccessGroup dialog(kind, owner);
        dialog.setServer(server);
        ui::runModal(dialog);
        // A dialog that ends without Ok gives nullopt rather than an empty name, so the caller
        // needs no special text to recognise it.
        if (!dialog.Ok()) return std::nullopt;
        return dialog.GroupName();
    });
    pageAccessGroupPropertiesDialog().install(showGroup<frmSecurityGroupProp>);
    userAccessGroupPropertiesDialog().install(showGroup<frmSupervisorGroupProp>);
    accessGroupMembersDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                          AccessGroupKind kind, const QString& group) {
        frmAccessGroupMembers dialog(kind, owner);
        dialog.setServer(server);
        dialog.setGroupName(group);
        // A failed Load and a dialog left without Ok both answer false, so the caller cannot tell
        // them apart.
        if (!dialog.Load()) return false;
        ui::runModal(dialog);
        return dialog.Ok();
    });
    inheritAccessDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& supervisor) {
            frmSupervisingUserMaint dialog(owner);
            dialog.setServer(server);
            dialog.setSupervisor(supervisor);
            if (dialog.Load()) ui::runModal(dialog);
        });
    securityFieldValuesDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                           FieldValueOwner kind, const QString& name) {
        frmSecurityFieldValues dialog(owner);
        dialog.setServer(server);
        // The setter that is called tells the dialog whose values it edits: User with the name
        // CLERK becomes setUserID("CLERK"), and any other kind passes the name as a security
        // group.
        if (kind == FieldValueOwner::User)
            dialog.setUserID(name);
        else
            dialog.setSecurityGroupName(name);
        if (!dialog.Load()) return false;
        ui::runModal(dialog);
        return dialog.Ok();
    });
    securityIndexesDialog().install([](QWidget* owner, const std::shared_ptr<clsServer>& server,
                                       FieldValueOwner kind, const QString& name) {
        frmSecurityIndexMaint dialog(owner);
        dialog.logic().setServer(server);
        // The same choice of owner as for the field values, but made on the dialog's logic, and
        // nothing is reported back.
        if (kind == FieldValueOwner::User)
            dialog.logic().setUserID(name);
        else
            dialog.logic().setSecurityGroup(name);
        if (dialog.Load()) ui::runModal(dialog);
    });
    commandSecurityDialog().install(
        [](const std::shared_ptr<clsServer>& server, const QString& mode) {
            // This opener receives no owner widget, so the dialog is built without a parent.
            frmCommandSecurity dialog;
            dialog.setServer(server);
            // The comparison is exact and case-sensitive. Any text other than these three modes,
            // an empty one included, ends in UserProfileDefault.
            if (mode == QLatin1String("GeneralDefault"))
                dialog.GeneralDefault();
            else if (mode == QLatin1String("GeneralProfileDefault"))
                dialog.GeneralProfileDefault();
            else if (mode == QLatin1String("GeneralUserDefault"))
                dialog.GeneralUserDefault();
            else
                dialog.UserProfileDefault();
            if (dialog.Load()) ui::runModal(dialog);
        });
}

} // namespace desk
