#pragma once
// A report version's size as a catalogue record gives it (VersionSize.h says how it is stored).
#include "desk/common/VersionSize.h"
#include "desk/server/Handles.h"

namespace desk {

// The size a catalogue record gives; 0 when it cannot be read.
[[nodiscard]] VersionSize versionSizeOf(qvlink::IReportCatalog& catalog);

} // namespace desk
