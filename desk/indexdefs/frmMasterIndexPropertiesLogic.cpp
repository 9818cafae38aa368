#include "desk/indexdefs/frmMasterIndexPropertiesLogic.h"
#include "desk/common/AutomationText.h"
#include "desk/common/clsServer.h"
#include "desk/indexdefs/FieldMembers.h"
#include "desk/indexdefs/HandedOut.h"

namespace desk {

std::optional<ui::MessageBoxRequest> frmMasterIndexPropertiesLogic::Load()
{
    qvlink::IClient* client = Server_ ? Server_->ServerConnection() : nullptr;
    const auto definition =
        client ? handedOut<qvlink::IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
            return client->GetMasterIndexDef(toBstr(MasterIndex_).get(), item, istat);
        })
               : nullptr;
    if (!definition)
        return ui::MessageBoxRequest{QStringLiteral("Get Master Index Definition Failure"),
                                     ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")};
    server_ = Server_->Name();
    name_ = MasterIndex_;
    fieldCount_ = QString::number(
        fieldmembers::number(*definition, &qvlink::IMasterIndexDef::get_FieldCount));
    return std::nullopt;
}

} // namespace desk
