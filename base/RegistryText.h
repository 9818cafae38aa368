#pragma once
// Reading a registry value as text, whatever its size.
#include "platform/win/Registry.h"

#include <string>

namespace qvbase {

// A string value's bytes up to their first NUL, whatever its length; false (and `text`
// unchanged) when the value cannot be read or is no string (a number's four bytes are no
// text: read as one, they would be written back as two characters of garbage).
[[nodiscard]] bool readRegistryText(win::HKEY key, const char* name, std::string& text);

} // namespace qvbase
