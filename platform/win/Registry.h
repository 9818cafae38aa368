#pragma once
// A file-backed registry with the Win32 semantics the system's code relies on.
//
// Hives are readable text files in the directory named by QUIVRA_REGISTRY (default
// $XDG_CONFIG_HOME/quivra/registry, or ~/.config/quivra/registry):
// HKEY_LOCAL_MACHINE.reg and HKEY_CURRENT_USER.reg. HKEY_CLASSES_ROOT is
// HKEY_LOCAL_MACHINE\Software\Classes. Key paths and value names compare without regard
// to case and keep the case they were created with. Strings are ANSI (Windows-1252) at
// this interface and UTF-8 in the files.
//
// Every write takes an exclusive lock on the hive (a lock file beside it), reads it,
// changes it, writes a temporary file and renames it over the old one; readers take a
// shared lock. A crash never leaves a half-written hive and two processes never lose
// each other's writes. Thread-safe; parsed hives are cached per process (HiveFile.h).
//
// All functions return a Win32 error number (ERROR_SUCCESS on success), as the
// platform's registry functions do, and leave the thread's last error alone. A malformed
// hive file gives ERROR_REGISTRY_CORRUPT and is never written over; a hive that cannot be
// written (read-only directory) gives ERROR_ACCESS_DENIED for changes only.
//
// Access rights are checked as the platform checks them: queries and value enumeration
// need KEY_QUERY_VALUE, subkey enumeration KEY_ENUMERATE_SUB_KEYS, setting and deleting
// values KEY_SET_VALUE, creating a missing subkey KEY_CREATE_SUB_KEY; deleting a subkey
// needs KEY_SET_VALUE or KEY_CREATE_SUB_KEY. Opening needs no right on the parent.
// A handle whose key was deleted (by any handle or process) gives ERROR_KEY_DELETED.
// Names of keys are 1..255 printable characters without "\"; key paths are "A\B\C".
#include "platform/win/Errors.h"
#include "platform/win/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct RegKeyHandle;
using HKEY = RegKeyHandle*;
struct HiveKey;

// The predefined roots. They are never closed.
extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

using REGSAM = DWORD;
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing. A handle opened
// without KEY_SET_VALUE / KEY_CREATE_SUB_KEY refuses writes with ERROR_ACCESS_DENIED.
// An empty subKey opens a new handle to `root`'s own key.
LONG RegOpenKeyEx(HKEY root, std::string_view subKey, REGSAM access, HKEY* result);
// Opens or creates a key with every missing parent; `disposition` may be null. An
// existing key is opened without writing (so this works where nothing may be written).
LONG RegCreateKeyEx(HKEY root, std::string_view subKey, REGSAM access, HKEY* result,
                    DWORD* disposition = nullptr);
LONG RegCloseKey(HKEY key);

// Win32 query: `data` may be null to ask for the size; `*size` is the buffer size in and
// the data size out. ERROR_MORE_DATA when the buffer is too small (size set to what is
// needed), ERROR_FILE_NOT_FOUND when the value is missing. REG_SZ data includes its NUL.
LONG RegQueryValueEx(HKEY key, std::string_view valueName, DWORD* type, BYTE* data, DWORD* size);
// REG_SZ / REG_EXPAND_SZ data should include the terminating NUL (one is added if not);
// REG_MULTI_SZ is NUL-separated with a final double NUL.
LONG RegSetValueEx(HKEY key, std::string_view valueName, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, std::string_view valueName);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise, as the platform).
// subKey must name a key below `key` (ERROR_INVALID_PARAMETER when empty).
LONG RegDeleteKey(HKEY key, std::string_view subKey);
// Deletes a key with everything below it. An empty subKey deletes the key's contents.
LONG RegDeleteTree(HKEY key, std::string_view subKey);
// Enumeration in a stable order (the order of creation), ERROR_NO_MORE_ITEMS past the end.
// Names are copied with their NUL; `*nameSize` is the buffer size in and the length
// (without the NUL) out. A name buffer too small gives ERROR_MORE_DATA with `*nameSize`
// set to the size it needs (NUL included). RegEnumValue's data works as RegQueryValueEx.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize);
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, BYTE* data,
                  DWORD* dataSize);
LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* values);

// ---- Convenience on top of the Win32 calls, for code that is not ported Win32 code ----

struct RegValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string data; // raw bytes as stored (REG_SZ with its NUL, REG_DWORD 4 bytes LE)
};

// The text a string value's bytes hold: up to its terminating NULs. Nothing when a NUL stands
// inside the text: what follows it would be lost, and the part before it is not the value.
[[nodiscard]] std::optional<std::string> storedString(std::string_view data);

// An owning key handle that closes itself.
class RegKey {
public:
    RegKey() = default;
    explicit RegKey(HKEY key) : key_(key) {}
    ~RegKey() { close(); }
    RegKey(RegKey&& other) noexcept : key_(other.release()) {}
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    LONG open(HKEY root, std::string_view subKey, REGSAM access = KEY_READ);
    LONG create(HKEY root, std::string_view subKey, REGSAM access = KEY_ALL_ACCESS);
    void close();
    HKEY get() const { return key_; }
    HKEY release();
    explicit operator bool() const { return key_ != nullptr; }

    // Typed reads give ERROR_INVALID_DATA for a value of another type (or a REG_DWORD
    // that is not 4 bytes). Strings end at their first NUL.
    // REG_SZ / EXPAND_SZ; ERROR_INVALID_DATA for another type or a text holding a NUL.
    LONG getString(std::string_view name, std::string& out) const;
    LONG getDword(std::string_view name, DWORD& out) const;
    LONG getValue(std::string_view name, RegValue& out) const;
    LONG setString(std::string_view name, std::string_view value);
    LONG setDword(std::string_view name, DWORD value);
    LONG setMultiString(std::string_view name, const std::vector<std::string>& values);
    LONG setBinary(std::string_view name, std::string_view bytes);
    LONG deleteValue(std::string_view name);
    LONG subKeyNames(std::vector<std::string>& out) const;
    LONG values(std::vector<RegValue>& out) const;

private:
    HKEY key_ = nullptr;
};

// Applies several changes under one key as a single hive write: all or none. The
// changes run in the order queued; subkeys are below the transaction's key ("" is that
// key); setting a value creates its key when missing; deleting a tree that is already
// gone is no fault. commit() needs KEY_SET_VALUE or KEY_CREATE_SUB_KEY on the key.
class RegTransaction {
public:
    explicit RegTransaction(HKEY root);
    ~RegTransaction();
    RegTransaction(const RegTransaction&) = delete;
    RegTransaction& operator=(const RegTransaction&) = delete;

    void deleteTree(std::string_view subKey);
    void createKey(std::string_view subKey);
    void setValue(std::string_view subKey, std::string_view name, DWORD type,
                  std::string_view data);
    void setString(std::string_view subKey, std::string_view name, std::string_view value);
    void setDword(std::string_view subKey, std::string_view name, DWORD value);
    // A change worked out from what the key at `subKey` holds as the write takes place,
    // under the writer's lock, so that what another process wrote since the caller read the
    // key is changed rather than written over. It sets `changed` when it altered the key.
    // The key is not created: ERROR_FILE_NOT_FOUND when it is missing. The change may run
    // more than once (a first try on a snapshot settles changes that alter nothing without
    // the lock), so it must depend on nothing but the key it is given.
    void edit(std::string_view subKey, std::function<LONG(HiveKey& key, bool& changed)> change);
    // Performs every queued change in one locked read-change-rename of the hive. The
    // queue is emptied on success and kept after a failure (nothing was written).
    LONG commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The directory that holds the hive files.
std::string registryDirectory();

// Test hook: the next `count` hive writes fail with ERROR_CANTWRITE before anything is
// renamed. Process-wide.
void failNextRegistryWrites(int count);

} // namespace win
