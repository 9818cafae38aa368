#pragma once
// The user's rights on an open report version, read from the version each time a command
// needs one, so that a command follows the rights the version has now. A right the version
// cannot tell is no answer either way: the command ends with a box that says so.
#include "desk/server/Handles.h"
#include "desk/server/ReportVersionRights.h"

namespace desk {

// Whether the version grants the right; throws ViewerError when it cannot tell.
[[nodiscard]] bool versionAllows(const ReportVersionHandle& version, VersionRight right);

} // namespace desk
