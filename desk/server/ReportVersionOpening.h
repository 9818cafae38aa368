#pragma once
// A report version opened for a window of the report window's family, kept by handle: the
// version, or the box's text that says why there is none (see VersionOpening.h).
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

class clsServer;

struct OpenedReportVersion {
    ReportVersionHandle version;
    QString failure;
    // The open lost a connection.
    bool lost = false;
};
[[nodiscard]] OpenedReportVersion reportVersionOpened(const clsServer* server, const QString& name,
                                                      std::int32_t version, const QString& failure);

} // namespace desk
