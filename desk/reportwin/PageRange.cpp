/*
 * Checks a typed page range in one pass from left to right and returns the message of the first
 * fault met. Items are split at commas and their fields at hyphens, while the highest page
 * accepted so far is carried from item to item.
 */
#include "desk/reportwin/PageRange.h"

#include <QStringList>

#include <limits>

namespace desk {

namespace {

// A field of digits only, saturated far beyond any page count.
std::optional<std::int64_t> wholeNumber(const QString& field)
{
    if (field.isEmpty()) return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Capping at 2147483648 keeps the multiplication from overflowing however many digits are
        // typed, and still exceeds any 32-bit page count.
        value = std::min<std::int64_t>(value * 10 + (c.unicode() - '0'),
                                       std::numeric_limits<std::int32_t>::max() + 1LL);
    }
    return value;
}

} // namespace

std::optional<QString> pageRangeFault(const QString& range, std::int32_t pageCount)
{
    // Starting at 0 also refuses page 0, as out of order.
    std::int64_t last = 0;
    for (const QString& item : range.trimmed().split(QLatin1Char(','))) {
        if (item.trimmed().isEmpty()) return QStringLiteral("Empty expression in range.");
        const QStringList fields = item.split(QLatin1Char('-'));
        std::int64_t first = 0;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Reached only after the first field has passed, so "x-2-3" is reported as non-numeric
            // but "1-2-3" as invalid.
            if (i == 1 && fields.size() > 2) return QStringLiteral("Invalid range expression.");
            const QString field = fields[i].trimmed();
            if (field.isEmpty()) return QStringLiteral("Empty field in range expression.");
            const std::optional<std::int64_t> value = wholeNumber(field);
            if (!value) return QStringLiteral("Non-numeric field in range expression.");
            // With "1-3,3" the second item starts at 3, not above the last page 3, and is refused;
            // "3-3" alone passes.
            if (i == 0 && *value <= last)
                return QStringLiteral("Range expressions are out of order.");
            if (*value > pageCount)
                return QStringLiteral("Range field is greater than number of pages.");
            if (i == 1 && *value < first) return QStringLiteral("Invalid range expression.");
            if (i == 0) first = *value;
            last = *value;
        }
    }
    return std::nullopt;
}

std::optional<QString> printRangeFault(const QString& box, std::int32_t pageCount)
{
    if (box.trimmed().isEmpty()) return QStringLiteral("Range is required");
    return pageRangeFault(box, pageCount);
}

} // namespace desk
