/*
 * Checks the text's form by hand before converting it, then checks the range.
 */
#include "desk/common/WholeNumber.h"

namespace desk {

std::optional<std::int32_t> wholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    // 1 with a sign, else 0: the index of the first digit. An empty text or a lone sign ends
    // there.
    const qsizetype digits =
        !trimmed.isEmpty() && (trimmed.front() == u'-' || trimmed.front() == u'+');
    if (digits == trimmed.size()) return std::nullopt;
    for (qsizetype i = digits; i < trimmed.size(); ++i)
        if (trimmed[i] < u'0' || trimmed[i] > u'9') return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace desk
