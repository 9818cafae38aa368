#pragma once
// Reading a registry value as text, whatever its size.
#include "platform/win/Registry.h"

#include <string>

namespace qvbase {

// The value's bytes up to their first NUL, whatever the value's type and length; false
// (and `text` unchanged) when the value cannot be read.
[[nodiscard]] bool readRegistryText(win::HKEY key, const char* name, std::string& text);

} // namespace qvbase
