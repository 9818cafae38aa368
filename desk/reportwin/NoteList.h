#pragma once
// The note list's text: for each noted page a block of a banner with its number, the note
// as stored and two line ends.
#include <QString>

#include <cstdint>

namespace desk {

[[nodiscard]] QString noteListBlock(std::int32_t page, const QString& note);

} // namespace desk
