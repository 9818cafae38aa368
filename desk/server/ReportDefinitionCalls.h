#pragma once
// What the report window reads of the report profile it defines, through the gateway.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

namespace desk {

// The profile's name as the server keeps it.
[[nodiscard]] ServerValue<QString> definedProfileName(const ReportProfileHandle& profile);

} // namespace desk
