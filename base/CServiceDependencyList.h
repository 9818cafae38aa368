#pragma once
// The services that must be stopped before a service is, per service, in the order added.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvbase {

class CServiceDependencyList {
public:
    // A position names one entry; 0 names none.
    using POSITION = std::size_t;

    CServiceDependencyList() = default;
    CServiceDependencyList(const CServiceDependencyList&) = default;
    CServiceDependencyList& operator=(const CServiceDependencyList&) = default;
    virtual ~CServiceDependencyList() = default;

    // Appends an entry for the service, with no dependents yet.
    POSITION AddItem(std::uint32_t serviceId);
    // 1, or 0 when the position names no entry.
    int AddItemDependency(POSITION position, std::uint32_t dependentId);
    // The service's next dependent in the order added: 1 with `dependent` set, or 0 when
    // there are no more (or the service has no entry), which ends the read. One read at a
    // time: a read runs to its 0 before another starts.
    int GetNextDependent(std::uint32_t serviceId, std::uint16_t& dependent);

private:
    struct Entry {
        std::uint32_t serviceId;
        std::vector<std::uint16_t> dependents;
    };
    std::vector<Entry> m_entries;
    std::size_t m_readEntry = 0;
    int m_readIndex = -1;
    bool m_reading = false;
};

} // namespace qvbase
