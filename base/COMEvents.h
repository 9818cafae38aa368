#pragma once
// One service event: the named manual-reset event of a row of the service event table,
// through which service programs and their console signal each other. When tracked, the
// object is attached to its process's event list, which counts its use.
#include "base/CEventList.h"
#include "base/CKZEvent.h"

#include <memory>
#include <string>

namespace qvbase {

class COMEvents {
public:
    // Holds nothing until Initialize; the bool has no effect.
    explicit COMEvents(bool unused = true);
    // Initializes and attaches at once, never tracked; the bool has no effect.
    COMEvents(int eventId, std::string extraId, bool unused, int waitMode);
    // A copy holds its own handle of the same event and, when tracked, its own
    // attachment to the list.
    COMEvents(const COMEvents& other);
    COMEvents& operator=(const COMEvents& other);
    // Closes the event and, when tracked, detaches from the list.
    virtual ~COMEvents();

    // A second call first closes the event held and detaches from the list.
    void Initialize(int eventId, std::string extraId, bool tracked);
    // Opens or creates the event its fields name now: 0 for an event id of 8 or more
    // (keeping what the object held), else 1, also when the event could not be opened.
    int Attach();
    // "QVHuv" and the id in at least three digits, "." and the extra id when the row
    // uses one, "Global\" in front on a terminal-services machine when the row asks.
    std::string GetEventName();

    // 0 done, -1 failure.
    int Set();
    int Reset();
    // 1 signalled, 0 time-out, -1 failure; -1 waits without limit.
    int Wait(int timeout);
    void ClearList();
    std::string GetAllEventStatus();
    void Report() {}

private:
    void Close();

    void* m_hEvent = nullptr;
    int m_waitMode = 0;
    bool m_tracked = false;
    std::string m_eventName;
    int m_eventId = -1;
    std::unique_ptr<CKZEvent> m_event;
    std::string m_extraId;
    CEventList m_eventList;
};

} // namespace qvbase
