/*
 * Checks a typed page range from left to right and words the first fault found. rangeBoxFault
 * deals with a blank box and leaves the rest to pageRangeFault; withheldRangeFault then expects a
 * range that passed, because it skips items it cannot read instead of reporting them.
 */
#include "desk/common/PageRange.h"

#include "desk/common/TypedNumber.h"

#include <QStringList>

namespace desk {

namespace {

const QString kPagesFromOne = QStringLiteral("; page numbers start at 1.");

QString noPage(const QString& field, TypedNumberFault fault)
{
    return typedNumberFaultText(field, fault) + kPagesFromOne;
}

} // namespace

std::optional<QString> pageRangeFault(const QString& range, std::int32_t pageCount)
{
    // The last page named so far, carried from item to item. Starting at 0 lets the first item
    // begin at page 1.
    std::int64_t last = 0;
    for (const QString& item : range.trimmed().split(QLatin1Char(','))) {
        if (item.trimmed().isEmpty()) return QStringLiteral("Empty expression in range.");
        const QStringList fields = item.split(QLatin1Char('-'));
        // "-1" (and "-1-3") starts with a page number below 1, not a span that lacks its
        // first page.
        if (fields.size() > 1 && fields[0].trimmed().isEmpty() && !readTypedNumber(fields[1]).fault)
            return noPage(u'-' + fields[1].trimmed(), TypedNumberFault::Negative);
        std::int64_t first = 0;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Reached only after the first field was found good, so "1-2-3" is an invalid
            // expression while "x-2-3" is reported as non-numeric.
            if (i == 1 && fields.size() > 2) return QStringLiteral("Invalid range expression.");
            const QString field = fields[i].trimmed();
            if (field.isEmpty()) return QStringLiteral("Empty field in range expression.");
            const TypedNumber read = readTypedNumber(field);
            // Tested before the general fault below, so that a number too large to read gets the
            // same words as one past the last page.
            if (read.fault == TypedNumberFault::TooLarge)
                return QStringLiteral("Range field is greater than number of pages.");
            if (read.fault == TypedNumberFault::Fraction) return noPage(field, *read.fault);
            if (read.fault) return QStringLiteral("Non-numeric field in range expression.");
            if (read.value == 0) return QStringLiteral("\"0\" names no page") + kPagesFromOne;
            // "1-3,5" passes, as 5 is above 3, but "1-3,3" fails because a page may not be named
            // twice. Only an item's first field is held to this.
            if (i == 0 && read.value <= last)
                return QStringLiteral("Range expressions are out of order.");
            if (read.value > pageCount)
                return QStringLiteral("Range field is greater than number of pages.");
            // Equal ends are allowed: "5-5" is page 5 alone, while "5-4" is refused.
            if (i == 1 && read.value < first) return QStringLiteral("Invalid range expression.");
            if (i == 0) first = read.value;
            last = read.value;
        }
    }
    return std::nullopt;
}

QString pagesWithheldAfter(std::int32_t lastSeen)
{
    return QStringLiteral("page level security lets you see no page after page ") +
           QString::number(lastSeen) + u'.';
}

std::optional<QString> withheldRangeFault(const QString& range, std::int32_t lastSeen)
{
    for (const QString& item : range.trimmed().split(QLatin1Char(','))) {
        const TypedNumber first = readTypedNumber(item.section(QLatin1Char('-'), 0, 0));
        // One item that starts on a page the user may see is enough. With 10 as the last such
        // page, "8-12" passes and "11,13-14" is refused.
        if (!first.fault && first.value >= 1 && first.value <= lastSeen) return std::nullopt;
    }
    return QStringLiteral("The range ") + range.trimmed() +
           QStringLiteral(" names only pages withheld from you: ") + pagesWithheldAfter(lastSeen);
}

std::optional<QString> rangeBoxFault(const QString& box, std::int32_t pageCount)
{
    // Asked first, since pageRangeFault would call a blank box an empty expression.
    if (box.trimmed().isEmpty()) return QStringLiteral("Range is required");
    return pageRangeFault(box, pageCount);
}

} // namespace desk
