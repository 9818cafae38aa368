#pragma once
// a * b / c with a 64-bit intermediate, rounded half away from zero; -1 when c is 0 or
// the result does not fit in 32 bits. Pixel, point and HIMETRIC conversions all go
// through it so they round the same way everywhere.
#include "platform/gdi/Types.h"

#include <cstdint>
#include <limits>

namespace gdi {

constexpr int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t divisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
    const std::int64_t signedProduct = c < 0 ? -product : product;
    const std::int64_t half = divisor / 2;
    const std::int64_t q = signedProduct >= 0 ? (signedProduct + half) / divisor
                                              : -((-signedProduct + half) / divisor);
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(q);
}

} // namespace gdi
