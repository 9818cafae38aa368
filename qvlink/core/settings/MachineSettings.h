#pragma once
// Machine settings of the desktop client: values under HKEY_LOCAL_MACHINE
// "SOFTWARE\Velmora\QvDesk32", opened for reading only each time one is read.
#include "platform/win/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

inline constexpr std::string_view kMachineKey = "SOFTWARE\\Velmora\\QvDesk32";

// The value, or nothing when the key cannot be opened or the value is missing or of
// another type.
[[nodiscard]] std::optional<win::DWORD> readMachineDword(std::string_view name);
[[nodiscard]] std::optional<std::string> readMachineString(std::string_view name);

} // namespace qvlink
