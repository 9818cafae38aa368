#pragma once
// A whole number as the windows' lists and fields show one: decimal digits with an optional
// sign and blanks around them, within 32 bits. Anything else (a fraction, "1x", an empty
// text) is no number, where the toolkit's conversions would round or raise.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

[[nodiscard]] std::optional<std::int32_t> wholeNumber(const QString& text);

} // namespace desk
