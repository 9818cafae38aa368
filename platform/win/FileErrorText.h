#pragma once
// Why a file the user named was refused where the box's own words and number would not say
// it, for the box that tells of the failure.
#include "platform/win/Types.h"

#include <string_view>

namespace win {

// The reason for `error` from a writer of a file the user named; empty for the errors the
// box tells as it always has.
[[nodiscard]] std::string_view fileErrorText(DWORD error);

} // namespace win
