#pragma once
// Names the server and the user give are kept without trailing white space, so that
// "ABC   " from a fixed-width record and "ABC" from a dialog compare equal.
#include <string>
#include <string_view>

namespace qvlink {

// The text without trailing blanks, tabs, CR, LF, VT or FF. Bytes above 0x7F are
// characters of the code page, never white space.
// Inline, as lists of many thousands of names trim each.
[[nodiscard]] inline std::string_view trimmedRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0) {
        const char c = text[end - 1];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') break;
        --end;
    }
    return text.substr(0, end);
}
std::string trimRight(std::string_view text);

} // namespace qvlink
