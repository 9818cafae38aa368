#include "desk/server/ReportVersionOpening.h"

#include "desk/server/HandleAccess.h"
#include "desk/server/VersionOpening.h"

namespace desk {

OpenedReportVersion reportVersionOpened(const clsServer* server, const QString& name,
                                        std::int32_t version, const QString& failure)
{
    OpenedVersion opened = versionOpened(server, name, version, failure);
    return {handleOf(opened.version), std::move(opened.failure), opened.lost};
}

} // namespace desk
