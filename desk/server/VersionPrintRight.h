#pragma once
// The right to print a version, asked before a batch prints it: a version the user may not
// print is not printed, and neither is one whose right could not be read.
#include "desk/server/Handles.h"

#include <QString>

#include <functional>

namespace desk {

// Whether the version may be printed; `shown` names it ("INVOICE, 14") in the box `showBox`
// shows when it may not, or when the right could not be read.
[[nodiscard]] bool printAllowed(const ReportVersionHandle& version, const QString& shown,
                                const std::function<void(const QString&)>& showBox);

} // namespace desk
