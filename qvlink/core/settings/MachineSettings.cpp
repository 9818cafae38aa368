/*
 * Reads single machine settings, opening the key anew for each call and closing it when the call
 * returns, so a value changed in the registry is seen by the next read.
 */
#include "qvlink/core/settings/MachineSettings.h"

#include "platform/win/Registry.h"

namespace qvlink {

namespace {

std::optional<win::RegKey> openMachineKey()
{
    win::RegKey key;
    if (key.open(win::HKEY_LOCAL_MACHINE, kMachineKey, win::KEY_READ) != win::ERROR_SUCCESS)
        return std::nullopt;
    return key;
}

} // namespace

std::optional<win::DWORD> readMachineDword(std::string_view name)
{
    const auto key = openMachineKey();
    win::DWORD value = 0;
    // The key is tested first because an empty optional must not be dereferenced.
    if (!key || key->getDword(name, value) != win::ERROR_SUCCESS) return std::nullopt;
    return value;
}

std::optional<std::string> readMachineString(std::string_view name)
{
    const auto key = openMachineKey();
    std::string value;
    if (!key || key->getString(name, value) != win::ERROR_SUCCESS) return std::nullopt;
    return value;
}

} // namespace qvlink
