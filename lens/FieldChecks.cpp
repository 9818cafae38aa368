/*
 * Cuts a field's value out of page text and decides whether it passes a numbered test. ValueAtLine
 * walks to the line and leaves the column cut to ValueAtLineStart, while ValueInLine cuts for
 * itself and gives blanks where the line is too short. The three test functions map a type number
 * to the same small checks and differ in numbering, separators and trimming. Nothing is kept
 * between calls, so they can run in any order.
 */
#include "lens/FieldChecks.h"
#include "lens/PageText.h"

#include <algorithm>
#include <array>

namespace lens {

namespace {

// ASCII digits alone count, which is what lets twoDigits get a number by subtracting u'0'.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isPunctuation(char16_t c)
{
    return c >= 0x21 && c <= 0x7E && !isLetter(c) && !isDigit(c);
}

bool hasBlank(std::u16string_view value)
{
    return value.find(u' ') != std::u16string_view::npos;
}

bool allOf(std::u16string_view value, bool (*test)(char16_t))
{
    // std::all_of is true for an empty range, so an empty value is turned away first. Nothing is
    // trimmed: "AB " fails the letter test.
    return !value.empty() && std::all_of(value.begin(), value.end(), test);
}

std::int64_t clampedLength(std::int64_t length)
{
    // A negative length becomes 0 here, so the callers' casts to size_t cannot wrap to a huge
    // number.
    return std::clamp<std::int64_t>(length, 0, kMaxFieldLength);
}

// The value padded with blanks to `length` characters.
std::u16string padded(std::u16string_view value, std::int64_t length)
{
    std::u16string text(value);
    const auto wanted = static_cast<std::size_t>(clampedLength(length));
    // A value longer than the wanted length stays uncut: "ABCD" with length 3 is still compared as
    // "ABCD".
    if (text.size() < wanted) text.append(wanted - text.size(), u' ');
    return text;
}

// A number read from two digits at `at`; the caller has checked they are digits.
int twoDigits(std::u16string_view text, std::size_t at)
{
    return (text[at] - u'0') * 10 + (text[at + 1] - u'0');
}

bool digitsAt(std::u16string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!isDigit(text[i])) return false;
    return true;
}

bool numericTest(std::u16string_view value, bool wholeValue)
{
    const std::u16string_view trimmed = TrimTrailing(value);
    // White space alone fails either way. The flag matters for a trailing VT or FF, which
    // TrimTrailing removes but IsNumeric rejects: "12" followed by an FF passes trimmed and fails
    // whole.
    return !trimmed.empty() && IsNumeric(wholeValue ? value : trimmed);
}

constexpr std::array<DateLayout, 6> kIndexTestDates = {DateLayout::MMDDYY, DateLayout::MMDDYYYY,
                                                       DateLayout::YYMMDD, DateLayout::YYYYMMDD,
                                                       DateLayout::DDMMYY, DateLayout::DDMMYYYY};
// Indexed by column type minus 3 for u'/' and minus 9 for u'-', so both ranges rely on this order.
constexpr std::array<DateLayout, 6> kExportDates = {DateLayout::MMDDYY, DateLayout::MMDDYYYY,
                                                    DateLayout::DDMMYY, DateLayout::DDMMYYYY,
                                                    DateLayout::YYMMDD, DateLayout::YYYYMMDD};

// HH:MM (5 to 8 characters) or HH:MM:SS (8 to 11), an AM/PM after the time when longer.
bool timeTest(std::u16string_view value, bool withSeconds)
{
    std::u16string t(TrimTrailing(value));
    const std::size_t shortest = withSeconds ? 8 : 5;
    // Also keeps front() below off an empty string. The three extra characters leave room for a
    // blank and AM or PM: "09:30 PM" has 5 + 3 = 8.
    if (t.size() < shortest || t.size() > shortest + 3) return false;
    // An hour padded with a blank is read as if it had a zero: " 9:30" becomes "09:30".
    if (t.front() == u' ') t.front() = u'0';
    if (!IsTime(t, withSeconds)) return false;
    return t.size() == shortest || IsAmPm(std::u16string_view(t).substr(shortest));
}

} // namespace

