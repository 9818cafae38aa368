#include "desk/profiles/ReportProfileNames.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ServerCall.h"
#include "platform/com/Variant.h"

namespace desk {

ReportProfileNames listReportProfiles(qvlink::IClient* client)
{
    ReportProfileNames listed;
    if (!client) return listed;
    com::Variant name;
    com::Variant description;
    // The status the walk goes on by: -1 ends the list; a call that failed or a status of the
    // server's own ends it as well, and the list is then not whole.
    const auto statusOf = [&](const ServerResult& result) -> std::int32_t {
        switch (result.outcome()) {
        case ServerOutcome::Answered: return 0;
        case ServerOutcome::NotFoundOrRefused: return kStatusNotFoundOrRefused;
        case ServerOutcome::ServerSaidNo:
        case ServerOutcome::NotReceived: break;
        }
        listed.failed = true;
        return kStatusNotFoundOrRefused;
    };
    std::int32_t istat = statusOf(serverCall(client, &qvlink::IClient::GetFirstReportProfile,
                                             toBstr(QString()).get(), &name, &description));
    listed.firstStatus = istat;
    while (istat >= 0) {
        listed.names.push_back(textOf(name));
        name.clear();
        istat = statusOf(
            serverCall(client, &qvlink::IClient::GetNextReportProfile, &name, &description));
    }
    return listed;
}

} // namespace desk
