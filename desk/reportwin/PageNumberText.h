#pragma once
// The page number a user typed: the text read as a number up to the first character that
// cannot belong to one (blanks anywhere are skipped; a sign, decimals and an exponent
// count), rounded to the nearest whole number with halves going to the even one. A text
// that holds no number, or one too large for a page number, reads as 0.
#include <QString>

#include <cstdint>

namespace desk {

[[nodiscard]] std::int32_t pageNumberOf(const QString& text);

} // namespace desk
