#include "platform/win/Registry.h"

#include "platform/win/RegistryHandle.h"

#include <functional>

namespace win {

// Each queued change runs on the hive's copy under the writer's lock; the first that
// fails drops the copy, so the file sees all of them or none.
using QueuedChange = std::function<LONG(HiveKey& key, bool& changed)>;

struct RegTransaction::Impl {
    HKEY root;
    std::vector<QueuedChange> changes;

    // Queues a change to the key at `subKey` (below the transaction's key), created
    // when `create` is set.
    void queue(std::string_view subKey, bool create,
               std::function<LONG(HiveKey& parent, const KeyPath& path, bool& changed)> apply)
    {
        changes.push_back([path = std::string(subKey), create,
                           apply = std::move(apply)](HiveKey& key, bool& changed) -> LONG {
            KeyPath sub;
            LONG rc = splitKeyPath(path, sub);
            if (rc != ERROR_SUCCESS) return rc;
            if (!create) return apply(key, sub, changed);
            HiveKey* target = nullptr;
            bool created = false;
            rc = win::createKey(key, sub, target, &created);
            if (rc != ERROR_SUCCESS) return rc;
            if (created) changed = true;
            return apply(*target, {}, changed);
        });
    }
};

RegTransaction::RegTransaction(HKEY root) : impl_(std::make_unique<Impl>(Impl{root, {}})) {}

RegTransaction::~RegTransaction() = default;

void RegTransaction::deleteTree(std::string_view subKey)
{
    impl_->queue(subKey, false, [](HiveKey& key, const KeyPath& path, bool& changed) {
        const LONG rc = deleteKey(key, path, true, changed);
        // The tree is meant to be gone: one that is not there already is.
        return rc == ERROR_FILE_NOT_FOUND ? LONG(ERROR_SUCCESS) : rc;
    });
}

void RegTransaction::createKey(std::string_view subKey)
{
    impl_->queue(subKey, true, [](HiveKey&, const KeyPath&, bool&) { return LONG(ERROR_SUCCESS); });
}

void RegTransaction::setValue(std::string_view subKey, std::string_view name, DWORD type,
                              std::string_view data)
{
    impl_->queue(subKey, true,
                 [name = std::string(name), type,
                  data = std::string(data)](HiveKey& key, const KeyPath&, bool& changed) {
                     return storeValue(key, name, type, data, changed);
                 });
}

void RegTransaction::setString(std::string_view subKey, std::string_view name,
                               std::string_view value)
{
    setValue(subKey, name, REG_SZ, value);
}

void RegTransaction::setDword(std::string_view subKey, std::string_view name, DWORD value)
{
    setValue(subKey, name, REG_DWORD, dwordData(value));
}

void RegTransaction::edit(std::string_view subKey,
                          std::function<LONG(HiveKey& key, bool& changed)> change)
{
    impl_->queue(subKey, false,
                 [change = std::move(change)](HiveKey& parent, const KeyPath& path, bool& changed) {
                     HiveKey* key = findKey(parent, path);
                     if (!key) return LONG(ERROR_FILE_NOT_FOUND);
                     return change(*key, changed);
                 });
}

LONG RegTransaction::commit()
{
    if (impl_->changes.empty()) return ERROR_SUCCESS;
    auto applyAll = [&](const RegKeyHandle&, HiveKey& key, bool& changed) {
        for (const QueuedChange& change : impl_->changes) {
            const LONG rc = change(key, changed);
            if (rc != ERROR_SUCCESS) return rc;
        }
        return LONG(ERROR_SUCCESS);
    };
    const LONG rc = writeKey(impl_->root, kAnyWriteAccess, applyAll);
    // A failed commit keeps the queue, so the caller may try again.
    if (rc == ERROR_SUCCESS) impl_->changes.clear();
    return rc;
}

} // namespace win
