/*
 * Wraps one registry key handle and passes typed reads, writes and deletions on to the platform's
 * key class or registry calls, returning their error numbers. Open, Create and Attach set the
 * handle the other operations work on; Close and Detach both give it up, but only Close closes the
 * key.
 */
#include "qvlink/core/settings/CQVRegKey.h"

namespace qvlink {

win::LONG CQVRegKey::Open(win::HKEY parent, std::string_view name, win::REGSAM access)
{
    return key_.open(parent, name, access);
}

win::LONG CQVRegKey::Create(win::HKEY parent, std::string_view name, win::REGSAM access,
                            win::DWORD* disposition)
{
    // The new handle stays in a local until creation has succeeded, so a failure leaves the key
    // held before in place.
    win::HKEY key = nullptr;
    const win::LONG result = win::RegCreateKeyEx(parent, name, access, &key, disposition);
    if (result == win::ERROR_SUCCESS) Attach(key);
    return result;
}

win::LONG CQVRegKey::Close()
{
    if (!key_) return win::ERROR_SUCCESS;
    // release() empties the member first, so the destructor does not close the handle a second
    // time, even when RegCloseKey reports an error.
    return win::RegCloseKey(key_.release());
}

win::LONG CQVRegKey::QueryValue(win::DWORD& value, std::string_view name) const
{
    return key_.getDword(name, value);
}

win::LONG CQVRegKey::QueryValue(char* buffer, std::string_view name, win::DWORD* length) const
{
    // A caller takes a string value's bytes up to their first NUL: one inside the text would
    // make the part before it pass for the value.
    win::RegValue value;
    // A failure of this first read is not returned here: the query below runs and reports its own
    // result. Other types skip the check, as zero bytes are ordinary in numbers and binary data.
    if (key_.getValue(name, value) == win::ERROR_SUCCESS &&
        (value.type == win::REG_SZ || value.type == win::REG_EXPAND_SZ) &&
        !win::storedString(value.data))
        return win::ERROR_INVALID_DATA;
    return win::RegQueryValueEx(key_.get(), name, nullptr, reinterpret_cast<win::BYTE*>(buffer),
                                length);
}

win::LONG CQVRegKey::QueryValue(std::string& value, std::string_view name) const
{
    return key_.getString(name, value);
}

win::LONG CQVRegKey::SetValue(win::DWORD value, std::string_view name)
{
    return key_.setDword(name, value);
}

win::LONG CQVRegKey::SetValue(std::string_view text, std::string_view name)
{
    return key_.setString(name, text);
}

win::LONG CQVRegKey::SetValue(win::HKEY parent, std::string_view keyName, std::string_view text,
                              std::string_view valueName)
{
    // A temporary owner: the subkey is closed on both return paths.
    CQVRegKey key;
    const win::LONG result = key.Create(parent, keyName, win::KEY_ALL_ACCESS);
    if (result != win::ERROR_SUCCESS) return result;
    return key.SetValue(text, valueName);
}

win::LONG CQVRegKey::SetKeyValue(std::string_view keyName, std::string_view text,
                                 std::string_view valueName)
{
    return SetValue(key_.get(), keyName, text, valueName);
}

win::LONG CQVRegKey::RecurseDeleteKey(std::string_view name)
{
    return win::RegDeleteTree(key_.get(), name);
}

win::LONG CQVRegKey::DeleteSubKey(std::string_view name)
{
    return win::RegDeleteKey(key_.get(), name);
}

win::LONG CQVRegKey::DeleteValue(std::string_view name)
{
    return key_.deleteValue(name);
}

void CQVRegKey::Attach(win::HKEY key)
{
    // Without this test, attaching the handle already held would close it and then keep the closed
    // handle.
    if (key == key_.get()) return;
    key_ = win::RegKey(key);
}

win::HKEY CQVRegKey::Detach()
{
    // The caller now has to close the returned handle; this object holds none.
    return key_.release();
}

} // namespace qvlink
