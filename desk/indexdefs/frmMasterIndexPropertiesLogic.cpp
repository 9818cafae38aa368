#include "desk/indexdefs/frmMasterIndexPropertiesLogic.h"
#include "desk/common/AutomationText.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"

namespace desk {

std::optional<ui::MessageBoxRequest> frmMasterIndexPropertiesLogic::Load()
{
    qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
    const auto failure = [client] {
        return failureBox(QStringLiteral("Get Master Index Definition Failure"), client,
                          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error"));
    };
    if (!client) return failure();
    com::Variant item;
    const ServerResult read =
        serverCall(client, &qvlink::IClient::GetMasterIndexDef, toBstr(MasterIndex_).get(), &item);
    const auto definition = answeredObject<qvlink::IMasterIndexDef>(read, item);
    if (!definition) return failure();
    // A count that could not be read is no count of 0: the window shows nothing it was not told.
    const auto fields = serverRead(definition, &qvlink::IMasterIndexDef::get_FieldCount);
    if (fields.failed()) return failure();
    server_ = Server_->Name();
    name_ = MasterIndex_;
    fieldCount_ = QString::number(fields.value());
    return std::nullopt;
}

} // namespace desk
