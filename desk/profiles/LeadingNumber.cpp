#include "desk/profiles/LeadingNumber.h"

#include <cfenv>
#include <cmath>

namespace desk {

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const qsizetype start = i;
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

double roundHalfEven(double value)
{
    // nearbyint rounds in the current mode; the program never leaves the default one,
    // which takes halves to even.
    return std::nearbyint(value);
}

} // namespace desk
