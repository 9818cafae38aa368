/*
 * Reads a number from the start of a box's text, rounds it and checks its range, each function
 * building on the one before: "2.5" gives 2, "3.5" gives 4.
 */
#include "desk/indexdefs/BoxNumber.h"

#include <cmath>

namespace desk::boxnumber {

double numericValue(const QString& text)
{
    QString number;
    bool point = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            // Whatever follows is ignored: "12.3.4" reads as 12.3.
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<std::int32_t> rounded(const QString& text, std::int32_t largest)
{
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double whole = std::nearbyint(numericValue(text));
    // Compared as a double first, because converting a value too large for the integer is
    // undefined.
    if (whole > static_cast<double>(largest)) return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::optional<std::int32_t> placing(const QString& text, std::int32_t largest)
{
    const auto value = rounded(text, largest);
    if (!value || *value < 1) return std::nullopt;
    return value;
}

} // namespace desk::boxnumber
