#pragma once
// The bookkeeping behind the service events: one list per process of the named events its
// COMEvents objects are attached to, with how many objects are attached and how often
// each event was set, reset and waited on; and the fixed table of the eight service
// events. Every CEventList object of a process works on the same list, under the named
// mutex "kzqvpMX2"; each has its own walk and its own current entry.
#include "base/COMMutex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace qvbase {

// One row of the service event table.
struct _OMEventTable {
    std::int32_t EventId;
    std::int32_t ExtraIdUsed;
    std::int32_t GlobalNameNeeded;
    std::int32_t TSSessionNeeded;
    const char* Name;
};

// One entry of the list. `id` identifies the entry for as long as it exists; objects
// refer to their current entry by it, so an entry removed by another object or by
// ClearList is simply no longer found.
struct _OMEventItem {
    std::uint64_t id = 0;
    std::string description;
    std::string eventName;
    std::int32_t state = 0;
    std::int32_t attachCount = 0;
    std::int32_t setCount = 0;
    std::int32_t resetCount = 0;
    std::int32_t waitCount = 0;
};

class CEventList {
public:
    CEventList();
    // A copy opens its own lock and reads the same table row; it starts with no walk and
    // no current entry, since it holds no attachment of its own.
    CEventList(const CEventList& other);
    CEventList& operator=(const CEventList& other);
    // Releases the lock if this object holds it (a walk left open); the list stays.
    virtual ~CEventList();

    void SetEventID(int eventId);
    // 1 when the row of the event id has the flag, else 0 (also without a row).
    int ExtraIdUsed();
    int GlobalNameNeeded();
    int TSSessionNeeded();

    // Attaches this object to the entry of that name, creating it (described by the
    // table name of `eventId`, empty outside the table) when missing.
    void CreateItem(std::string eventName, int eventId);
    void AddAttached();
    // Takes one attachment from the current entry and removes the entry of `eventName`
    // when none is left.
    void DecAttached(std::string eventName);
    void Set();
    void Reset();
    void Waiting();
    void ClearList();
    // "<count>;" followed by one line per entry: description, event name, state text and
    // the attach, set, reset and wait counts, each followed by a TAB, the line by LF.
    std::string GetFormattedEventsState();

    // The service event table: stop events 0-3, refresh events 4-7 of the message,
    // report, archive and LPD services.
    static const _OMEventTable* TableRow(int eventId);

protected:
    _OMEventItem* NameInList(const std::string& eventName);
    // The next entry of this object's walk, or null at its end. The walk holds the lock
    // from its first call to the call that returns null.
    _OMEventItem* GetNextItem();
    void DeleteItem(const std::string& eventName);
    std::string ReportState(int state);

private:
    // Records one operation on the current entry.
    void Record(std::int32_t state, std::int32_t _OMEventItem::*count);
    _OMEventItem* Current();

    // The list lock, or null when it cannot be opened now. The folder that holds the named
    // objects may be gone for a while (with the session it lay in); a list that cannot be
    // locked records nothing, as when a wait for the lock fails, and the lock is opened again
    // at the next use instead of the object, and with it the program, failing whole.
    COMMutex* ListMutex();

    std::size_t m_walkPosition = 0;
    std::int32_t m_walking = 0;
    std::uint64_t m_current = 0;
    int m_row = -1;
    std::mutex m_opening; // several threads may use one object
    std::unique_ptr<COMMutex> m_lock;
};

} // namespace qvbase
