#pragma once
// A report version's size in bytes, as every window holds and shows it. The server sends it
// as an unsigned 32-bit number, and QvLink's automation members hand it on in a 32-bit long
// with the same bits: read back as this (desk/server/VersionSizeRead.h), a version of 2 GiB
// or more keeps its size instead of turning negative.
#include <QString>

#include <cstdint>

namespace desk {

using VersionSize = std::uint32_t;

// Digits grouped by threes with the user's digit-group separator; 0 gives "".
[[nodiscard]] QString versionSizeText(VersionSize size);

} // namespace desk
