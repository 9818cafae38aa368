#include "desk/indexdefs/frmMasterIndexPropertiesLogic.h"
#include "desk/server/FailureBox.h"
#include "desk/server/MasterIndexDefCalls.h"
#include "desk/server/clsServer.h"

namespace desk {

std::optional<ui::MessageBoxRequest> frmMasterIndexPropertiesLogic::Load()
{
    const CallRoute route(Server_ ? Server_->ServerConnection() : nullptr);
    const auto failure = [route] {
        return failureBox(QStringLiteral("Get Master Index Definition Failure"), route,
                          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error"));
    };
    if (!route.logon) return failure();
    // A count that could not be read is no count of 0: the window shows only what it read.
    const ServerValue<std::int32_t> fields = masterIndexFieldCount(*Server_, MasterIndex_);
    if (fields.failed()) return failure();
    server_ = Server_->Name();
    name_ = MasterIndex_;
    fieldCount_ = QString::number(fields.value());
    return std::nullopt;
}

} // namespace desk
