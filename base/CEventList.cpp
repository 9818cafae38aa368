/*
 * Counts, per named event, the attached objects and the set, reset and wait operations, in one
 * list shared by the process. CreateItem makes an entry current by its id; AddAttached,
 * DecAttached, Set, Reset and Waiting then act on that entry and do nothing without one. List
 * access takes the named mutex, often nested in one thread, so the mutex must let its owner lock
 * it again. GetNextItem keeps it locked between calls, so a walk must be run to its null result.
 * The flag queries only read the fixed table, through the row chosen by SetEventID.
 */
#include "base/CEventList.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace qvbase {

namespace {

// TableRow uses the id as the index, so each row must stand at the position given by its EventId.
constexpr _OMEventTable kTable[] = {
    {0, 0, 1, 0, "StopMsgServiceEvent"},     {1, 0, 1, 0, "StopRepServiceEvent"},
    {2, 0, 1, 0, "StopArchServiceEvent"},    {3, 0, 1, 0, "StopLPDServiceEvent"},
    {4, 0, 1, 0, "RefreshMsgServiceEvent"},  {5, 0, 1, 0, "RefreshRepServiceEvent"},
    {6, 0, 1, 0, "RefreshArchServiceEvent"}, {7, 0, 1, 0, "RefreshLPDServiceEvent"},
};

struct ProcessList {
    // Entries are held by pointer, so an entry in use stays where it is when the vector grows.
    std::vector<std::unique_ptr<_OMEventItem>> items;
    // Raised before use, so the first entry gets 1 and 0 can mean no entry. Ids are not reused, so
    // a stale one cannot match a later entry.
    std::uint64_t lastId = 0;
};

// The process's list. It lives until the process ends, so that objects destroyed while
// the process exits still find it; entries left then go with the process.
ProcessList& processList()
{
    static auto* list = new ProcessList;
    return *list;
}

// Holds the list lock for a scope. Lock(0) waits without limit.
class ListLock {
public:
    // A null mutex or a failed wait leaves held_ false, and the destructor then unlocks nothing.
    explicit ListLock(COMMutex* mutex) : mutex_(mutex), held_(mutex && mutex->Lock(0) != 0) {}
    ~ListLock()
    {
        if (held_) (void)mutex_->Unlock();
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    explicit operator bool() const { return held_; }

private:
    COMMutex* mutex_;
    bool held_;
};

constexpr const char* kListLockName = "kzqvpMX2";

} // namespace

CEventList::CEventList()
{
    (void)ListMutex();
}

CEventList::CEventList(const CEventList& other) : m_row(other.m_row)
{
    (void)ListMutex();
}

COMMutex* CEventList::ListMutex()
{
    const std::lock_guard opening(m_opening);
    if (!m_lock) {
        try {
            m_lock = std::make_unique<COMMutex>(kListLockName);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    return m_lock.get();
}

CEventList& CEventList::operator=(const CEventList& other)
{
    if (this != &other) {
        // m_walking is set only after m_lock was opened and locked, so m_lock is not null here.
        // Dropping the walk without unlocking would keep the list locked for others.
        if (m_walking) {
            m_walking = 0;
            (void)m_lock->Unlock();
        }
        m_walkPosition = 0;
        m_current = 0;
        m_row = other.m_row;
    }
    return *this;
}

CEventList::~CEventList()
{
    if (m_walking) (void)m_lock->Unlock();
}

const _OMEventTable* CEventList::TableRow(int eventId)
{
    return eventId >= 0 && eventId < static_cast<int>(std::size(kTable)) ? &kTable[eventId]
                                                                         : nullptr;
}

void CEventList::SetEventID(int eventId)
{
    m_row = eventId;
}

int CEventList::ExtraIdUsed()
{
    const auto* row = TableRow(m_row);
    return row && row->ExtraIdUsed == 1 ? 1 : 0;
}

int CEventList::GlobalNameNeeded()
{
    const auto* row = TableRow(m_row);
    return row && row->GlobalNameNeeded == 1 ? 1 : 0;
}

int CEventList::TSSessionNeeded()
{
    const auto* row = TableRow(m_row);
    return row && row->TSSessionNeeded == 1 ? 1 : 0;
}

// The caller must hold the list lock, both for the search and for as long as it uses the pointer.
_OMEventItem* CEventList::Current()
{
    if (m_current == 0) return nullptr;
    for (auto& item : processList().items)
        if (item->id == m_current) return item.get();
    m_current = 0;
    return nullptr;
}

_OMEventItem* CEventList::NameInList(const std::string& eventName)
{
    ListLock lock(ListMutex());
    _OMEventItem* found = nullptr;
    // The loop goes on after a match, because only the call that returns null releases the walk's
    // lock.
    while (auto* item = GetNextItem())
        if (!found && item->eventName == eventName) found = item;
    return found;
}

_OMEventItem* CEventList::GetNextItem()
{
    if (!m_walking) {
        COMMutex* mutex = ListMutex();
        if (!mutex || mutex->Lock(0) == 0) return nullptr;
        m_walking = 1;
        m_walkPosition = 0;
    }
    auto& items = processList().items;
    // Comparing with the present size also ends a walk whose list was cleared between two calls.
    if (m_walkPosition < items.size()) return items[m_walkPosition++].get();
    m_walking = 0;
    (void)m_lock->Unlock();
    return nullptr;
}

void CEventList::CreateItem(std::string eventName, int eventId)
{
    ListLock lock(ListMutex());
    if (!lock) return;
    // The lock is held from this search to the insertion, so names stay unique. A second call for
    // the same name finds the entry, keeps its description and raises attachCount from 1 to 2.
    _OMEventItem* item = NameInList(eventName);
    if (!item) {
        auto& list = processList();
        auto created = std::make_unique<_OMEventItem>();
        created->id = ++list.lastId;
        if (const auto* row = TableRow(eventId)) created->description = row->Name;
        created->eventName = std::move(eventName);
        item = created.get();
        list.items.push_back(std::move(created));
    }
    m_current = item->id;
    ++item->attachCount;
}

void CEventList::AddAttached()
{
    ListLock lock(ListMutex());
    if (auto* item = lock ? Current() : nullptr) ++item->attachCount;
}

void CEventList::DecAttached(std::string eventName)
{
    ListLock lock(ListMutex());
    auto* item = lock ? Current() : nullptr;
    if (!item) return;
    // The count belongs to the current entry but the removal goes by name, so eventName must be
    // the name this object attached to.
    if (--item->attachCount <= 0) DeleteItem(eventName);
}

void CEventList::DeleteItem(const std::string& eventName)
{
    ListLock lock(ListMutex());
    if (!lock) return;
    auto& items = processList().items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)->eventName == eventName) {
            if ((*it)->id == m_current) m_current = 0;
            items.erase(it);
            return;
        }
    }
}

