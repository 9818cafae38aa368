/*
 * Implements the owning handle and its typed reads and writes. Reads of values and names go
 * through readKey straight to the parsed hive, with no buffer sizes to negotiate, while opening,
 * closing and changes go through the Win32-style calls. The typed getters build on getValue and
 * check the type before they decode the bytes. An output argument is assigned after the checks
 * have passed, so a failed read leaves it as it was.
 */
#include "platform/win/Registry.h"

#include "platform/win/RegistryHandle.h"

namespace win {

namespace {

const BYTE* bytesOf(std::string_view s)
{
    return reinterpret_cast<const BYTE*>(s.data());
}

} // namespace

RegKey& RegKey::operator=(RegKey&& other) noexcept
{
    // Without this test a self-move would close the handle and leave the object empty.
    if (this != &other) {
        close();
        key_ = other.release();
    }
    return *this;
}

LONG RegKey::open(HKEY root, std::string_view subKey, REGSAM access)
{
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyEx(root, subKey, access, &key);
    // The old handle is closed by this assignment, after the new one is open. So `root` may be
    // this object's own handle, and a failed open keeps the old key.
    if (rc == ERROR_SUCCESS) *this = RegKey(key);
    return rc;
}

LONG RegKey::create(HKEY root, std::string_view subKey, REGSAM access)
{
    HKEY key = nullptr;
    const LONG rc = RegCreateKeyEx(root, subKey, access, &key);
    if (rc == ERROR_SUCCESS) *this = RegKey(key);
    return rc;
}

void RegKey::close()
{
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
}

HKEY RegKey::release()
{
    HKEY key = key_;
    key_ = nullptr;
    return key;
}

// An empty RegKey passes a null handle, which readKey answers with ERROR_INVALID_HANDLE. The name
// returned is the stored one, which may differ in case from `name`.
LONG RegKey::getValue(std::string_view name, RegValue& out) const
{
    return readKey(key_, KEY_QUERY_VALUE, [&](const RegKeyHandle&, const HiveKey& key) -> LONG {
        const HiveValue* value = key.findValue(name);
        if (!value) return ERROR_FILE_NOT_FOUND;
        out = RegValue{value->name, value->type, value->data};
        return ERROR_SUCCESS;
    });
}

std::optional<std::string> storedString(std::string_view data)
{
    // Trailing NULs go first, so that a NUL found afterwards must stand inside the text: "ab\0\0"
    // gives "ab", "a\0b\0" gives nothing, and empty data gives an empty string.
    while (!data.empty() && data.back() == '\0')
        data.remove_suffix(1);
    if (data.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(data);
}

LONG RegKey::getString(std::string_view name, std::string& out) const
{
    RegValue value;
    const LONG rc = getValue(name, value);
    if (rc != ERROR_SUCCESS) return rc;
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
    std::optional<std::string> text = storedString(value.data);
    if (!text) return ERROR_INVALID_DATA;
    out = std::move(*text);
    return ERROR_SUCCESS;
}

LONG RegKey::getDword(std::string_view name, DWORD& out) const
{
    RegValue value;
    const LONG rc = getValue(name, value);
    if (rc != ERROR_SUCCESS) return rc;
    if (value.type != REG_DWORD || value.data.size() != 4) return ERROR_INVALID_DATA;
    out = 0;
    // Builds the number from the highest byte down: 2C 01 00 00 gives 0, 0, 1, then 1 * 256 + 44 =
    // 300. The cast to unsigned char keeps a byte of 0x80 or more from sign-extending over the
    // upper bits.
    for (int i = 3; i >= 0; --i)
        out = (out << 8) | static_cast<unsigned char>(value.data[i]);
    return ERROR_SUCCESS;
}

LONG RegKey::setString(std::string_view name, std::string_view value)
{
    const std::string data = std::string(value) + '\0';
    return RegSetValueEx(key_, name, REG_SZ, bytesOf(data), static_cast<DWORD>(data.size()));
}

LONG RegKey::setDword(std::string_view name, DWORD value)
{
    const std::string data = dwordData(value);
    return RegSetValueEx(key_, name, REG_DWORD, bytesOf(data), 4);
}

LONG RegKey::setMultiString(std::string_view name, const std::vector<std::string>& values)
{
    std::string data;
    // Each string brings its own NUL and the last push_back ends the list: "a" and "bc" become
    // a\0bc\0\0, 6 bytes. An empty list is stored as a single NUL.
    for (const std::string& value : values)
        data += value + '\0';
    data.push_back('\0');
    return RegSetValueEx(key_, name, REG_MULTI_SZ, bytesOf(data), static_cast<DWORD>(data.size()));
}

LONG RegKey::setBinary(std::string_view name, std::string_view bytes)
{
    return RegSetValueEx(key_, name, REG_BINARY, bytesOf(bytes), static_cast<DWORD>(bytes.size()));
}

LONG RegKey::deleteValue(std::string_view name)
{
    return RegDeleteValue(key_, name);
}

LONG RegKey::subKeyNames(std::vector<std::string>& out) const
{
    return readKey(key_, KEY_ENUMERATE_SUB_KEYS, [&](const RegKeyHandle&, const HiveKey& key) {
        // The names all come from one snapshot of the hive, so a change by another process cannot
        // shift them part way, as it could between calls that enumerate by index.
        out.clear();
        for (const HiveKey& sub : key.subKeys)
            out.push_back(sub.name);
        return LONG(ERROR_SUCCESS);
    });
}

LONG RegKey::values(std::vector<RegValue>& out) const
{
    return readKey(key_, KEY_QUERY_VALUE, [&](const RegKeyHandle&, const HiveKey& key) {
        out.clear();
        for (const HiveValue& v : key.values)
            out.push_back(RegValue{v.name, v.type, v.data});
        return LONG(ERROR_SUCCESS);
    });
}

} // namespace win
