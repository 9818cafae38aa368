#pragma once
// Registry key handles: what an HKEY stands for, the table of live handles, and the
// bridge from a handle to its key in the hive (for the registry's own sources only).
//
// A handle names its key by path, so a key that another handle or process deleted is
// noticed at the next use (ERROR_KEY_DELETED). A key deleted and created again under the
// same name is the same key to its old handles.
#include "platform/win/Hive.h"
#include "platform/win/HiveFile.h"
#include "platform/win/Registry.h"

#include <functional>

namespace win {

struct RegKeyHandle {
    HiveId hive;
    KeyPath path; // below the hive's root, in the case the keys were created with
    REGSAM access;
    // The predefined roots always exist: a missing part of their path (HKEY_CLASSES_ROOT's
    // Software\Classes) reads as an empty key and is created by the first write.
    bool predefined;
};

// Any of these rights allows a handle to delete below its key.
constexpr REGSAM kAnyWriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// A new handle in the table.
HKEY newKeyHandle(HiveId hive, KeyPath path, REGSAM access);
// Takes a handle out of the table; false for a predefined root or an unknown handle.
bool deleteKeyHandle(HKEY key);
// A copy of what a live handle stands for; false for a null or unknown handle.
bool lookupKeyHandle(HKEY key, RegKeyHandle& out);

using KeyReader = std::function<LONG(const RegKeyHandle& handle, const HiveKey& key)>;
using KeyWriter = std::function<LONG(const RegKeyHandle& handle, HiveKey& key, bool& changed)>;

// Runs `read` on the handle's key in the current hive, when the handle holds any of the
// `need` rights (0: none needed). ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED or
// ERROR_KEY_DELETED otherwise.
LONG readKey(HKEY key, REGSAM need, const KeyReader& read);
// The same for a change, as one locked rewrite of the hive.
LONG writeKey(HKEY key, REGSAM need, const KeyWriter& write);

} // namespace win
