#pragma once
// Names the server and the user give are kept without trailing white space, so that
// "ABC   " from a fixed-width record and "ABC" from a dialog compare equal.
#include <string>
#include <string_view>

namespace qvlink {

// The text without trailing blanks, tabs, CR, LF, VT or FF. Bytes above 0x7F are
// characters of the code page, never white space.
std::string trimRight(std::string_view text);

} // namespace qvlink
