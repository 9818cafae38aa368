#pragma once
// Every report profile of a server, in the order the server lists them, as the profile
// dialogs offer them: the first request's status (a failing call counts as -1) and the
// names received before the list ended (a negative status or a failing call ends it).
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace desk {

struct ReportProfileNames {
    std::int32_t firstStatus = -1;
    std::vector<QString> names;
    // A call failed: `names` is not the whole list (a failed list is never "no profiles").
    bool failed = false;
};

[[nodiscard]] ReportProfileNames listReportProfiles(qvlink::IClient* client);

} // namespace desk
