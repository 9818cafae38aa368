#include "desk/server/ProfileImportCalls.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

using ImportTextRead = win::HRESULT (qvlink::IImportProfile::*)(com::BSTR*);

ImportTextRead importTextMember(ImportProfileText member)
{
    using I = qvlink::IImportProfile;
    switch (member) {
    case ImportProfileText::FileName: return &I::get_FileName;
    case ImportProfileText::PcRptName: return &I::get_PcRptName;
    case ImportProfileText::AutoImp: return &I::get_AutoImp;
    case ImportProfileText::CrrtCntl: return &I::get_CrrtCntl;
    case ImportProfileText::SourceData: return &I::get_SourceData;
    }
    return nullptr;
}

} // namespace

ServerValue<ImportProfileHandle> fetchImportProfile(const clsServer* server, const QString& name)
{
    qvlink::IClient* const client = server ? server->ServerConnection() : nullptr;
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant object;
    ServerResult fetched =
        serverCall(client, &qvlink::IClient::GetImportProfile, toBstr(name).get(), &object);
    auto profile = answeredObject<qvlink::IImportProfile>(fetched, object);
    return {std::move(fetched), handleOf(profile)};
}

ServerValue<QString> readImportProfileText(const ImportProfileHandle& profile,
                                           ImportProfileText member)
{
    return serverRead(objectIn(profile), importTextMember(member));
}

ServerValue<std::int32_t> readImportProfileLength(const ImportProfileHandle& profile)
{
    return serverRead(objectIn(profile), &qvlink::IImportProfile::get_LRecl);
}

} // namespace desk
