#include "lens/IndexIdNumber.h"

#include <charconv>
#include <limits>
#include <string>

namespace lens {

namespace {

// FNV-1a over the digits, kept off 0 and off the range a fitting join can give, so that
// a mixed value never equals the value of a position whose digits fit.
std::int32_t mixDigits(const std::string& digits)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : digits) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Negative and never 0: joins of non-negative parts are never negative.
    return static_cast<std::int32_t>(hash | 0x80000000u);
}

std::int32_t fromDigits(const std::string& digits)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() ||
        value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return mixDigits(digits);
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t joinIdNumber(std::int64_t number, std::int64_t sum)
{
    return fromDigits(std::to_string(number) + std::to_string(sum));
}

std::int32_t reportPageIdNumber(std::int32_t number)
{
    return fromDigits(std::to_string(static_cast<std::int64_t>(number) + 1));
}

} // namespace lens
