#pragma once
// The user's rights on an open report version, read from the version each time a command
// needs one, so that a command follows the rights the version has now. A right the version
// cannot tell is no answer either way: the command ends with a box that says so.
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

using VersionRight = win::HRESULT (qvlink::IReportVersion::*)(std::int32_t*);

// Whether the version grants the right; throws ViewerError when it cannot tell.
[[nodiscard]] bool versionAllows(qvlink::IReportVersion& version, VersionRight right);

} // namespace desk
