#pragma once
// The length of a fixed-width text field up to its first NUL, eight bytes at a time: the
// catalogue lists hold a great many short fields, and a byte loop's mispredicted exit
// costs more than the rest of decoding a record.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qvlink {

namespace detail {

// The lowest set bit of the result marks the first NUL of the word in memory order; bits
// above it may be false alarms, which the first one never is.
[[nodiscard]] inline std::uint64_t nulBytes(const char* at)
{
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, at, sizeof word);
    } else {
        for (int i = 0; i < 8; ++i)
            word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    }
    return (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
}

} // namespace detail

[[nodiscard]] inline std::size_t textLength(const char* field, std::size_t width)
{
    std::size_t n = 0;
    for (; n + 8 <= width; n += 8)
        if (const std::uint64_t nul = detail::nulBytes(field + n))
            return n + static_cast<std::size_t>(std::countr_zero(nul)) / 8;
    if (n == width) return n;
    if (width >= 8) {
        // The last word overlaps bytes already known to hold no NUL.
        const std::size_t last = width - 8;
        const std::uint64_t nul = detail::nulBytes(field + last);
        return nul == 0 ? width : last + static_cast<std::size_t>(std::countr_zero(nul)) / 8;
    }
    while (n < width && field[n] != '\0')
        ++n;
    return n;
}

} // namespace qvlink
