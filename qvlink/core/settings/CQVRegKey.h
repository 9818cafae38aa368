#pragma once
// One owned registry key handle, closed on destruction. Every operation returns the
// registry's error number (0 on success).
#include "platform/win/Registry.h"

#include <string>
#include <string_view>

namespace qvlink {

class CQVRegKey {
public:
    CQVRegKey() = default;
    CQVRegKey(const CQVRegKey&) = delete;
    CQVRegKey& operator=(const CQVRegKey&) = delete;
    // Assignment takes over the other object's handle; the other no longer holds it, so
    // the key is closed once.
    CQVRegKey(CQVRegKey&&) noexcept = default;
    CQVRegKey& operator=(CQVRegKey&&) noexcept = default;

    // Opens (creates) the subkey; on success the key held before is closed and the new one
    // held. `disposition` receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
    win::LONG Open(win::HKEY parent, std::string_view name, win::REGSAM access = win::KEY_READ);
    win::LONG Create(win::HKEY parent, std::string_view name,
                     win::REGSAM access = win::KEY_ALL_ACCESS, win::DWORD* disposition = nullptr);
    win::LONG Close();

    // The variable or text is left unchanged on failure.
    win::LONG QueryValue(win::DWORD& value, std::string_view name) const;
    // The raw bytes of any value, as RegQueryValueEx gives them; a string value holding a NUL
    // inside its text is refused (ERROR_INVALID_DATA), as the text read refuses it.
    win::LONG QueryValue(char* buffer, std::string_view name, win::DWORD* length) const;
    win::LONG QueryValue(std::string& value, std::string_view name) const;
    win::LONG SetValue(win::DWORD value, std::string_view name);
    win::LONG SetValue(std::string_view text, std::string_view name);
    // Creates or opens `keyName` below `parent` with full access and writes the text there.
    static win::LONG SetValue(win::HKEY parent, std::string_view keyName, std::string_view text,
                              std::string_view valueName);
    win::LONG SetKeyValue(std::string_view keyName, std::string_view text,
                          std::string_view valueName);
    win::LONG RecurseDeleteKey(std::string_view name);
    win::LONG DeleteSubKey(std::string_view name);
    win::LONG DeleteValue(std::string_view name);

    void Attach(win::HKEY key);
    win::HKEY Detach();
    operator win::HKEY() const { return key_.get(); }

private:
    // The typed reads and writes are the platform key's own.
    win::RegKey key_;
};

} // namespace qvlink
