#pragma once
// Small routines the dialogs share: key filters for key-press events, the check of a typed
// date, the codes of the comparison operators and connectors of search criteria, and a
// test for numbers written with dashes. Plain functions; none shows anything, the callers
// report a failed check in their own words. Texts are compared by character code.
#include <QString>

#include <cstdint>

namespace desk::Common {

// Key filters: a key code (ANSI, 8 for backspace) is tested, never changed.
[[nodiscard]] bool IsUpperLetter(std::int16_t keyAscii); // A-Z
[[nodiscard]] bool IsDigitChar(std::int16_t keyAscii);   // 0-9
[[nodiscard]] bool IsNameKey(std::int16_t keyAscii);     // backspace, 0-9, A-Z, a-z, _
[[nodiscard]] bool IsDecimalKey(std::int16_t keyAscii);  // backspace, 0-9, .
[[nodiscard]] bool IsCodeKey(std::int16_t keyAscii);     // backspace, A-Z, 0-9

// "=" 1, "!=" 2, ">" 3, "<" 4, ">=" 5, "<=" 6, "BW" 7; anything else -1.
[[nodiscard]] std::int16_t OperatorCode(const QString& text);
// The text of codes 1 to 7; "" for any other.
[[nodiscard]] QString OperatorText(std::int32_t code);
// "AND" 1, "OR" 2, "END" 3; anything else 0.
[[nodiscard]] std::int16_t ConnectorCode(const QString& text);
// 1 "AND", 2 "OR", any other code "END".
[[nodiscard]] QString ConnectorText(std::int32_t code);

// MM/DD/YYYY or MM-DD-YYYY naming a real day of the Gregorian calendar, or the all-zero
// date. Once the first separator is "/", the second may be either.
[[nodiscard]] bool IsValidDate(const QString& text);
// The date IsValidDate accepts as a criterion's value, YYYYMMDD, made from the month, day
// and year the check read (so " 3/07/2001" gives 20010307); "" for a text it refuses.
[[nodiscard]] QString CriteriaDate(const QString& text);
[[nodiscard]] bool IsLeapYear(std::int16_t year);
// True when the text, with every "-" removed, reads as a number.
[[nodiscard]] bool IsDashedNumber(const QString& text);
// The text without the blanks at its end (leading blanks are kept).
[[nodiscard]] QString WithoutTrailingBlanks(QString text);

} // namespace desk::Common
