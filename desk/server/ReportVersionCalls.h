#pragma once
// What the report window's family reads of an open version and how it moves the version's
// current page, through the gateway: each call's result, never a value in place of one.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

[[nodiscard]] ServerValue<std::int32_t> versionPageCount(const ReportVersionHandle& version);
// The name of the version's report profile.
[[nodiscard]] ServerValue<QString> versionProfileName(const ReportVersionHandle& version);
[[nodiscard]] ServerValue<std::int32_t> versionNumber(const ReportVersionHandle& version);
// The name of the form overlay the version prints with; "" for none.
[[nodiscard]] ServerValue<QString> versionFormOverlay(const ReportVersionHandle& version);

enum class PageStep { First, Next, Previous, Last };
// Moves the version's current page: the move's result, with the number of the page it made
// current (0 when the moved page did not say its number, which then is not known).
[[nodiscard]] ServerValue<std::int32_t> stepVersionPage(const ReportVersionHandle& version,
                                                        PageStep step);

} // namespace desk
