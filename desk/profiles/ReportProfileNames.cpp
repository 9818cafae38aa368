#include "desk/profiles/ReportProfileNames.h"

#include "desk/common/AutomationText.h"
#include "platform/com/Variant.h"

namespace desk {

ReportProfileNames listReportProfiles(qvlink::IClient* client)
{
    ReportProfileNames listed;
    if (!client) return listed;
    com::Variant name;
    com::Variant description;
    std::int32_t istat = -1;
    if (win::FAILED(
            client->GetFirstReportProfile(toBstr(QString()).get(), &name, &description, &istat)))
        istat = -1;
    listed.firstStatus = istat;
    while (istat >= 0) {
        listed.names.push_back(textOf(name));
        name.clear();
        if (win::FAILED(client->GetNextReportProfile(&name, &description, &istat))) istat = -1;
    }
    return listed;
}

} // namespace desk
