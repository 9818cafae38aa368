/*
 * Turns the type codes of an export into list positions and texts, and the text of number and name
 * boxes into the values kept. The type lookups share one table, whose row index is the position
 * that column letters and test types are mapped to. Number boxes go through BoxNumber and then
 * RoundHalfEven, so positions, lengths and the check for a missing number read the same text
 * alike.
 */
#include "desk/export/ExportCodes.h"

#include "desk/common/Common.h"
#include "desk/common/TypedNumber.h"

#include <array>
#include <cmath>
#include <limits>

namespace desk::ExportCodes {

namespace {

struct TypeTexts {
    const char* list;
    const char* test;
    const char* field;
};

// The order is part of the stored codes: row 0 is the letter b and row 17, Numeric, the letter s.
// Moving a row would give another meaning to columns already saved.
constexpr std::array<TypeTexts, kTypeCount> kTypes{{
    {"Alphanumeric", "Alphanumeric", "Alphanumeric"},
    {"Blank", "Blank", "Blank"},
    {"Currency", "Currency", "Currency"},
    {"Date (MM/DD/YY)", "MM/DD/YY", "MM/DD/YY"},
    {"Date (MM/DD/YYYY)", "MM/DD/YYYY", "MM/DD/YYYY"},
    {"Date (DD/MM/YY)", "DD/MM/YY", "DD/MM/YY"},
    {"Date (DD/MM/YYYY)", "DD/MM/YYYY", "DD/MM/YYYY"},
    {"Date (YY/MM/DD)", "YY/MM/DD", "YY/MM/DD"},
    {"Date (YYYY/MM/DD)", "YYYY/MM/DD", "YYYY/MM/DD"},
    {"Date (MM-DD-YY)", "MM-DD-YY", "MM-DD-YY"},
    {"Date (MM-DD-YYYY)", "MM-DD-YYYY", "MM-DD-YYYY"},
    {"Date (DD-MM-YY)", "DD-MM-YY", "DD-MM-YY"},
    {"Date (DD-MM-YYYY)", "DD-MM-YYYY", "DD-MM-YYYY"},
    {"Date (YY-MM-DD)", "YY-MM-DD", "YY-MM-DD"},
    {"Date (YYYY-MM-DD)", "YYYY-MM-DD", "YYYY-MM-DD"},
    {"Alphanumeric w/spaces", "Embeded Spaces", "Alphanumeric w/spaces"},
    {"Literal", "Literal", "Literal"},
    {"Numeric", "Numeric", "Numeric"},
    {"Punctuation", "Punctuation", "Punctuation"},
    {"HH:MM", "HH:MM", "HH:MM"},
    {"HH:MM:SS", "HH:MM:SS", "HH:MM:SS"},
    {"Zero", "Zero", "Zero"},
}};

bool inList(std::int32_t position)
{
    return position >= 0 && position < kTypeCount;
}

} // namespace

const QStringList& TypeListTexts()
{
    static const QStringList texts = [] {
        QStringList out;
        for (const TypeTexts& t : kTypes)
            out << QString::fromLatin1(t.list);
        return out;
    }();
    return texts;
}

QString TestListText(std::int32_t position)
{
    return inList(position) ? QString::fromLatin1(kTypes[std::size_t(position)].test) : QString();
}

std::optional<QString> FieldListText(const QString& columnType)
{
    const auto position = ColumnTypePosition(columnType);
    if (!position) return std::nullopt;
    return QString::fromLatin1(kTypes[std::size_t(*position)].field);
}

std::optional<int> ColumnTypePosition(const QString& columnType)
{
    if (columnType.size() != 1) return std::nullopt;
    // The letter e gives 3, Date (MM/DD/YY); the letter a gives -1 and is refused like any other
    // position outside the table.
    const int position = columnType.at(0).unicode() - u'b';
    if (!inList(position)) return std::nullopt;
    return position;
}

QString ColumnTypeLetter(int position)
{
    // The position is not checked here, so it has to be one from the table.
    return QString(QChar(char16_t(u'b' + position)));
}

int TestTypePosition(std::int32_t testType)
{
    // An unknown test type falls back to the first entry, while TestListText gives an empty text
    // for it.
    return inList(testType) ? testType : 0;
}

double BoxNumber(const QString& text)
{
    const TypedNumber read = readTypedNumber(text);
    if (!read.fault) return read.value;
    // Digits past 32 bits are read as they are: a position is shown one more than it is
    // kept, and one more than the width is refused naming the box's range.
    if (*read.fault == TypedNumberFault::TooLarge) return text.trimmed().toDouble();
    return 0.0;
}

std::int32_t RoundHalfEven(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // The limits are tested before the cast, because converting a double outside the 32-bit range
    // is undefined.
    if (rounded <= low) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= high) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

bool IsMissing(const QString& text)
{
    // Rounding comes first, so 0.5 becomes 0 and is missing, while 0.6 becomes 1 and is not.
    return RoundHalfEven(BoxNumber(text)) < 1;
}

std::int32_t StoredPosition(const QString& text)
{
    // One is taken off before rounding, which matters for halves: 2.5 gives 1.5 and then 2, where
    // rounding first would give 1. An empty or zero position ends at 0, not -1.
    return std::max(0, RoundHalfEven(BoxNumber(text) - 1.0));
}

std::int32_t StoredLength(const QString& text)
{
    return RoundHalfEven(BoxNumber(text));
}

QString NameBoxText(const QString& text)
{
    QString out;
    for (const QChar c : text.toUpper())
        if (c == u' ' || (c.unicode() < 128 && c != u'\b' && Common::IsNameKey(c.unicode())))
            out += c;
    return out;
}

QString UnusedName(const QStringList& taken, const QString& stem)
{
    // The lowest free number wins, so gaps are filled: with 1 and 3 taken, the name ends in 2.
    for (int n = 1;; ++n) {
        const QString name = stem + QStringLiteral("deleted-%1").arg(n);
        if (!taken.contains(name)) return name;
    }
}

} // namespace desk::ExportCodes
