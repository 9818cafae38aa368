// The Win32 registry functions over the hive files. Like the platform's, they return
// their error and leave the thread's last error alone.
#include "platform/win/Registry.h"

#include "platform/win/RegistryHandle.h"

#include <cstring>

namespace win {

namespace {

// Follows `sub` below `from`, appending the names as the keys were created to `path`.
bool walk(const HiveKey& from, const KeyPath& sub, KeyPath& path)
{
    const HiveKey* key = &from;
    for (const std::string& name : sub) {
        // On a miss, path keeps the names added so far, so a caller must not use it after false.
        if (!(key = key->findSubKey(name))) return false;
        path.push_back(key->name);
    }
    return true;
}

// A name with its NUL into a caller's buffer of `*size` characters.
LONG copyName(const std::string& name, char* buffer, DWORD* size)
{
    // The size passed in counts the NUL, the size handed back on success does not. "Port" needs at
    // least 5 and leaves 4; given 4, nothing is copied and *size becomes 5.
    if (name.size() + 1 > *size) {
        *size = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// A value's type and data as RegQueryValueEx hands them out.
LONG copyData(const HiveValue& value, DWORD* type, BYTE* data, DWORD* size)
{
    // Set before the size check, so the caller learns the type even when its buffer is too small.
    if (type) *type = value.type;
    const auto needed = static_cast<DWORD>(value.data.size());
    // Reads *size without a null check: the callers have already refused data without a size. With
    // data null this is a plain question for the size and succeeds.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data) std::memcpy(data, value.data.data(), needed);
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

LONG deleteBelow(HKEY key, std::string_view subKey, bool withSubKeys)
{
    KeyPath sub;
    const LONG rc = splitKeyPath(subKey, sub);
    if (rc != ERROR_SUCCESS) return rc;
    // RegDeleteKey and RegDeleteTree both end here and differ only in withSubKeys; deleteKey is
    // also handed changed, so this callback does not set it itself.
    return writeKey(key, kAnyWriteAccess, [&](const RegKeyHandle&, HiveKey& k, bool& changed) {
        return deleteKey(k, sub, withSubKeys, changed);
    });
}

} // namespace

LONG RegOpenKeyEx(HKEY root, std::string_view subKey, REGSAM access, HKEY* result)
{
    // Past this check *result stays null until a handle is made, so a later failure never leaves
    // the caller with a stale one.
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    KeyPath sub;
    const LONG rc = splitKeyPath(subKey, sub);
    if (rc != ERROR_SUCCESS) return rc;
    // Passes 0 as the access wanted of root, where the query and enumeration functions name a KEY_
    // right; the caller's access goes into the new handle instead.
    return readKey(root, 0, [&](const RegKeyHandle& handle, const HiveKey& key) -> LONG {
        // A handle stores its hive and the path from there, not a pointer to the key. Opening
        // "Velmora\QvDesk32" below a handle on Software therefore starts from a copy of the
        // parent's path and ends with three names.
        KeyPath path = handle.path;
        if (!walk(key, sub, path)) return ERROR_FILE_NOT_FOUND;
        *result = newKeyHandle(handle.hive, std::move(path), access);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKeyEx(HKEY root, std::string_view subKey, REGSAM access, HKEY* result,
                    DWORD* disposition)
{
    if (!result) return ERROR_INVALID_PARAMETER;
    // Opening first keeps an existing key usable where nothing may be written.
    LONG rc = RegOpenKeyEx(root, subKey, access, result);
    if (rc == ERROR_SUCCESS && disposition) *disposition = REG_OPENED_EXISTING_KEY;
    // Returns success as well as every error except a missing key, the one case that goes on to
    // create.
    if (rc != ERROR_FILE_NOT_FOUND) return rc;

    KeyPath sub;
    splitKeyPath(subKey, sub); // checked by the open above
    // Filled by the callback and used only once writeKey has succeeded, so a failed write leaves
    // no new handle behind.
    HiveId hive{};
    KeyPath path;
    bool created = false;
    rc = writeKey(root, KEY_CREATE_SUB_KEY,
                  [&](const RegKeyHandle& handle, HiveKey& key, bool& changed) -> LONG {
                      HiveKey* made = nullptr;
                      const LONG r = createKey(key, sub, made, &created);
                      if (r != ERROR_SUCCESS) return r;
                      hive = handle.hive;
                      path = handle.path;
                      // Has to follow createKey, since only then do all the names exist; for the
                      // same reason the result needs no check.
                      walk(key, sub, path);
                      // If the key has appeared since the open above failed, nothing is created:
                      // changed stays false and the disposition reports an existing key.
                      changed = created;
                      return ERROR_SUCCESS;
                  });
    if (rc != ERROR_SUCCESS) return rc;
    *result = newKeyHandle(hive, std::move(path), access);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    RegKeyHandle handle;
    if (!lookupKeyHandle(key, handle)) return ERROR_INVALID_HANDLE;
    // Closing a predefined key succeeds but leaves its handle in place, so it can still be used
    // afterwards.
    if (!handle.predefined) deleteKeyHandle(key);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, std::string_view valueName, DWORD* type, BYTE* data, DWORD* size)
{
    if (data && !size) return ERROR_INVALID_PARAMETER;
    return readKey(key, KEY_QUERY_VALUE, [&](const RegKeyHandle&, const HiveKey& k) -> LONG {
        const HiveValue* value = k.findValue(valueName);
        return value ? copyData(*value, type, data, size) : LONG(ERROR_FILE_NOT_FOUND);
    });
}

LONG RegSetValueEx(HKEY key, std::string_view valueName, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size) return ERROR_INVALID_PARAMETER;
    // Null data with size 0 stores an empty value. The explicit length keeps NUL bytes within the
    // data.
    const std::string bytes(data ? reinterpret_cast<const char*>(data) : "", data ? size : 0);
    return writeKey(key, KEY_SET_VALUE, [&](const RegKeyHandle&, HiveKey& k, bool& changed) {
        return storeValue(k, valueName, type, bytes, changed);
    });
}

LONG RegDeleteValue(HKEY key, std::string_view valueName)
{
    return writeKey(key, KEY_SET_VALUE,
                    [&](const RegKeyHandle&, HiveKey& k, bool& changed) -> LONG {
                        // Returns before changed is set, so a missing value is not reported to
                        // writeKey as a change.
                        if (!k.removeValue(valueName)) return ERROR_FILE_NOT_FOUND;
                        changed = true;
                        return ERROR_SUCCESS;
                    });
}

LONG RegDeleteKey(HKEY key, std::string_view subKey)
{
    return deleteBelow(key, subKey, false);
}

LONG RegDeleteTree(HKEY key, std::string_view subKey)
{
    return deleteBelow(key, subKey, true);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize)
{
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    return readKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const RegKeyHandle&, const HiveKey& k) {
        // The lambda declares no return type, so its returns must agree on one; the cast to LONG
        // matches copyName's result.
        if (index >= k.subKeys.size()) return LONG(ERROR_NO_MORE_ITEMS);
        return copyName(k.subKeys[index].name, name, nameSize);
    });
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, BYTE* data,
                  DWORD* dataSize)
{
    if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return readKey(key, KEY_QUERY_VALUE, [&](const RegKeyHandle&, const HiveKey& k) {
        if (index >= k.values.size()) return LONG(ERROR_NO_MORE_ITEMS);
        const HiveValue& value = k.values[index];
        // Both copies run even if the name does not fit, so one call reports both sizes; the
        // name's error takes precedence. When only the data is too long, the name has been copied
        // and *nameSize already holds its length without the NUL, so the caller must restore its
        // buffer's size before trying again.
        const LONG nameRc = copyName(value.name, name, nameSize);
        const LONG dataRc = copyData(value, type, data, dataSize);
        return nameRc != ERROR_SUCCESS ? nameRc : dataRc;
    });
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* values)
{
    // Either pointer may be null when only the other count is wanted; KEY_QUERY_VALUE is the right
    // asked for in both cases, the subkey count included.
    return readKey(key, KEY_QUERY_VALUE, [&](const RegKeyHandle&, const HiveKey& k) {
        if (subKeys) *subKeys = static_cast<DWORD>(k.subKeys.size());
        if (values) *values = static_cast<DWORD>(k.values.size());
        return LONG(ERROR_SUCCESS);
    });
}

} // namespace win
