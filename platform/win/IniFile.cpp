#include "platform/win/IniFile.h"

#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/OrdinaryFile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace win {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Calls `visit` with each key=value line of the first section named `section`, in file
// order, until it returns true. Lines without "=" and ';' comments are skipped.
void forEachEntry(std::string_view text, std::string_view section,
                  const std::function<bool(std::string_view key, std::string_view value)>& visit)
{
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (inSection) return; // later sections of the same name are not read
            const std::string_view name = line.substr(1, line.find(']') - 1);
            inSection = ansiEqualNoCase(trimmed(name), section);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inSection && eq != std::string_view::npos &&
            visit(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))))
            return;
    }
}

// The value of the first `key` in the section, without a pair of enclosing quotes; nothing
// when the file, the section or the key is missing (`why`: ERROR_FILE_NOT_FOUND), the file
// cannot be read (a pipe or a device under its name is not waited on: the read's error), or the
// value holds a NUL (ERROR_INVALID_DATA): cut there, it would be read as the part before it.
std::optional<std::string> lookup(const std::string& fileName, std::string_view section,
                                  std::string_view key, DWORD& why)
{
    why = ERROR_FILE_NOT_FOUND;
    std::string text;
    if (!readWholeFile(fileName, text)) {
        if (GetLastError() != ERROR_PATH_NOT_FOUND) why = GetLastError();
        return std::nullopt;
    }
    std::optional<std::string> found;
    forEachEntry(text, section, [&](std::string_view k, std::string_view value) {
        if (!ansiEqualNoCase(k, key)) return false;
        if (value.size() >= 2 && value.front() == value.back() &&
            (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        if (value.find('\0') != std::string_view::npos)
            why = ERROR_INVALID_DATA;
        else
            found = std::string(value);
        return true;
    });
    return found;
}

// The platform strips trailing blanks from the default.
std::string_view defaultText(std::string_view defaultValue)
{
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return defaultValue;
}

// The integer at the start of `text` as the platform reads profile integers: an optional
// sign, then decimal digits, or hex, octal or binary after "0x", "0o", "0b". Digits
// beyond the first non-digit are ignored; none at all give 0.
INT parseProfileInt(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0') {
        const char p = static_cast<char>(text[1] | 0x20);
        base = p == 'x' ? 16 : p == 'o' ? 8 : p == 'b' ? 2 : 10;
        if (base != 10) text.remove_prefix(2);
    }
    UINT value = 0; // wraps on overflow, as the platform's conversion does
    for (const char c : text) {
        const char lower = static_cast<char>(c | 0x20);
        const unsigned digit = (c >= '0' && c <= '9')           ? unsigned(c - '0')
                               : (lower >= 'a' && lower <= 'f') ? unsigned(lower - 'a' + 10)
                                                                : 99u;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return static_cast<INT>(negative ? 0u - value : value);
}

} // namespace

DWORD GetPrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue, char* out, DWORD size,
                              const std::string& fileName)
{
    DWORD why = 0;
    const std::optional<std::string> found = lookup(fileName, section, key, why);
    const std::string_view text = found ? std::string_view(*found) : defaultText(defaultValue);
    SetLastError(found ? ERROR_SUCCESS : why);
    if (!out || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    if (n < text.size()) SetLastError(ERROR_MORE_DATA);
    return static_cast<DWORD>(n);
}

UINT GetPrivateProfileInt(std::string_view section, std::string_view key, INT defaultValue,
                          const std::string& fileName)
{
    DWORD why = 0;
    const std::optional<std::string> found = lookup(fileName, section, key, why);
    // An empty value counts as missing, as with the platform.
    if (!found || found->empty()) return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(parseProfileInt(*found));
}

std::string readProfileString(const std::string& fileName, std::string_view section,
                              std::string_view key, std::string_view defaultValue)
{
    DWORD why = 0;
    const std::optional<std::string> found = lookup(fileName, section, key, why);
    return found ? *found : std::string(defaultText(defaultValue));
}

std::vector<std::string> readProfileKeys(const std::string& fileName, std::string_view section)
{
    std::vector<std::string> keys;
    std::string text;
    if (!readWholeFile(fileName, text)) return keys;
    forEachEntry(text, section, [&](std::string_view key, std::string_view) {
        const bool seen = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
            return ansiEqualNoCase(k, key);
        });
        // A name holding a NUL would be read as the part before it, another key's name.
        if (!seen && key.find('\0') == std::string_view::npos) keys.emplace_back(key);
        return false;
    });
    return keys;
}

} // namespace win
