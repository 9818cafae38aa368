/*
 * Turns a box's text into a number or a refusal: the loaded number for text left as shown, then
 * the empty box's number, then the typed number checked against the range.
 */
#include "desk/common/NumberBox.h"

#include "desk/common/TypedNumber.h"

namespace desk {

BoxNumber NumberBox::read(const QString& typed, const Range& range) const
{
    // The match is exact and made before trimming, so " 5" in a box that showed "5" counts as
    // typed. A box built without a number skips this, or its empty text would pass as unchanged.
    if (loaded_ && typed == shown_) return {loaded_, QString(), false};
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty() && range.empty) return {range.empty, QString(), true};
    // A minus sign is read only where the range goes below 0.
    const bool negative = range.least < 0 && trimmed.startsWith(u'-');
    const TypedNumber read = readTypedNumber(negative ? trimmed.mid(1) : trimmed);
    if (read.fault) {
        // A minus sign alone is no number, not an empty box.
        const TypedNumberFault fault = negative && *read.fault == TypedNumberFault::Empty
                                           ? TypedNumberFault::NotANumber
                                           : *read.fault;
        return {std::nullopt,
                typedNumberFaultText(typed, fault) + QStringLiteral(". ") + range.asked, true};
    }
    // Held in 64 bits so that the range is checked before the cast below: with a least of -5, "-7"
    // becomes -7 and is refused.
    const std::int64_t value = negative ? -std::int64_t{read.value} : read.value;
    if (value < range.least || value > range.most) return {std::nullopt, range.asked, true};
    return {static_cast<std::int32_t>(value), QString(), true};
}

QString numberFromTo(std::int32_t least, std::int32_t most)
{
    return QStringLiteral("Please enter a number from %1 to %2.").arg(least).arg(most);
}

} // namespace desk
