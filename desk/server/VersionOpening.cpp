#include "desk/server/VersionOpening.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ConnectionLost.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

OpenedVersion versionOpened(const clsServer* server, const QString& name, std::int32_t version,
                            const QString& failure)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return {nullptr, failure};
    com::Variant opened;
    const ServerResult result =
        serverCall(client, &qvlink::IClient::OpenReport, toBstr(name).get(), version, &opened);
    auto report = answeredObject<qvlink::IReportVersion>(result, opened);
    if (report) return {std::move(report), QString()};
    // A version has a connection of its own, made as it opens: one lost before the version
    // answered leaves no version to ask, and the kind of failure says whether that happened.
    const std::optional<ErrorKind> kind = result.error();
    const bool lost = connectionLost(client) || (kind && closesConnection(*kind));
    return {nullptr, failureText(failure, result, CallRoute(client, nullptr, true)), lost};
}

} // namespace desk
