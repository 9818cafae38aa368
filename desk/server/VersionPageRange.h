#pragma once
// A typed page range checked against the pages of the version it is for, as export and mail
// check one before anything is made: the range's first fault, or the failed read of the
// version's page count (then nothing can be checked, and nothing is made).
#include "desk/server/Handles.h"

#include <QString>

#include <optional>

namespace desk {

// The first line of the box of a page count that could not be read for the check.
[[nodiscard]] QString pageCountUnreadText();

[[nodiscard]] std::optional<QString> versionRangeFault(const ReportVersionHandle& version,
                                                       const QString& range);
// The same for a window that still holds the version itself, until it holds a handle.
[[nodiscard]] std::optional<QString> versionRangeFault(qvlink::IReportVersion* version,
                                                       const QString& range);

} // namespace desk
