/*
 * Reads a typed count by sorting the trimmed text into one fault after another, and converts only
 * what is left as plain digits. The order of the tests decides which reason the user is told, and
 * the fault text quotes the input trimmed the same way.
 */
#include "desk/common/TypedNumber.h"

#include <limits>

namespace desk {

namespace {

bool isDigit(QChar c)
{
    // Only ASCII digits: QChar::isDigit also takes those of other scripts, for which subtracting
    // '0' gives no digit value.
    return c >= u'0' && c <= u'9';
}

// Digits with at most one decimal point among or around them, at least one digit.
bool isDecimal(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    // The size test refuses a lone "."; "5." and ".5" pass, "1.2.3" does not.
    if (point < 0 || text.lastIndexOf(u'.') != point || text.size() < 2) return false;
    for (const QChar c : text)
        if (c != u'.' && !isDigit(c)) return false;
    return true;
}

bool isDigits(QStringView text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

} // namespace

TypedNumber readTypedNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {0, TypedNumberFault::Empty};
    const QStringView view(trimmed);
    if (isDecimal(view)) return {0, TypedNumberFault::Fraction};
    // "-5" and "-2.5" are both negative, while "-" and "--5" fall through to not a number.
    if (view.front() == u'-' && (isDigits(view.mid(1)) || isDecimal(view.mid(1))))
        return {0, TypedNumberFault::Negative};
    if (!isDigits(view)) return {0, TypedNumberFault::NotANumber};
    std::int64_t value = 0;
    for (const QChar c : view) {
        value = value * 10 + (c.unicode() - u'0');
        // Tested after each digit, so the value never exceeds 2147483647 before the next
        // multiplication and 64 bits cannot overflow, however long the text.
        if (value > std::numeric_limits<std::int32_t>::max())
            return {0, TypedNumberFault::TooLarge};
    }
    return {static_cast<std::int32_t>(value), std::nullopt};
}

QString typedNumberFaultText(const QString& text, TypedNumberFault fault)
{
    const QString quoted = u'"' + text.trimmed() + u'"';
    switch (fault) {
    case TypedNumberFault::Empty: return QStringLiteral("No number was typed");
    case TypedNumberFault::Negative: return quoted + QStringLiteral(" is a negative number");
    case TypedNumberFault::Fraction: return quoted + QStringLiteral(" is not a whole number");
    case TypedNumberFault::NotANumber: return quoted + QStringLiteral(" is not a number");
    case TypedNumberFault::TooLarge:
        return quoted + QStringLiteral(" is larger than any number taken (") +
               QString::number(std::numeric_limits<std::int32_t>::max()) + u')';
    }
    return quoted + QStringLiteral(" is not a number");
}

} // namespace desk
