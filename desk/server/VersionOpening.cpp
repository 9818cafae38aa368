#include "desk/server/VersionOpening.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

OpenedVersion versionOpened(const clsServer* server, const QString& name, std::int32_t version)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // The version's connection is the opening's own: without a version yet, the failure's kind
    // says whether it was lost.
    const CallRoute route(client, nullptr, true);
    if (!client) return {.route = route};
    com::Variant opened;
    const ServerResult result =
        serverCall(client, &qvlink::IClient::OpenReport, toBstr(name).get(), version, &opened);
    auto report = answeredObject<qvlink::IReportVersion>(result, opened);
    if (report) return {.version = std::move(report), .route = route};
    // A version has a connection of its own, made as it opens: one lost before the version
    // answered leaves no version to ask, and the kind of failure says whether that happened.
    const std::optional<ErrorKind> kind = result.error();
    const bool lost = connectionLost(client) || (kind && closesConnection(*kind));
    return {.failure = result.failure(), .lost = lost, .route = route};
}

} // namespace desk
