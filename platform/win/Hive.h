#pragma once
// The in-memory tree of one registry hive.
//
// Key and value names compare as the platform compares them, without regard to case
// (Windows-1252 folding), and keep the case they were created with. Subkeys and values
// keep the order of their creation, which is the order of enumeration; replacing a
// value keeps its place. Names and data are ANSI bytes.
#include "platform/win/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace win {

struct HiveValue {
    std::string name; // "" is the key's default value
    DWORD type = 0;
    std::string data; // raw bytes as stored

    bool operator==(const HiveValue&) const = default;
};

struct HiveKey {
    std::string name;
    std::vector<HiveValue> values;
    std::vector<HiveKey> subKeys;

    HiveKey* findSubKey(std::string_view keyName);
    const HiveKey* findSubKey(std::string_view keyName) const;
    // The subkey of that name, appended when there is none.
    HiveKey& subKey(std::string_view keyName, bool* created = nullptr);
    bool removeSubKey(std::string_view keyName);

    const HiveValue* findValue(std::string_view valueName) const;
    // Replaces or appends; false when the value already held exactly that.
    bool setValue(std::string_view valueName, DWORD type, std::string data);
    bool removeValue(std::string_view valueName);

    bool operator==(const HiveKey&) const = default;
};

// A key path below a hive's root, one name per level.
using KeyPath = std::vector<std::string>;

// The longest key name and value name the platform accepts.
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;

// Splits "A\B\C" into its names. "" is the key itself; one trailing "\" is tolerated.
// ERROR_BAD_PATHNAME for an empty name inside the path (a leading or doubled "\").
LONG splitKeyPath(std::string_view path, KeyPath& out);
// A name a key may be created with: 1..255 printable characters, no "\".
bool isValidKeyName(std::string_view name);
// A value name: at most 16383 characters, no NUL.
bool isValidValueName(std::string_view name);

// The key at `path` below `root`, or null.
const HiveKey* findKey(const HiveKey& root, const KeyPath& path);
HiveKey* findKey(HiveKey& root, const KeyPath& path);
// The key at `path`, created with every missing parent. `created` tells whether the
// last level was new. ERROR_INVALID_PARAMETER (and nothing created) for a name that no
// key may have.
LONG createKey(HiveKey& root, const KeyPath& path, HiveKey*& key, bool* created = nullptr);

// Stores a value after checking its name (ERROR_INVALID_PARAMETER) and bringing it
// into the form the registry keeps: string types end with a NUL (one is added when
// missing). `changed` is set when the key differs afterwards.
LONG storeValue(HiveKey& key, std::string_view name, DWORD type, std::string data, bool& changed);

// REG_DWORD data: four bytes, little-endian.
std::string dwordData(DWORD value);

// Deletes the key at `path` below `from` (ERROR_FILE_NOT_FOUND when missing). Without
// `withSubKeys` a key that has subkeys stays (ERROR_ACCESS_DENIED, as the platform);
// with it, an empty path clears `from` of its values and subkeys.
LONG deleteKey(HiveKey& from, const KeyPath& path, bool withSubKeys, bool& changed);

} // namespace win
