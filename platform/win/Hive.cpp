/*
 * Finds, creates, changes and deletes keys and values in a tree whose nodes hold their children by
 * value in vectors. A text path is first split into names, and the free functions then walk those
 * names down from a given key, one linear search per level. Name checks sit in createKey and
 * storeValue; the HiveKey methods store what they are given. Pointers and references to keys or
 * values point into the vectors, so adding or removing a sibling can invalidate them.
 */
#include "platform/win/Hive.h"

#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/Registry.h"

#include <algorithm>

namespace win {

namespace {

template <typename Item> auto findNamed(std::vector<Item>& items, std::string_view name)
{
    return std::find_if(items.begin(), items.end(),
                        [name](const Item& item) { return ansiEqualNoCase(item.name, name); });
}

template <typename Item> auto findNamed(const std::vector<Item>& items, std::string_view name)
{
    return std::find_if(items.begin(), items.end(),
                        [name](const Item& item) { return ansiEqualNoCase(item.name, name); });
}

template <typename Item> bool eraseNamed(std::vector<Item>& items, std::string_view name)
{
    const auto it = findNamed(items, name);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

} // namespace

HiveKey* HiveKey::findSubKey(std::string_view keyName)
{
    const auto it = findNamed(subKeys, keyName);
    return it == subKeys.end() ? nullptr : &*it;
}

const HiveKey* HiveKey::findSubKey(std::string_view keyName) const
{
    const auto it = findNamed(subKeys, keyName);
    return it == subKeys.end() ? nullptr : &*it;
}

HiveKey& HiveKey::subKey(std::string_view keyName, bool* created)
{
    HiveKey* found = findSubKey(keyName);
    if (created) *created = found == nullptr;
    if (found) return *found;
    // The append may move every sibling, so a pointer to one taken earlier must be looked up
    // again.
    subKeys.push_back(HiveKey{std::string(keyName), {}, {}});
    return subKeys.back();
}

bool HiveKey::removeSubKey(std::string_view keyName)
{
    return eraseNamed(subKeys, keyName);
}

const HiveValue* HiveKey::findValue(std::string_view valueName) const
{
    const auto it = findNamed(values, valueName);
    return it == values.end() ? nullptr : &*it;
}

bool HiveKey::setValue(std::string_view valueName, DWORD type, std::string data)
{
    const auto it = findNamed(values, valueName);
    if (it == values.end()) {
        values.push_back(HiveValue{std::string(valueName), type, std::move(data)});
        return true;
    }
    // The same bytes under another type still count as a change. The stored name is left alone, so
    // setting "PATH" over "Path" keeps "Path".
    if (it->type == type && it->data == data) return false;
    it->type = type;
    it->data = std::move(data);
    return true;
}

bool HiveKey::removeValue(std::string_view valueName)
{
    return eraseNamed(values, valueName);
}

LONG splitKeyPath(std::string_view path, KeyPath& out)
{
    out.clear();
    // Only one separator is dropped: "A\" gives A and a lone "\" gives the empty path, but "A\\"
    // still ends in an empty name and fails.
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (path.empty()) return ERROR_SUCCESS;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('\\', start);
        // For the last name `end` is npos, and substr cuts the oversized length at the end of the
        // path.
        const std::string_view name = path.substr(start, end - start);
        // On failure `out` keeps the names split so far.
        if (name.empty()) return ERROR_BAD_PATHNAME;
        out.emplace_back(name);
        if (end == std::string_view::npos) return ERROR_SUCCESS;
        start = end + 1;
    }
}

bool isValidKeyName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxKeyNameLength) return false;
    // Only printable characters: the text form of a hive keeps one key path per line.
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below 0x20,
        // refusing accented letters.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || c == '\\';
    });
}

bool isValidValueName(std::string_view name)
{
    // An empty name passes, since it stands for the default value.
    return name.size() <= kMaxValueNameLength && name.find('\0') == std::string_view::npos;
}

const HiveKey* findKey(const HiveKey& root, const KeyPath& path)
{
    const HiveKey* key = &root;
    // An empty path skips the loop and yields the root itself.
    for (const std::string& name : path)
        if (!(key = key->findSubKey(name))) return nullptr;
    return key;
}

HiveKey* findKey(HiveKey& root, const KeyPath& path)
{
    return const_cast<HiveKey*>(findKey(static_cast<const HiveKey&>(root), path));
}

LONG createKey(HiveKey& root, const KeyPath& path, HiveKey*& key, bool* created)
{
    // All names are checked before the first key is made, so a bad name deep in the path leaves no
    // half-built parents.
    if (!std::all_of(path.begin(), path.end(), isValidKeyName)) return ERROR_INVALID_PARAMETER;
    key = &root;
    bool isNew = false;
    // Each append grows the list inside the current key, not the one holding it, so `key` stays
    // valid on the way down. `isNew` ends with the last level's answer, and stays false for an
    // empty path.
    for (const std::string& name : path)
        key = &key->subKey(name, &isNew);
    if (created) *created = isNew;
    return ERROR_SUCCESS;
}

LONG storeValue(HiveKey& key, std::string_view name, DWORD type, std::string data, bool& changed)
{
    if (!isValidValueName(name)) return ERROR_INVALID_PARAMETER;
    const bool isString = type == REG_SZ || type == REG_EXPAND_SZ;
    // The NUL is added before the comparison in setValue, so storing "abc" over a stored "abc"
    // with its NUL is no change.
    if (isString && (data.empty() || data.back() != '\0')) data.push_back('\0');
    // `changed` is only ever raised, so one flag can gather the outcome of several calls.
    if (key.setValue(name, type, std::move(data))) changed = true;
    return ERROR_SUCCESS;
}

std::string dwordData(DWORD value)
{
    std::string bytes(4, '\0');
    // The lowest byte goes first whatever the host's byte order: 0x12345678 is stored as 78 56 34
    // 12.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

LONG deleteKey(HiveKey& from, const KeyPath& path, bool withSubKeys, bool& changed)
{
    // `from` can't be taken out of its own parent from here, so it is emptied and stays; `changed`
    // is raised only if it held something.
    if (path.empty()) {
        if (!withSubKeys) return ERROR_INVALID_PARAMETER;
        if (!from.values.empty() || !from.subKeys.empty()) changed = true;
        from.values.clear();
        from.subKeys.clear();
        return ERROR_SUCCESS;
    }
    // The path has at least one name here; with exactly one, the parent is `from` itself.
    HiveKey* parent = findKey(from, KeyPath(path.begin(), path.end() - 1));
    const HiveKey* target = parent ? parent->findSubKey(path.back()) : nullptr;
    if (!target) return ERROR_FILE_NOT_FOUND;
    if (!withSubKeys && !target->subKeys.empty()) return ERROR_ACCESS_DENIED;
    // `target` points into the list being erased from and must not be used after this.
    parent->removeSubKey(path.back());
    changed = true;
    return ERROR_SUCCESS;
}

} // namespace win
