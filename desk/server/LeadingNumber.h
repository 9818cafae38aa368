#pragma once
// Numbers typed into the profile dialogs' number boxes, read as the dialogs read them: the
// value of the longest leading part that forms a decimal number (digits with at most one
// point, after leading blanks), 0 when there is none ("", ".", "abc"); so "1.2.3" is 1.2.
// Whole numbers are made from them with halves going to the even neighbour.
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace desk {

[[nodiscard]] double leadingNumber(const QString& text);
// The same with a sign allowed before the digits ("-3" is -3, "- 3" is 0).
[[nodiscard]] double signedLeadingNumber(const QString& text);
// The whole number a box means: the signed leading number rounded halves to even, however
// large.
[[nodiscard]] double wholeNumberOf(const QString& text);
// That number, or nothing when it lies outside [least, most].
[[nodiscard]] std::optional<std::int32_t>
wholeNumberIn(const QString& text, std::int32_t least,
              std::int32_t most = std::numeric_limits<std::int32_t>::max());
// The whole number nearest to `value`, halves to the even neighbour (12.5 is 12, 13.5 is 14).
[[nodiscard]] double roundHalfEven(double value);

} // namespace desk
