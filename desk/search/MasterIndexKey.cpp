#include "desk/search/MasterIndexKey.h"

#include "desk/common/Common.h"

namespace desk {

namespace {

constexpr std::int32_t kDateWidth = 8;
constexpr std::int32_t kEqual = 1;
constexpr std::int32_t kBeginsWith = 7;
bool isDate(std::int32_t type)
{
    return type >= 3 && type <= 8;
}

// A text field's pattern from the text that counts for it (trimmed, or as typed for a field
// whose blanks count). A text too long is cut as it counts: a full-length value typed with a
// leading blank is that value, not its blank and all but its last character.
QString textPattern(const QString& counted, std::int32_t op, std::int32_t length,
                    std::int32_t position, std::int32_t lastValued)
{
    if (counted.size() >= length) return counted.left(length);
    if (op == kEqual && counted.isEmpty() && lastValued >= 0) return QString(length, u'_');
    if (op == kBeginsWith && position >= lastValued) return counted;
    return counted.leftJustified(length, op == kBeginsWith ? u'_' : u' ');
}

} // namespace

QString FormatKeyField(const QString& value, std::int32_t op, std::int32_t type,
                       std::int32_t length, std::int32_t position, std::int32_t lastValued)
{
    const QString trimmed = value.trimmed();
    if (type == 1) {
        if (trimmed.size() >= length) return trimmed.left(length);
        if (op == kBeginsWith)
            return position < lastValued ? trimmed.leftJustified(length, u'_') : trimmed;
        if (op == kEqual && trimmed.isEmpty() && lastValued >= 0) return QString(length, u'_');
        return trimmed.rightJustified(length, u'0');
    }
    if (type == 2) return textPattern(trimmed, op, length, position, lastValued);
    // A field whose blanks count keeps them, and still takes exactly its width, so that the
    // fields after it stay in their places.
    if (type == 9) return textPattern(value, op, length, position, lastValued);
    if (isDate(type)) {
        // The shared date check read month, day and year; the pattern is made of what it read.
        if (!trimmed.isEmpty())
            if (const QString date = Common::CriteriaDate(trimmed); !date.isEmpty()) return date;
        if (op == kEqual && lastValued >= 0) return QString(kDateWidth, u'_');
        if (op == kBeginsWith) return position < lastValued ? QString(kDateWidth, u'_') : QString();
        return QString(kDateWidth, u' ');
    }
    return trimmed;
}

std::optional<QString> FormatFieldValue(const QString& value, std::int32_t type)
{
    if (type == 1) {
        if (!Common::IsDashedNumber(value)) return std::nullopt;
        return value;
    }
    if (type == 2 || type == 9) return value;
    if (isDate(type)) return value.mid(4, 2) + u'/' + value.mid(6, 2) + u'/' + value.left(4);
    return QString();
}

} // namespace desk
