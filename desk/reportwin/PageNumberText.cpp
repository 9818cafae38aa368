/*
 * Collects the longest numeric beginning of the text into a plain string, then converts, rounds
 * and range-checks it; "1 2abc" gives 12.
 */
#include "desk/reportwin/PageNumberText.h"

#include <cmath>
#include <limits>
#include <string>

namespace desk {

std::int32_t pageNumberOf(const QString& text)
{
    // The characters that can still extend the number read so far.
    std::string number;
    // Digits before and after the exponent mark are tracked apart, so "5e+" can be cut back to "5"
    // after the loop.
    bool digits = false, point = false, exponent = false, exponentDigits = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') continue;
        // A character outside ASCII becomes 0, which matches no branch and ends the number.
        const char ch = static_cast<char>(c.unicode() < 128 ? c.unicode() : 0);
        if (ch >= '0' && ch <= '9') {
            (exponent ? exponentDigits : digits) = true;
        } else if ((ch == '+' || ch == '-') &&
                   (number.empty() || (exponent && !exponentDigits &&
                                       (number.back() == 'e' || number.back() == 'E')))) {
        } else if (ch == '.' && !point && !exponent) {
            point = true;
        } else if ((ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') && digits && !exponent) {
            exponent = true;
            // Written as "e" whichever mark was typed, since strtod does not take "d" as an
            // exponent: "1d2" becomes "1e2", page 100.
            number += 'e';
            continue;
        } else {
            break;
        }
        number += ch;
    }
    // An exponent mark without digits is not part of the number.
    if (exponent && !exponentDigits) number.erase(number.find('e'));
    if (!digits) return 0;
    const double value = std::strtod(number.c_str(), nullptr);
    const double rounded = std::nearbyint(value);
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(rounded) || rounded > std::numeric_limits<std::int32_t>::max() ||
        rounded < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(rounded);
}

} // namespace desk
