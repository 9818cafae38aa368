#include "desk/server/ReportDefinitionCalls.h"

#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

ServerValue<QString> definedProfileName(const ReportProfileHandle& profile)
{
    qvlink::IReportProfile* object = objectIn(profile);
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(object, &qvlink::IReportProfile::get_PcRptName);
}

} // namespace desk
