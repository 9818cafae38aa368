#pragma once
// A named manual-reset event that any process of the user can open by the same name.
// Its handle (`void*`) is what the constructor hands out and what
// `KZEventWaitWithExit` accepts as the exit handle: the handle of another CKZEvent.
#include "platform/ipc/NamedEvent.h"

#include <memory>

namespace qvbase {

class CKZEvent {
public:
    // Opens the event, or creates it not signalled when it does not exist; an opened
    // event keeps its state. The handle is also stored through `handle` when that is not
    // null and the event could be opened or created.
    CKZEvent(const char* name, void** handle);
    // Waits for another program to create the event, looking every 10 ms; after about 30
    // seconds without it, creates it itself. The int has no effect.
    CKZEvent(const char* name, int wait);
    // Copies and assignments share the event; it is closed with the last of them.
    CKZEvent(const CKZEvent&) = default;
    CKZEvent& operator=(const CKZEvent&) = default;
    ~CKZEvent() = default;

    // -1 waits without limit. 1 signalled, 0 time-out, -1 failure.
    int KZEventWait(int timeout);
    // 1 this event, 2 the exit event, 0 time-out, -1 failure; 1 when both are signalled.
    // An exit handle that is not the handle of a CKZEvent's event that still exists is a
    // failure.
    int KZEventWaitWithExit(void* exitHandle, int timeout);
    // 0 done, -1 failure.
    int KZEventSet();
    int KZEventReset();
    // The handle, null when the event could be neither opened nor created.
    void* GetHandle() const { return m_event.get(); }

private:
    std::shared_ptr<ipc::NamedEvent> m_event;
};

} // namespace qvbase
