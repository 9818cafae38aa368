/*
 * Gets the profile a definition window works on with one call on the logon's client, then hands
 * back that call's result together with the object it answered.
 */
#include "desk/server/ReportDefinitionOpening.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

ServerValue<ReportProfileHandle> profileToDefine(const clsServer& logon, const QString& name)
{
    qvlink::IClient* client = logon.ServerConnection();
    // A logon without a client answers E_POINTER and an empty handle, before either call is tried.
    if (!client) return {ServerResult(win::E_POINTER), ReportProfileHandle()};
    com::Variant fetched;
    ServerResult result =
        name.isEmpty() ? serverCall(client, &qvlink::IClient::CreateReportDefinition, &fetched)
                       : serverCall(client, &qvlink::IClient::GetReportDefinition,
                                    toBstr(name).get(), &fetched);
    auto profile = answeredObject<qvlink::IReportProfile>(result, fetched);
    return {std::move(result), handleOf(profile)};
}

} // namespace desk
