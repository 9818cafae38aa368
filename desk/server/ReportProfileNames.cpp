/*
 * Gathers the profile names by one first request and then next requests until the server reports
 * the end. Only that end gives out the names; any failed step drops them.
 */
#include "desk/server/ReportProfileNames.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

ServerValue<std::vector<QString>> listReportProfiles(const clsServer* server)
{
    qvlink::IClient* const client = server ? server->ServerConnection() : nullptr;
    std::vector<QString> names;
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant name;
    com::Variant description;
    ServerResult step = serverCall(client, &qvlink::IClient::GetFirstReportProfile,
                                   toBstr(QString()).get(), &name, &description);
    for (;;) {
        switch (step.outcome()) {
        case ServerOutcome::Answered: break;
        // -1 is the end of the list: a request the server did not answer raises.
        case ServerOutcome::NotFoundOrRefused:
            // The end arrives as status -1, so a plain success is made in its place for the
            // finished list.
            return {ServerResult(win::S_OK, 0), std::move(names)};
        case ServerOutcome::ServerSaidNo:
        case ServerOutcome::NotReceived: return {std::move(step), {}};
        }
        // The text is taken out before the next request writes to the same variant.
        names.push_back(textOf(name));
        // Emptied so that no name carries over into the next step.
        name.clear();
        step = serverCall(client, &qvlink::IClient::GetNextReportProfile, &name, &description);
    }
}

} // namespace desk
