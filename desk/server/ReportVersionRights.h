#pragma once
// The user's rights on an open report version, as the version gives them now.
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

namespace desk {

enum class VersionRight {
    CopyToClipboard,
    Email,
    Print,
    Export,
    ExportTemplate,
    ViewAnnotations,
    UpdateAnnotations,
    DeleteAnnotations,
    Overlay,
};

// Whether the version grants the right; the read's result says whether it could tell.
[[nodiscard]] ServerValue<bool> versionRight(const ReportVersionHandle& version,
                                             VersionRight right);

} // namespace desk
