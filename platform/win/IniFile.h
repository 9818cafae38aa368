#pragma once
// Private-profile (INI) reading: sections in [brackets], key=value lines, ';' comments.
// Sections and keys compare without regard to case; the first occurrence wins (of a
// section named twice, only the first is read). Blanks around keys and values are
// trimmed and a value in a pair of quotes ("..." or '...') loses them. The file is read
// on every call; text is taken as it is in the file (ANSI).
#include "platform/win/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Copies the value (or `defaultValue`, less trailing blanks, when the file, section or
// key is missing) into `out`, at most `size`-1 characters and a NUL; returns the number
// of characters copied, as GetPrivateProfileString does. The last error is
// ERROR_FILE_NOT_FOUND when the default was used, ERROR_MORE_DATA when the text was cut.
// Only an ordinary file is read, a pipe or device never waited on; it and a value holding a
// NUL give the default too, with the read's error or ERROR_INVALID_DATA.
DWORD GetPrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue, char* out, DWORD size,
                              const std::string& fileName);
// The integer at the start of the value (sign, then decimal digits, or hex/octal/binary
// after "0x"/"0o"/"0b"; 0 when there is none); `defaultValue` for a missing or empty value.
UINT GetPrivateProfileInt(std::string_view section, std::string_view key, INT defaultValue,
                          const std::string& fileName);

// The same, as strings.
std::string readProfileString(const std::string& fileName, std::string_view section,
                              std::string_view key, std::string_view defaultValue = {});
// The key names of a section, in file order (empty when the file or section is missing).
std::vector<std::string> readProfileKeys(const std::string& fileName, std::string_view section);

} // namespace win
