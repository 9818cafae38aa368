/*
 * Opens a version through versionOpened and keeps it by handle, carrying the failure and the route
 * along, so that notOpened can build its box later from the opened result alone.
 */
#include "desk/server/ReportVersionOpening.h"

#include "desk/server/HandleAccess.h"
#include "desk/server/VersionOpening.h"

namespace desk {

OpenedReportVersion reportVersionOpened(const clsServer* server, const QString& name,
                                        std::int32_t version)
{
    OpenedVersion opened = versionOpened(server, name, version);
    return {handleOf(opened.version), std::move(opened.failure), opened.lost, opened.route};
}

FailureParts notOpened(const QString& first, const OpenedReportVersion& opened, std::int32_t style)
{
    return failureOf(first, opened.failure, opened.route, style);
}

} // namespace desk
