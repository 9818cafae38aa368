#pragma once
// A report version opened for a window of the report window's family, kept by handle: the
// version, or the opening's failure (see VersionOpening.h).
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerFailure.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;

struct OpenedReportVersion {
    ReportVersionHandle version;
    std::optional<ServerFailure> failure;
    // The open lost a connection.
    bool lost = false;
    // The connections the opening went over.
    CallRoute route;
};
[[nodiscard]] OpenedReportVersion reportVersionOpened(const clsServer* server, const QString& name,
                                                      std::int32_t version);
// The box of an opening that brought no version, `first` saying what could not be opened.
[[nodiscard]] FailureParts notOpened(const QString& first, const OpenedReportVersion& opened,
                                     std::int32_t style);

} // namespace desk
