#include "base/RegistryText.h"

#include <vector>

namespace qvbase {

bool readRegistryText(win::HKEY key, const char* name, std::string& text)
{
    win::DWORD size = 0;
    win::DWORD type = win::REG_NONE;
    if (win::RegQueryValueEx(key, name, &type, nullptr, &size) != win::ERROR_SUCCESS ||
        (type != win::REG_SZ && type != win::REG_EXPAND_SZ))
        return false;
    // One byte more than the value, zeroed, so that a value stored without its NUL ends too.
    std::vector<win::BYTE> buffer(size + 1, 0);
    if (win::RegQueryValueEx(key, name, nullptr, buffer.data(), &size) != win::ERROR_SUCCESS)
        return false;
    text.assign(reinterpret_cast<const char*>(buffer.data()));
    return true;
}

} // namespace qvbase
