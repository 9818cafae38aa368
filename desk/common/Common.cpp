/*
 * Holds the shared checks and conversions for typed keys, search criteria, dates and numbers. Date
 * parts go through wholeNumber and localeNumber, so they are read by the user's locale first and
 * in the C form second. IsValidDate and CriteriaDate both rely on readDate, so a date that passes
 * the check can also be converted. The functions keep no state between calls.
 */
#include "desk/common/Common.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <optional>

namespace desk::Common {

namespace {

// The name, decimal and code filters let backspace through; IsUpperLetter and IsDigitChar do not.
constexpr std::int16_t kBackspace = 8;

constexpr bool within(std::int16_t key, char first, char last)
{
    return key >= first && key <= last;
}

// The operators and connectors in code order: code = index + 1.
constexpr std::array<const char*, 7> kOperators{"=", "!=", ">", "<", ">=", "<=", "BW"};
constexpr std::array<const char*, 3> kConnectors{"AND", "OR", "END"};

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<const char*, N>& texts, const QString& text)
{
    // The match is exact, case and blanks included: "and" is not found.
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(texts[i])) return i;
    return std::nullopt;
}

// A number as the user's locale writes it, signs and separators included; blanks around it
// are allowed.
std::optional<double> localeNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::system().toDouble(text.trimmed(), &ok);
    if (ok) return value;
    // Numbers in the C form are read in every locale.
    const double plain = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(plain) : std::nullopt;
}

// Rounded to the nearest whole number, halves to the even one.
std::optional<long> wholeNumber(const QString& text)
{
    const auto value = localeNumber(text);
    // Infinities, NaN and anything beyond a thousand million are refused first, so the cast to
    // long stays in range even where long has 32 bits.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e9) return std::nullopt;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<long>(std::nearbyint(*value));
}

} // namespace

bool IsUpperLetter(std::int16_t keyAscii)
{
    return within(keyAscii, 'A', 'Z');
}
bool IsDigitChar(std::int16_t keyAscii)
{
    return within(keyAscii, '0', '9');
}

bool IsNameKey(std::int16_t keyAscii)
{
    return keyAscii == kBackspace || within(keyAscii, '0', '9') || within(keyAscii, 'A', 'Z') ||
           within(keyAscii, 'a', 'z') || keyAscii == '_';
}

bool IsDecimalKey(std::int16_t keyAscii)
{
    return keyAscii == kBackspace || within(keyAscii, '0', '9') || keyAscii == '.';
}

bool IsCodeKey(std::int16_t keyAscii)
{
    return keyAscii == kBackspace || within(keyAscii, 'A', 'Z') || within(keyAscii, '0', '9');
}

std::int16_t OperatorCode(const QString& text)
{
    const auto index = indexOf(kOperators, text);
    return index ? static_cast<std::int16_t>(*index + 1) : std::int16_t{-1};
}

QString OperatorText(std::int32_t code)
{
    // The range is checked before the code becomes an unsigned index, where 0 would wrap round to
    // a huge one.
    if (code < 1 || code > static_cast<std::int32_t>(kOperators.size())) return {};
    return QLatin1String(kOperators[static_cast<std::size_t>(code - 1)]);
}

std::int16_t ConnectorCode(const QString& text)
{
    const auto index = indexOf(kConnectors, text);
    return index ? static_cast<std::int16_t>(*index + 1) : std::int16_t{0};
}

QString ConnectorText(std::int32_t code)
{
    if (code == 1 || code == 2)
        return QLatin1String(kConnectors[static_cast<std::size_t>(code - 1)]);
    return QStringLiteral("END");
}

namespace {

struct DateParts {
    long month = 0, day = 0, year = 0;
};

// The month, day and year of a date IsValidDate accepts.
std::optional<DateParts> readDate(const QString& text)
{
    // Positions are 0-based here: the separators stand at 2 and 5.
    qsizetype first = text.indexOf(u'/');
    // A dash counts as the first separator only when the text has no slash at all. So "03/07-2001"
    // passes, but in "03-07/2001" the first separator is found at 5 and the text is refused.
    if (first < 0) first = text.indexOf(u'-');
    if (first < 0) return std::nullopt;
    qsizetype second = text.indexOf(u'/', first + 1);
    if (second < 0) second = text.indexOf(u'-', first + 1);
    if (first != 2 || second != 5 || text.size() != 10) return std::nullopt;

    const auto month = wholeNumber(text.mid(0, 2));
    const auto day = wholeNumber(text.mid(3, 2));
    const auto year = wholeNumber(text.mid(6, 4));
    if (!month || !day || !year) return std::nullopt;
    const DateParts date{*month, *day, *year};
    // The all-zero date must leave here, because the range check below would refuse its month and
    // day.
    if (date.month == 0 && date.day == 0 && date.year == 0) return date;
    if (date.day < 1 || date.day > 31 || date.month < 1 || date.month > 12) return std::nullopt;
    if ((date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11) &&
        date.day > 30)
        return std::nullopt;
    if (date.month == 2) {
        if (date.day > 29) return std::nullopt;
        // The year is checked before it is narrowed to 16 bits: four characters such as "1e8 " can
        // read as a far larger number.
        if (date.day == 29 && (date.year < 0 || date.year > 9999 ||
                               !IsLeapYear(static_cast<std::int16_t>(date.year))))
            return std::nullopt;
    }
    return date;
}

} // namespace

bool IsValidDate(const QString& text)
{
    return readDate(text).has_value();
}

QString CriteriaDate(const QString& text)
{
    const auto date = readDate(text);
    if (!date) return {};
    const auto padded = [](long value, int width) {
        // Zeros fill each part to its width, so month 3 becomes "03" and the all-zero date becomes
        // "00000000".
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    };
    return padded(date->year, 4) + padded(date->month, 2) + padded(date->day, 2);
}

bool IsLeapYear(std::int16_t year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsDashedNumber(const QString& text)
{
    QString rest = text;
    // "12-34" is tested as "1234". A text of dashes alone leaves nothing and is refused.
    rest.remove(u'-');
    return !rest.trimmed().isEmpty() && localeNumber(rest).has_value();
}

QString WithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

} // namespace desk::Common
