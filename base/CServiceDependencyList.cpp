/*
 * Keeps an entry per AddItem call and hands out a service's dependents one call at a time, holding
 * the place of the read in the object.
 */
#include "base/CServiceDependencyList.h"

namespace qvbase {

CServiceDependencyList::POSITION CServiceDependencyList::AddItem(std::uint32_t serviceId)
{
    m_entries.push_back({serviceId, {}});
    // The size after the append is the new entry's position, counted from 1.
    return m_entries.size();
}

int CServiceDependencyList::AddItemDependency(POSITION position, std::uint32_t dependentId)
{
    if (position == 0 || position > m_entries.size()) return 0;
    m_entries[position - 1].dependents.push_back(static_cast<std::uint16_t>(dependentId));
    return 1;
}

int CServiceDependencyList::GetNextDependent(std::uint32_t serviceId, std::uint16_t& dependent)
{
    if (!m_reading) {
        std::size_t found = 0;
        while (found < m_entries.size() && m_entries[found].serviceId != serviceId)
            ++found;
        if (found == m_entries.size()) return 0;
        m_readEntry = found;
        m_readIndex = -1;
        m_reading = true;
    }
    const std::vector<std::uint16_t>& dependents = m_entries[m_readEntry].dependents;
    // From -1 the first step gives index 0. With two dependents the calls return 1, 1, 0, and the
    // last leaves `dependent` unchanged.
    ++m_readIndex;
    if (static_cast<std::size_t>(m_readIndex) < dependents.size()) {
        dependent = dependents[static_cast<std::size_t>(m_readIndex)];
        return 1;
    }
    m_reading = false;
    m_readIndex = -1;
    return 0;
}

} // namespace qvbase
