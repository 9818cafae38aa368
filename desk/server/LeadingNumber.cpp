/*
 * Scans the leading decimal part out of typed text and converts it; the whole-number readers round
 * that result before a range is tested.
 */
#include "desk/server/LeadingNumber.h"

#include <cfenv>
#include <cmath>

namespace desk {

namespace {

double readNumber(const QString& text, bool sign)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
    if (sign && i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point)
            point = true;
        else if (c < u'0' || c > u'9')
            break;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

double leadingNumber(const QString& text)
{
    return readNumber(text, false);
}

double signedLeadingNumber(const QString& text)
{
    return readNumber(text, true);
}

double wholeNumberOf(const QString& text)
{
    return roundHalfEven(signedLeadingNumber(text));
}

std::optional<std::int32_t> wholeNumberIn(const QString& text, std::int32_t least,
                                          std::int32_t most)
{
    const double value = wholeNumberOf(text);
    // Tested before the cast, which is undefined for a double outside the int32 range. Rounding
    // came first: with `least` 1, "0.6" is 1 and passes, "0.5" is 0 and does not.
    if (value < least || value > most) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

double roundHalfEven(double value)
{
    // nearbyint rounds in the current mode; the program never leaves the default one,
    // which takes halves to even.
    return std::nearbyint(value);
}

} // namespace desk
