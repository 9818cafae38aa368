/*
 * Turns an HKEY into the hive key it stands for. A handle is the address of a record holding a
 * hive, a path and access rights: three static records serve the predefined roots, and the others
 * live in a table guarded by a mutex. readKey and writeKey copy the record, check the rights
 * before touching the hive, then look the path up afresh and pass the key found to the callback.
 */
#include "platform/win/RegistryHandle.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace win {

namespace {

RegKeyHandle gLocalMachine{HiveId::LocalMachine, {}, KEY_ALL_ACCESS, true};
RegKeyHandle gCurrentUser{HiveId::CurrentUser, {}, KEY_ALL_ACCESS, true};
RegKeyHandle gClassesRoot{HiveId::LocalMachine, {"Software", "Classes"}, KEY_ALL_ACCESS, true};

bool isPredefined(HKEY key)
{
    return key == &gLocalMachine || key == &gCurrentUser || key == &gClassesRoot;
}

// Every handle handed out and not yet closed, so that a closed or foreign handle is
// refused instead of followed.
class HandleTable {
public:
    // The record's address becomes the handle, so it is held by unique_ptr: a rehash of the map
    // moves the pointer and leaves the record where it is.
    HKEY add(RegKeyHandle handle)
    {
        auto owned = std::make_unique<RegKeyHandle>(std::move(handle));
        HKEY key = owned.get();
        std::lock_guard lock(mutex_);
        live_.emplace(key, std::move(owned));
        return key;
    }

    bool remove(HKEY key)
    {
        std::lock_guard lock(mutex_);
        return live_.erase(key) != 0;
    }

    // Gives a copy rather than a pointer, because another thread may close the handle and free its
    // record once the lock is released.
    bool copy(HKEY key, RegKeyHandle& out)
    {
        std::lock_guard lock(mutex_);
        const auto it = live_.find(key);
        if (it == live_.end()) return false;
        out = *it->second;
        return true;
    }

private:
    std::mutex mutex_;
    std::unordered_map<HKEY, std::unique_ptr<RegKeyHandle>> live_;
};

HandleTable& handles()
{
    static HandleTable table;
    return table;
}

bool hasAccess(const RegKeyHandle& handle, REGSAM need)
{
    // One matching right is enough: a need of KEY_SET_VALUE | KEY_CREATE_SUB_KEY (6) is met by a
    // handle with KEY_SET_VALUE alone, as 2 & 6 is 2.
    return need == 0 || (handle.access & need) != 0;
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &gClassesRoot;
const HKEY HKEY_CURRENT_USER = &gCurrentUser;
const HKEY HKEY_LOCAL_MACHINE = &gLocalMachine;

HKEY newKeyHandle(HiveId hive, KeyPath path, REGSAM access)
{
    return handles().add(RegKeyHandle{hive, std::move(path), access, false});
}

bool deleteKeyHandle(HKEY key)
{
    return !isPredefined(key) && handles().remove(key);
}

bool lookupKeyHandle(HKEY key, RegKeyHandle& out)
{
    if (isPredefined(key)) {
        out = *key;
        return true;
    }
    return key && handles().copy(key, out);
}

LONG readKey(HKEY key, REGSAM need, const KeyReader& read)
{
    RegKeyHandle handle;
    if (!lookupKeyHandle(key, handle)) return ERROR_INVALID_HANDLE;
    if (!hasAccess(handle, need)) return ERROR_ACCESS_DENIED;
    // Shared ownership keeps this snapshot of the hive alive until `read` returns, since the key
    // passed to it points inside.
    std::shared_ptr<const HiveKey> root;
    const LONG rc = readHive(handle.hive, root);
    if (rc != ERROR_SUCCESS) return rc;
    static const HiveKey kEmpty;
    const HiveKey* found = findKey(*root, handle.path);
    if (!found && !handle.predefined) return ERROR_KEY_DELETED;
    return read(handle, found ? *found : kEmpty);
}

LONG writeKey(HKEY key, REGSAM need, const KeyWriter& write)
{
    RegKeyHandle handle;
    if (!lookupKeyHandle(key, handle)) return ERROR_INVALID_HANDLE;
    if (!hasAccess(handle, need)) return ERROR_ACCESS_DENIED;
    // The path is looked up inside the callback, on the hive being changed, so a key deleted since
    // the handle was opened is noticed here.
    return updateHive(handle.hive, [&](HiveKey& root, bool& changed) -> LONG {
        HiveKey* found = findKey(root, handle.path);
        if (!found && !handle.predefined) return ERROR_KEY_DELETED;
        // A predefined root's path is created along with whatever the write adds; when the
        // write adds nothing, the copy with the new path is dropped.
        if (!found) createKey(root, handle.path, found);
        return write(handle, *found, changed);
    });
}

} // namespace win