bool IsWhite(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::u16string_view TrimTrailing(std::u16string_view text)
{
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// Accepts one run of digits, points and commas, with signs, brackets, dollar signs and blanks
// around it. "(1,234.50)" leaves the single piece "1,234.50" and passes; "12-34" leaves two pieces
// and fails.
bool IsNumeric(std::u16string_view text)
{
    const auto allowed = [](char16_t c) {
        return isDigit(c) || c == u'.' || c == u',' || c == u'(' || c == u')' || c == u'-' ||
               c == u'+' || c == u'$' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    if (!std::all_of(text.begin(), text.end(), allowed)) return false;
    const auto cuts = [](char16_t c) {
        return c == u'(' || c == u')' || c == u'-' || c == u'+' || c == u'$' || c == u' ' ||
               c == u'\t' || c == u'\r' || c == u'\n';
    };
    std::u16string_view piece;
    int pieces = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !cuts(text[end]))
            ++end;
        if (end > start) {
            ++pieces;
            piece = text.substr(start, end - start);
        }
        start = end + 1;
    }
    // The count is tested first because front() needs a piece that is not empty, and a text of
    // signs alone gives none.
    if (pieces != 1 || piece.front() == u',') return false;
    bool anyDigit = false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (isDigit(piece[i])) anyDigit = true;
        if (piece[i] != u',') continue;
        if (i == 0 || !isDigit(piece[i - 1]) || !digitsAt(piece, i + 1, 3)) return false;
    }
    return anyDigit;
}

bool IsDate(std::u16string_view text, DateLayout layout, char16_t separator)
{
    struct Places {
        std::size_t month, day, year, yearDigits;
    };
    Places at{};
    switch (layout) {
    case DateLayout::MMDDYY: at = {0, 3, 6, 2}; break;
    case DateLayout::MMDDYYYY: at = {0, 3, 6, 4}; break;
    case DateLayout::DDMMYY: at = {3, 0, 6, 2}; break;
    case DateLayout::DDMMYYYY: at = {3, 0, 6, 4}; break;
    case DateLayout::YYMMDD: at = {3, 6, 0, 2}; break;
    case DateLayout::YYYYMMDD: at = {5, 8, 0, 4}; break;
    }
    // The length must match exactly, so trailing blanks make a date fail and the lookups below
    // stay inside the text.
    if (text.size() != (at.yearDigits == 2 ? 8u : 10u)) return false;
    if (!digitsAt(text, at.day, 2) || !digitsAt(text, at.month, 2) ||
        !digitsAt(text, at.year, at.yearDigits))
        return false;
    const int day = twoDigits(text, at.day);
    const int month = twoDigits(text, at.month);
    if (day < 1 || day > 31 || month < 1 || month > 12) return false;
    // The separators follow the first and the second part, whichever parts those are.
    struct Part {
        std::size_t start, length;
    };
    std::array<Part, 3> parts{Part{at.month, 2}, Part{at.day, 2}, Part{at.year, at.yearDigits}};
    // Sorting by offset shows which parts come first. YYYYMMDD gives year, month, day, so the
    // separators are looked for at 0 + 4 = 4 and 5 + 2 = 7.
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.start < b.start; });
    return text[parts[0].start + parts[0].length] == separator &&
           text[parts[1].start + parts[1].length] == separator;
}

bool IsTime(std::u16string_view text, bool withSeconds)
{
    // The size is tested before text[2] is read. What follows the time is not looked at here;
    // timeTest checks that itself.
    if (!digitsAt(text, 0, 2) || text.size() < 5 || text[2] != u':' || !digitsAt(text, 3, 2))
        return false;
    if (twoDigits(text, 0) > 23 || twoDigits(text, 3) > 59) return false;
    if (!withSeconds) return true;
    return text.size() >= 8 && text[5] == u':' && digitsAt(text, 6, 2) && twoDigits(text, 6) < 60;
}

