/*
 * Gives a process a handle to a named service event and, when tracked, keeps its event list in
 * step with that handle. Initialize stores the id, extra id and tracking flag, then calls Attach,
 * which closes what was held, builds the name, creates the event and enters it in the list. Set,
 * Reset and Wait work on that handle and return -1 while none is held.
 */
#include "base/COMEvents.h"

#include "base/CQVData.h"

#include <cstdio>

namespace qvbase {

namespace {
constexpr int kTableRows = 8;
}

COMEvents::COMEvents(bool /*unused*/) {}

COMEvents::COMEvents(int eventId, std::string extraId, bool /*unused*/, int waitMode)
    : m_waitMode(waitMode)
{
    Initialize(eventId, std::move(extraId), false);
}

COMEvents::COMEvents(const COMEvents& other)
    : m_waitMode(other.m_waitMode), m_tracked(other.m_tracked), m_eventName(other.m_eventName),
      m_eventId(other.m_eventId), m_extraId(other.m_extraId), m_eventList(other.m_eventList)
{
    // The unique_ptr cannot be copied, so Attach builds a second event object under the same name;
    // a source holding none leaves the copy with none.
    if (other.m_event) (void)Attach();
}

COMEvents& COMEvents::operator=(const COMEvents& other)
{
    if (this == &other) return *this;
    Close();
    m_waitMode = other.m_waitMode;
    m_tracked = other.m_tracked;
    m_eventName = other.m_eventName;
    m_eventId = other.m_eventId;
    m_extraId = other.m_extraId;
    m_eventList = other.m_eventList;
    if (other.m_event) (void)Attach();
    return *this;
}

COMEvents::~COMEvents()
{
    Close();
}

void COMEvents::Close()
{
    if (!m_event) return;
    m_event.reset();
    m_hEvent = nullptr;
    if (m_tracked) m_eventList.DecAttached(m_eventName);
}

void COMEvents::Initialize(int eventId, std::string extraId, bool tracked)
{
    // Runs while m_tracked and m_eventName still describe the old event, as Close needs both to
    // detach it from the list.
    Close();
    m_eventId = eventId;
    m_extraId = std::move(extraId);
    m_tracked = tracked;
    m_eventList.SetEventID(eventId);
    (void)Attach();
}

std::string COMEvents::GetEventName()
{
    char number[16];
    // At least three digits with leading zeros, the sign in front: -1 gives "-001".
    std::snprintf(number, sizeof number, "%.3d", m_eventId);
    // With id 3, extra id "abc" and a row that asks for both additions, this gives "QVHuv003",
    // then "QVHuv003.abc", then "Global\QVHuv003.abc".
    std::string name = std::string("QVHuv") + number;
    if (m_eventList.ExtraIdUsed()) name += "." + m_extraId;
    if (m_eventList.GlobalNameNeeded() && GetQVDataPtr()->TerminalServicesSession())
        name = "Global\\" + name;
    return name;
}

int COMEvents::Attach()
{
    if (m_eventId >= kTableRows) return 0;
    Close();
    m_eventName = GetEventName();
    if (m_waitMode)
        m_event = std::make_unique<CKZEvent>(m_eventName.c_str(), 1);
    else
        m_event = std::make_unique<CKZEvent>(m_eventName.c_str(), nullptr);
    m_hEvent = m_event->GetHandle();
    if (m_tracked) m_eventList.CreateItem(m_eventName, m_eventId);
    return 1;
}

int COMEvents::Set()
{
    if (!m_event) return -1;
    int result = m_event->KZEventSet();
    // The list is told only after the event itself changed, so a failed call leaves it untouched.
    if (result == 0 && m_tracked) m_eventList.Set();
    return result;
}

int COMEvents::Reset()
{
    if (!m_event) return -1;
    int result = m_event->KZEventReset();
    if (result == 0 && m_tracked) m_eventList.Reset();
    return result;
}

int COMEvents::Wait(int timeout)
{
    if (!m_event) return -1;
    if (m_tracked) m_eventList.Waiting();
    return m_event->KZEventWait(timeout);
}

void COMEvents::ClearList()
{
    if (m_tracked) m_eventList.ClearList();
}

std::string COMEvents::GetAllEventStatus()
{
    return m_tracked ? m_eventList.GetFormattedEventsState() : std::string();
}

} // namespace qvbase
