#include "base/CKZEvent.h"

#include "base/GetAccessPtr.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace qvbase {

namespace {

constexpr int kOpenAttempts = 3001;
constexpr auto kOpenPause = std::chrono::milliseconds(10);

// The events CKZEvent objects hold, by the handle they hand out. A handle is used as an
// event only when it is one of these, and the event is kept for the length of the use
// even when its last holder goes meanwhile.
class HeldEvents {
public:
    // Never destroyed: events held by objects of static duration go at the process's end
    // in any order, and each still asks to be forgotten.
    static HeldEvents& instance()
    {
        static HeldEvents* const events = new HeldEvents;
        return *events;
    }

    std::shared_ptr<ipc::NamedEvent> adopt(std::unique_ptr<ipc::NamedEvent> event)
    {
        if (!event) return nullptr;
        std::shared_ptr<ipc::NamedEvent> shared(event.release(), [](ipc::NamedEvent* gone) {
            instance().forget(gone);
            delete gone;
        });
        std::lock_guard lock(mutex_);
        held_[shared.get()] = shared;
        return shared;
    }

    std::shared_ptr<ipc::NamedEvent> find(const void* handle) const
    {
        std::lock_guard lock(mutex_);
        const auto found = held_.find(handle);
        return found != held_.end() ? found->second.lock() : nullptr;
    }

private:
    void forget(const void* handle)
    {
        std::lock_guard lock(mutex_);
        held_.erase(handle);
    }

    mutable std::mutex mutex_;
    std::unordered_map<const void*, std::weak_ptr<ipc::NamedEvent>> held_;
};

std::shared_ptr<ipc::NamedEvent> createEvent(const char* name)
{
    return name ? HeldEvents::instance().adopt(
                      ipc::NamedEvent::create(name, true, false, GetAccessPtr()))
                : nullptr;
}

win::DWORD waitTime(int timeout)
{
    return timeout < 0 ? ipc::INFINITE : static_cast<win::DWORD>(timeout);
}

} // namespace

CKZEvent::CKZEvent(const char* name, void** handle) : m_event(createEvent(name))
{
    if (m_event && handle) *handle = m_event.get();
}

CKZEvent::CKZEvent(const char* name, int /*wait*/)
{
    if (!name) return;
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if ((m_event = HeldEvents::instance().adopt(ipc::NamedEvent::open(name)))) return;
        // Only a missing event is worth waiting for; a name that cannot be an event now
        // will not become one.
        if (win::GetLastError() != win::ERROR_FILE_NOT_FOUND) break;
        if (attempt < kOpenAttempts) std::this_thread::sleep_for(kOpenPause);
    }
    if ((m_event = createEvent(name))) m_event->reset();
}

int CKZEvent::KZEventWait(int timeout)
{
    if (!m_event) return -1;
    return m_event->wait(waitTime(timeout)) == ipc::WAIT_OBJECT_0 ? 1 : 0;
}

int CKZEvent::KZEventWaitWithExit(void* exitHandle, int timeout)
{
    // Any other handle, or one whose event is gone, is refused rather than taken for one.
    const std::shared_ptr<ipc::NamedEvent> exitEvent = HeldEvents::instance().find(exitHandle);
    if (!m_event || !exitEvent) return -1;
    switch (ipc::NamedEvent::waitAny(*m_event, *exitEvent, waitTime(timeout))) {
    case ipc::WAIT_OBJECT_0: return 1;
    case ipc::WAIT_OBJECT_0 + 1: return 2;
    default: return 0;
    }
}

int CKZEvent::KZEventSet()
{
    if (!m_event) return -1;
    m_event->set();
    return 0;
}

int CKZEvent::KZEventReset()
{
    if (!m_event) return -1;
    m_event->reset();
    return 0;
}

} // namespace qvbase
