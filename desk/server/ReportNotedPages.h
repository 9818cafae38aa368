#pragma once
// The pages of a version that hold notes, as Go To Annotation and the note list read them: a
// list that could not be read whole is no list, never one without notes.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// In the server's order; nothing when a step of the list failed or there is no version.
[[nodiscard]] std::optional<std::vector<std::int32_t>>
notedPages(const ReportVersionHandle& version);

// What a window says of a list of noted pages that could not be read.
[[nodiscard]] FailureParts notedPagesFailure(CallRoute route);

} // namespace desk
