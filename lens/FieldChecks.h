#pragma once
// How a field's value is read out of a page's text and whether it is valid: the value at a
// line number or in the line at a line start, the text checks (number, date, time, AM/PM)
// and the tests of index fields, index test fields and export test fields. Lines are the
// server's: a line ends at an LF, and a CR right before it belongs to the line end (the rule
// the page's lines are counted by, so that counting and walking never part). A line's text,
// which values are read from, ends at its first CR: what follows a CR inside a line
// overprints it (underlining) and holds no characters of its own. Characters are classed as
// in the C locale. Pure functions: no window, no QvLink object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lens {

// Field lengths and columns come from the server; a value never holds more characters than
// this, so a hostile length cannot ask for a huge padding.
inline constexpr std::int64_t kMaxFieldLength = 65535;

enum class DateLayout { MMDDYY, MMDDYYYY, DDMMYY, DDMMYYYY, YYMMDD, YYYYMMDD };

[[nodiscard]] bool IsNumeric(std::u16string_view text);
[[nodiscard]] bool IsDate(std::u16string_view text, DateLayout layout, char16_t separator);
[[nodiscard]] bool IsTime(std::u16string_view text, bool withSeconds);
[[nodiscard]] bool IsAmPm(std::u16string_view text);

// Where a field sits: 1-based line and column, a length in characters.
struct FieldPlace {
    std::int64_t line = 0;
    std::int64_t column = 0;
    std::int64_t length = 0;
};

// The value on line `line` from the field's column, cut at the line's end; empty when the
// line does not exist or is shorter than the column.
[[nodiscard]] std::u16string ValueAtLine(std::u16string_view page, std::int64_t line,
                                         const FieldPlace& place);
// The same for the line that starts at `start`.
[[nodiscard]] std::u16string ValueAtLineStart(std::u16string_view page, std::size_t start,
                                              const FieldPlace& place);
// The value in the line that starts at `lineStart`; blanks when the line ends at or before
// the field's column.
[[nodiscard]] std::u16string ValueInLine(std::u16string_view page, std::size_t lineStart,
                                         const FieldPlace& place);

// An index field of type 1 to 9 (numeric, alphanumeric, the six dates, with spaces).
[[nodiscard]] bool IndexFieldValid(std::int32_t type, std::u16string_view value);

// An index test field's test (1 to 13) before its true-test flag is applied.
[[nodiscard]] bool IndexTestResult(std::int32_t testType, std::u16string_view value,
                                   std::u16string_view literal, std::int64_t length);

// An export test by column type (0 to 21) before its test-for-true flag is applied.
[[nodiscard]] bool ExportTestResult(std::int32_t testType, std::u16string_view value,
                                    std::u16string_view testValue, std::int64_t width);

// The value without trailing white space (blank, TAB, LF, VT, FF, CR).
[[nodiscard]] std::u16string_view TrimTrailing(std::u16string_view text);
[[nodiscard]] bool IsWhite(char16_t c);

} // namespace lens
