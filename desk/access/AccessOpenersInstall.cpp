#include "desk/access/AccessOpenersInstall.h"

#include "desk/access/frmNewAccessGroup.h"
#include "desk/common/UserOpeners.h"
#include "platform/ui/ModalDialog.h"

namespace desk {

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
}

} // namespace desk
