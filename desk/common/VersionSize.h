#pragma once
// A report version's size in bytes, as every window holds and shows it. The server sends it
// as an unsigned 32-bit number, and QvLink's automation members hand it on in a 32-bit long
// with the same bits: read back through here, a version of 2 GiB or more keeps its size
// instead of turning negative.
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>

namespace desk {

using VersionSize = std::uint32_t;

// The size a catalogue record gives; 0 when it cannot be read.
[[nodiscard]] VersionSize versionSizeOf(qvlink::IReportCatalog& catalog);
// Digits grouped by threes with the user's digit-group separator; 0 gives "".
[[nodiscard]] QString versionSizeText(VersionSize size);

} // namespace desk
