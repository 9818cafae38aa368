#pragma once
// A box about a file the user named that was refused says why, where its words would not (a
// link another user made).
#include "platform/win/Types.h"

#include <QString>

namespace desk {

// `failure`, followed by the reason for `error` when one is known.
[[nodiscard]] QString withFileError(const QString& failure, win::DWORD error);

} // namespace desk