void CEventList::Record(std::int32_t state, std::int32_t _OMEventItem::*count)
{
    ListLock lock(ListMutex());
    if (auto* item = lock ? Current() : nullptr) {
        // The states 1, 2 and 3 passed in are the ones ReportState turns into text; a new entry
        // keeps 0 until its first operation.
        item->state = state;
        ++(item->*count);
    }
}

void CEventList::Set()
{
    Record(1, &_OMEventItem::setCount);
}

void CEventList::Reset()
{
    Record(2, &_OMEventItem::resetCount);
}

void CEventList::Waiting()
{
    Record(3, &_OMEventItem::waitCount);
}

void CEventList::ClearList()
{
    ListLock lock(ListMutex());
    if (!lock) return;
    processList().items.clear();
    m_current = 0;
}

std::string CEventList::ReportState(int state)
{
    switch (state) {
    case 0: return "<not-used>";
    case 1: return "Set";
    case 2: return "Reset";
    case 3: return "Waiting";
    default: return "?????";
    }
}

std::string CEventList::GetFormattedEventsState()
{
    // A list that cannot be locked is not an empty one: no report at all.
    if (!ListMutex()) return {};
    std::string lines;
    int count = 0;
    while (auto* item = GetNextItem()) {
        lines += item->description + '\t' + item->eventName + '\t' + ReportState(item->state) +
                 '\t' + std::to_string(item->attachCount) + '\t' + std::to_string(item->setCount) +
                 '\t' + std::to_string(item->resetCount) + '\t' + std::to_string(item->waitCount) +
                 "\t\n";
        ++count;
    }
    // The count is known only after the walk, so it is put in front last; an empty list gives
    // "0;".
    return std::to_string(count) + ';' + lines;
}

} // namespace qvbase