bool IsAmPm(std::u16string_view text)
{
    if (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    if (text.size() < 2) return false;
    const char16_t first = text[0];
    const char16_t second = text[1];
    return (first == u'A' || first == u'P' || first == u'a' || first == u'p') &&
           (second == u'M' || second == u'm');
}

// ---------------------------------------------------------------- reading values

std::u16string ValueAtLine(std::u16string_view page, std::int64_t line, const FieldPlace& place)
{
    const std::int64_t length = clampedLength(place.length);
    if (line < 1 || place.column < 1 || length == 0) return {};
    std::size_t start = 0;
    for (std::int64_t current = 1; current < line; ++current) {
        start = nextLineStart(page, start);
        if (start == std::u16string_view::npos) return {};
    }
    return ValueAtLineStart(page, start, place);
}

std::u16string ValueAtLineStart(std::u16string_view page, std::size_t start,
                                const FieldPlace& place)
{
    const std::int64_t length = clampedLength(place.length);
    if (place.column < 1 || length == 0 || start >= page.size()) return {};
    const std::u16string_view text = page.substr(start, nextLineEnd(page, start) - start);
    const auto column = static_cast<std::uint64_t>(place.column);
    // A line of 10 characters gives one character at column 10 and nothing at column 11; substr
    // cuts a longer length.
    if (text.size() < column) return {};
    return std::u16string(text.substr(column - 1, static_cast<std::size_t>(length)));
}

std::u16string ValueInLine(std::u16string_view page, std::size_t lineStart, const FieldPlace& place)
{
    const std::int64_t length = clampedLength(place.length);
    // A column before the first names no place on the line.
    if (place.column < 1 || length == 0) return {};
    // substr throws when the start is past the end, so such a start is moved back and reads as an
    // empty line.
    if (lineStart > page.size()) lineStart = page.size();
    const std::u16string_view text =
        page.substr(lineStart, nextLineEnd(page, lineStart) - lineStart);
    const auto column = static_cast<std::uint64_t>(place.column);
    // A line whose last character stands in the field's column holds a value there.
    if (text.size() >= column)
        return std::u16string(text.substr(column - 1, static_cast<std::size_t>(length)));
    // Only a line that misses the column is filled. With 10 characters, column 8 and length 5, the
    // branch above returns 3 characters, unpadded.
    return std::u16string(static_cast<std::size_t>(length), u' ');
}

// ---------------------------------------------------------------- tests

bool IndexFieldValid(std::int32_t type, std::u16string_view value)
{
    switch (type) {
    case 1: return numericTest(value, false);
    case 2: return true;
    case 3: return IsDate(value, DateLayout::MMDDYY, u'/');
    case 4: return IsDate(value, DateLayout::MMDDYYYY, u'/');
    case 5: return IsDate(value, DateLayout::YYMMDD, u'/');
    case 6: return IsDate(value, DateLayout::YYYYMMDD, u'/');
    case 7: return IsDate(value, DateLayout::DDMMYY, u'/');
    case 8: return IsDate(value, DateLayout::DDMMYYYY, u'/');
    case 9: return hasBlank(value);
    default: return false;
    }
}

bool IndexTestResult(std::int32_t testType, std::u16string_view value, std::u16string_view literal,
                     std::int64_t length)
{
    switch (testType) {
    case 1: return numericTest(value, false);
    case 2: return TrimTrailing(value).empty();
    case 3: return true;
    // Padding lets a short value match a literal of full width: "AB" with length 4 equals "AB" and
    // two blanks.
    case 4: return padded(value, length) == literal;
    case 5: return allOf(value, isLetter);
    case 6: return allOf(value, isPunctuation);
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: return IsDate(value, kIndexTestDates[static_cast<std::size_t>(testType - 7)], u'/');
    case 13: return hasBlank(value);
    default: return false;
    }
}

bool ExportTestResult(std::int32_t testType, std::u16string_view value,
                      std::u16string_view testValue, std::int64_t width)
{
    // Both ranges share one table: types 4 and 10 take entry 1, MMDDYYYY, the first as
    // "12/31/2024", the second as "12-31-2024".
    if (testType >= 3 && testType <= 8)
        return IsDate(value, kExportDates[static_cast<std::size_t>(testType - 3)], u'/');
    if (testType >= 9 && testType <= 14)
        return IsDate(value, kExportDates[static_cast<std::size_t>(testType - 9)], u'-');
    switch (testType) {
    case 0: return true;
    case 1: return TrimTrailing(value).empty();
    case 2:
    case 21: return numericTest(value, false);
    case 17: return numericTest(value, true);
    case 15: return hasBlank(value);
    case 16: return padded(value, width) == testValue;
    case 18: return allOf(value, isPunctuation);
    case 19: return timeTest(value, false);
    case 20: return timeTest(value, true);
    default: return false;
    }
}

} // namespace lens
