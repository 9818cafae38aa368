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
    const auto failed = [&](win::HRESULT hr) {
        // A status other than the end's is a failure the server reported.
        listed.failed = listed.failed || win::FAILED(hr) || (istat != 0 && istat != -1);
        return listed.failed;
    };
    if (failed(client->GetFirstReportProfile(toBstr(QString()).get(), &name, &description, &istat)))
        istat = -1;
    listed.firstStatus = istat;
    while (istat >= 0) {
        listed.names.push_back(textOf(name));
        name.clear();
        if (failed(client->GetNextReportProfile(&name, &description, &istat))) istat = -1;
    }
    return listed;
}

} // namespace desk
