#pragma once
// Private-profile (INI) reading: sections in [brackets], key=value lines, ';' comments.
// Sections and keys compare without regard to case; the first occurrence wins.
#include "win/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Copies the value (or `defaultValue`) into `out`, at most `size`-1 characters and a NUL;
// returns the number of characters copied, as GetPrivateProfileString does.
DWORD GetPrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue, char* out, DWORD size,
                              const std::string& fileName);
UINT GetPrivateProfileInt(std::string_view section, std::string_view key, INT defaultValue,
                          const std::string& fileName);

// The same, as strings.
std::string readProfileString(const std::string& fileName, std::string_view section,
                              std::string_view key, std::string_view defaultValue = {});
// The key names of a section, in file order (empty when the file or section is missing).
std::vector<std::string> readProfileKeys(const std::string& fileName, std::string_view section);

} // namespace win
