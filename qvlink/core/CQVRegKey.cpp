/*
 * Wraps one registry key handle and passes registry status codes on to the caller instead of
 * throwing. Open and Create obtain a new handle first and hand it to Attach only on success, which
 * closes the one held before. The value methods work on the held key and convert between C++ types
 * and the stored bytes.
 */
#include "core/CQVRegKey.h"

#include <cstring>
#include <vector>

namespace qvlink {

CQVRegKey& CQVRegKey::operator=(CQVRegKey&& other) noexcept
{
    // Detach empties the source before Attach closes this object's old key, so the handle never
    // has two owners.
    if (this != &other) Attach(other.Detach());
    return *this;
}

win::LONG CQVRegKey::Open(win::HKEY parent, std::string_view name, win::REGSAM access)
{
    win::HKEY key = nullptr;
    const win::LONG result = win::RegOpenKeyEx(parent, name, access, &key);
    // After a failure the key held before stays open and in use.
    if (result == win::ERROR_SUCCESS) Attach(key);
    return result;
}

win::LONG CQVRegKey::Create(win::HKEY parent, std::string_view name, win::REGSAM access,
                            win::DWORD* disposition)
{
    win::HKEY key = nullptr;
    const win::LONG result = win::RegCreateKeyEx(parent, name, access, &key, disposition);
    if (result == win::ERROR_SUCCESS) Attach(key);
    return result;
}

win::LONG CQVRegKey::Close()
{
    // Closing an object without a key counts as success, so Close can be repeated.
    if (key_ == nullptr) return win::ERROR_SUCCESS;
    const win::LONG result = win::RegCloseKey(key_);
    key_ = nullptr;
    return result;
}

win::LONG CQVRegKey::QueryValue(win::DWORD& value, std::string_view name) const
{
    win::DWORD type = 0;
    win::BYTE data[4] = {};
    win::DWORD size = sizeof data;
    const win::LONG result = win::RegQueryValueEx(key_, name, &type, data, &size);
    if (result != win::ERROR_SUCCESS) return result;
    // The caller's value stays unchanged unless the entry is a DWORD of exactly four bytes.
    if (type != win::REG_DWORD || size != sizeof data) return win::ERROR_INVALID_DATA;
    // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513.
    value = static_cast<win::DWORD>(data[0]) | static_cast<win::DWORD>(data[1]) << 8 |
            static_cast<win::DWORD>(data[2]) << 16 | static_cast<win::DWORD>(data[3]) << 24;
    return result;
}

win::LONG CQVRegKey::QueryValue(char* buffer, std::string_view name, win::DWORD* length) const
{
    // On entry length is the buffer's size in bytes, on return the size of the data. The type is
    // not checked.
    return win::RegQueryValueEx(key_, name, nullptr, reinterpret_cast<win::BYTE*>(buffer), length);
}

win::LONG CQVRegKey::QueryValue(std::string& value, std::string_view name) const
{
    win::DWORD type = 0;
    win::DWORD size = 0;
    // A null data pointer asks for type and size only.
    win::LONG result = win::RegQueryValueEx(key_, name, &type, nullptr, &size);
    if (result != win::ERROR_SUCCESS) return result;
    if (type != win::REG_SZ && type != win::REG_EXPAND_SZ) return win::ERROR_INVALID_DATA;
    // The extra zero byte ends a text that was stored without a terminator.
    std::vector<win::BYTE> data(size + 1, 0);
    result = win::RegQueryValueEx(key_, name, &type, data.data(), &size);
    if (result != win::ERROR_SUCCESS) return result;
    const char* text = reinterpret_cast<const char*>(data.data());
    // Stops at the first zero byte, so a stored "abc" of size 4 gives three characters.
    value.assign(text, strnlen(text, size));
    return result;
}

win::LONG CQVRegKey::SetValue(win::DWORD value, std::string_view name)
{
    const win::BYTE data[4] = {static_cast<win::BYTE>(value), static_cast<win::BYTE>(value >> 8),
                               static_cast<win::BYTE>(value >> 16),
                               static_cast<win::BYTE>(value >> 24)};
    return win::RegSetValueEx(key_, name, win::REG_DWORD, data, sizeof data);
}

win::LONG CQVRegKey::SetValue(std::string_view text, std::string_view name)
{
    // A string_view need not end in a zero; the copy does, and size() + 1 stores that zero too.
    const std::string data(text);
    return win::RegSetValueEx(key_, name, win::REG_SZ,
                              reinterpret_cast<const win::BYTE*>(data.c_str()),
                              static_cast<win::DWORD>(data.size() + 1));
}

win::LONG CQVRegKey::SetValue(win::HKEY parent, std::string_view keyName, std::string_view text,
                              std::string_view valueName)
{
    CQVRegKey key;
    const win::LONG result = key.Create(parent, keyName, win::KEY_ALL_ACCESS);
    if (result != win::ERROR_SUCCESS) return result;
    return key.SetValue(text, valueName);
}

win::LONG CQVRegKey::SetKeyValue(std::string_view keyName, std::string_view text,
                                 std::string_view valueName)
{
    return SetValue(key_, keyName, text, valueName);
}

win::LONG CQVRegKey::RecurseDeleteKey(std::string_view name)
{
    // Removes the subkey with everything below it, whereas RegDeleteKey in DeleteSubKey refuses a
    // key that still has subkeys.
    return win::RegDeleteTree(key_, name);
}

win::LONG CQVRegKey::DeleteSubKey(std::string_view name)
{
    return win::RegDeleteKey(key_, name);
}

win::LONG CQVRegKey::DeleteValue(std::string_view name)
{
    return win::RegDeleteValue(key_, name);
}

void CQVRegKey::Attach(win::HKEY key)
{
    // Without this test, attaching the handle already held would close it and then keep the closed
    // handle.
    if (key == key_) return;
    Close();
    key_ = key;
}

// The key stays open, and closing it becomes the caller's duty.
win::HKEY CQVRegKey::Detach()
{
    win::HKEY key = key_;
    key_ = nullptr;
    return key;
}

} // namespace qvlink
