#pragma once
// The number that identifies the shown position to the host, which compares it with the
// last one it saw to tell whether the position changed.
#include <cstdint>

namespace lens {

// The decimal digits of `number` followed by those of `sum`, read back as a number. When
// the digits do not fit 32 bits the answer is a mix of them that is never 0, so that a
// long position never reads as "nothing shown" nor wraps onto a short one's value.
[[nodiscard]] std::int32_t joinIdNumber(std::int64_t number, std::int64_t sum);

// The identification number of a report page: its number + 1, by the same rule when
// that passes the 32-bit range.
[[nodiscard]] std::int32_t reportPageIdNumber(std::int32_t number);

} // namespace lens
