/*
 * Maps numbers to shared objects under one mutex. A lookup hands out a shared reference, so the
 * object outlives a removal by another thread. The first add made while a Qt application object
 * exists registers a sweep that runs when the application goes and has the entries drop their Qt
 * resources.
 */
#include "platform/gdi/HandleTable.h"

#include <QCoreApplication>

#include <limits>
#include <vector>

namespace gdi {

namespace {
constexpr HANDLE kFirstHandle = 0x100;
}

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

HANDLE HandleTable::add(std::shared_ptr<GdiObject> object, bool permanent)
{
    if (!object) return 0;
    std::lock_guard lock(mutex_);
    if (!releaseRegistered_ && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(&HandleTable::releaseQtResourcesOfAll);
        releaseRegistered_ = true;
    }
    // Wrap around before overflow and step over numbers still in use.
    for (;;) {
        const HANDLE candidate = next_;
        // After the largest HANDLE comes 0x100 again, so 0 stays free to mean failure.
        next_ = next_ == std::numeric_limits<HANDLE>::max() ? kFirstHandle : next_ + 1;
        if (entries_.find(candidate) == entries_.end()) {
            entries_.emplace(candidate, Entry{std::move(object), permanent});
            return candidate;
        }
    }
}

std::shared_ptr<GdiObject> HandleTable::get(HANDLE handle) const
{
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(handle);
    return it == entries_.end() ? nullptr : it->second.object;
}

bool HandleTable::remove(HANDLE handle)
{
    // The mutex is not recursive: a destructor that came back to the table under the lock would
    // hang.
    std::shared_ptr<GdiObject> doomed; // destroyed outside the lock
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(handle);
        if (it == entries_.end() || it->second.permanent) return false;
        doomed = std::move(it->second.object);
        entries_.erase(it);
    }
    return true;
}

bool HandleTable::isPermanent(HANDLE handle) const
{
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(handle);
    return it != entries_.end() && it->second.permanent;
}

void HandleTable::releaseQtResourcesOfAll()
{
    HandleTable& table = instance();
    std::vector<std::shared_ptr<GdiObject>> doomed; // destroyed outside the lock
    std::lock_guard lock(table.mutex_);
    // Qt runs a post routine once, so a later application object needs a new registration.
    table.releaseRegistered_ = false;
    for (auto it = table.entries_.begin(); it != table.entries_.end();) {
        // releaseQtResources comes first in the test so that permanent objects drop their
        // resources too. It runs under the lock and must not call the table.
        if (it->second.object->releaseQtResources() && !it->second.permanent) {
            doomed.push_back(std::move(it->second.object));
            it = table.entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t HandleTable::size() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace gdi
