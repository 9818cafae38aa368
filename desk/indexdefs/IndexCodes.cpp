/*
 * Translates the numeric codes of index definitions into display texts. Two tables pair a long
 * editor text with a shorter list text, and an entry's position plus one is its code, so the order
 * of the entries fixes what a code means. The public functions only choose a table for the shared
 * templates, while the century text depends on the field type as well.
 */
#include "desk/indexdefs/IndexCodes.h"

#include <array>

namespace desk::indexcodes {
namespace {

struct Code {
    const char* editorText;
    const char* listText;
};

// Append only: inserting or moving an entry changes the text of existing codes and breaks the
// numbers in hasTwoDigitYear.
constexpr std::array<Code, 9> kFieldTypes{{
    {"Numeric", "Numeric"},
    {"Alphanumeric", "Alphanumeric"},
    {"Date (MM/DD/YY)", "MM/DD/YY"},
    {"Date (MM/DD/YYYY)", "MM/DD/YYYY"},
    {"Date (YY/MM/DD)", "YY/MM/DD"},
    {"Date (YYYY/MM/DD)", "YYYY/MM/DD"},
    {"Date (DD/MM/YY)", "DD/MM/YY"},
    {"Date (DD/MM/YYYY)", "DD/MM/YYYY"},
    {"Alphanumeric w/spaces", "Alphanumeric w/spaces"},
}};

// "Embeded Spaces" is the lists' own spelling.
constexpr std::array<Code, 13> kTestTypes{{
    {"Numeric", "Numeric"},
    {"Blank", "Blank"},
    {"Alphanumeric", "Alphanumeric"},
    {"Literal", "Literal"},
    {"Alpha", "Alpha"},
    {"Punctuation", "Punctuation"},
    {"Date (MM/DD/YY)", "MM/DD/YY"},
    {"Date (MM/DD/YYYY)", "MM/DD/YYYY"},
    {"Date (YY/MM/DD)", "YY/MM/DD"},
    {"Date (YYYY/MM/DD)", "YYYY/MM/DD"},
    {"Date (DD/MM/YY)", "DD/MM/YY"},
    {"Date (DD/MM/YYYY)", "DD/MM/YYYY"},
    {"Embedded Spaces", "Embeded Spaces"},
}};

template <std::size_t N> QStringList editorTexts(const std::array<Code, N>& table)
{
    QStringList texts;
    for (const Code& code : table)
        texts << QString::fromLatin1(code.editorText);
    return texts;
}

template <std::size_t N> QString listText(const std::array<Code, N>& table, std::int32_t code)
{
    // Checked before the subtraction, so 0 or a negative code cannot index the table. With nine
    // entries, code 9 reads position 8 and code 10 gives an empty text.
    if (code < 1 || code > static_cast<std::int32_t>(N)) return {};
    return QString::fromLatin1(table[static_cast<std::size_t>(code - 1)].listText);
}

} // namespace

QStringList fieldTypeEditorTexts()
{
    return editorTexts(kFieldTypes);
}
QString fieldTypeListText(std::int32_t code)
{
    return listText(kFieldTypes, code);
}
bool hasTwoDigitYear(std::int32_t fieldType)
{
    // Positions 2, 4 and 6 of kFieldTypes. Test type codes number the same dates differently
    // (MM/DD/YY is 7 there), so they must not be passed here.
    return fieldType == 3 || fieldType == 5 || fieldType == 7;
}

QStringList testTypeEditorTexts()
{
    return editorTexts(kTestTypes);
}
QString testTypeListText(std::int32_t code)
{
    return listText(kTestTypes, code);
}

QString centuryListText(std::int32_t fieldType, std::int32_t century)
{
    // The type is tested first, so a century code left on a four-digit-year field, such as type 4
    // with century 1, shows nothing.
    if (!hasTwoDigitYear(fieldType)) return {};
    switch (century) {
    case k20thCentury: return QStringLiteral("1900-1999");
    case k21stCentury: return QStringLiteral("2000-2099");
    case kCrossCentury: return QStringLiteral("1950-2049");
    default: return {};
    }
}

} // namespace desk::indexcodes
