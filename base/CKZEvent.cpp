#include "base/CKZEvent.h"

#include "base/GetAccessPtr.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <chrono>
#include <thread>

namespace qvbase {

namespace {

constexpr int kOpenAttempts = 3001;
constexpr auto kOpenPause = std::chrono::milliseconds(10);

std::shared_ptr<ipc::NamedEvent> createEvent(const char* name)
{
    return name ? std::shared_ptr<ipc::NamedEvent>(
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
        if ((m_event = ipc::NamedEvent::open(name))) return;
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
    if (!m_event || !exitHandle) return -1;
    auto& exitEvent = *static_cast<ipc::NamedEvent*>(exitHandle);
    switch (ipc::NamedEvent::waitAny(*m_event, exitEvent, waitTime(timeout))) {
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
