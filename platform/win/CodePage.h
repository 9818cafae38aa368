#pragma once
// Windows-1252 ("ANSI") text, the one-byte code page of everything inside QvLink,
// QvLens, QvBase and on the wire. Every byte maps to exactly one UTF-16 unit and back:
// the five bytes the code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the
// C1 control of the same value, as the platform's own conversion does.
#include <optional>
#include <string>
#include <string_view>

namespace win {

char16_t ansiToUnicode(unsigned char byte);
// The byte for a UTF-16 unit, or `replacement` where the code page has none.
char unicodeToAnsi(char16_t unit, char replacement = '?');

std::u16string ansiToUtf16(std::string_view ansi);
// The same into `out`, which has room for ansi.size() units.
void ansiToUtf16(std::string_view ansi, char16_t* out);
std::string utf16ToAnsi(std::u16string_view text, char replacement = '?');
// Text of plain ASCII, as most is, into `out` (room for text.size() bytes) in one pass the
// compiler can widen: false when a unit is not ASCII, and `out` is then to be written again
// by utf16ToAnsi.
[[nodiscard]] bool asciiToAnsi(std::u16string_view text, char* out);
// The same where every character has its byte; nothing when one has none, for text that
// must arrive as it was typed or not at all.
std::optional<std::string> utf16ToAnsiExact(std::u16string_view text);

std::string ansiToUtf8(std::string_view ansi);
std::string utf8ToAnsi(std::string_view utf8, char replacement = '?');

// Lenient: malformed UTF-8 decodes to U+FFFD, lone surrogates encode as U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view text);

// Case folding of ANSI text the way the platform compares names without regard to case.
std::string ansiToUpper(std::string_view ansi);
std::string ansiToLower(std::string_view ansi);
bool ansiEqualNoCase(std::string_view a, std::string_view b);

} // namespace win
