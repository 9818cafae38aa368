#include "desk/access/AccessOpenersInstall.h"

#include "desk/access/frmAccessGroupProp.h"
#include "desk/access/frmNewAccessGroup.h"
#include "desk/common/AccessOpeners.h"
#include "desk/common/UserOpeners.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

namespace {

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
        if (!dialog.Ok()) return std::nullopt;
        return dialog.GroupName();
    });
    pageAccessGroupPropertiesDialog().install(showGroup<frmSecurityGroupProp>);
    userAccessGroupPropertiesDialog().install(showGroup<frmSupervisorGroupProp>);
}

} // namespace desk
