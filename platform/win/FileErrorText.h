#pragma once
// Why a file the user named was refused where the box's own words and number would not say
// it, for the box that tells of the failure, and where a run that could not put its file in
// place kept what it wrote.
#include "platform/win/Types.h"

#include <string>
#include <string_view>

namespace win {

// The reason for `error` from a writer of a file the user named; empty for the errors the
// box tells as it always has.
[[nodiscard]] std::string_view fileErrorText(DWORD error);

// A writer that kept its new contents beside a file it could not write notes where, for the
// next box about a file to say; taking the note clears it (empty when there is none).
void noteKeptCopy(const std::string& path);
[[nodiscard]] std::string takeKeptCopy();

} // namespace win
