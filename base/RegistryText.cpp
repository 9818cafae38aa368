/*
 * Reads a registry string in two queries, one for type and size and one for the bytes, and assigns
 * `text` only after both succeeded.
 */
#include "base/RegistryText.h"

#include <optional>
#include <string>
#include <vector>

namespace qvbase {

bool readRegistryText(win::HKEY key, const char* name, std::string& text)
{
    win::DWORD size = 0;
    win::DWORD type = win::REG_NONE;
    if (win::RegQueryValueEx(key, name, &type, nullptr, &size) != win::ERROR_SUCCESS ||
        (type != win::REG_SZ && type != win::REG_EXPAND_SZ))
        return false;
    std::vector<win::BYTE> buffer(size, 0);
    // `size` goes in as the buffer's capacity and comes back as the number of bytes read, which
    // bounds the text below.
    if (win::RegQueryValueEx(key, name, nullptr, buffer.data(), &size) != win::ERROR_SUCCESS)
        return false;
    // A text holding a NUL is not read as the part before it.
    std::optional<std::string> stored =
        win::storedString({reinterpret_cast<const char*>(buffer.data()), size});
    if (!stored) return false;
    text = std::move(*stored);
    return true;
}

} // namespace qvbase
