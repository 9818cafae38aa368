/*
 * Wraps a std::vector so that callers can fill, scan and search a list of registrations; nothing
 * here sorts entries or rejects duplicate names. Iterators follow the vector's rules: adding may
 * invalidate them all, and erasing invalidates those from the erased entry on.
 */
#pragma once
// A list of server registrations in registry order.
#include "qvlink/core/servers/CQuivServer.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace qvlink {

class CQuivServerVector {
public:
    using iterator = std::vector<CQuivServer>::iterator;
    using const_iterator = std::vector<CQuivServer>::const_iterator;

    // The first entry whose name equals `name` exactly (case counts), or end().
    iterator FindServer(std::string_view name);
    const_iterator FindServer(std::string_view name) const;

    std::size_t size() const { return servers_.size(); }
    bool empty() const { return servers_.empty(); }
    // There is no bounds check: n must be below size().
    const CQuivServer& operator[](std::size_t n) const { return servers_[n]; }
    iterator begin() { return servers_.begin(); }
    iterator end() { return servers_.end(); }
    const_iterator begin() const { return servers_.begin(); }
    const_iterator end() const { return servers_.end(); }

    void clear() { servers_.clear(); }
    void reserve(std::size_t n) { servers_.reserve(n); }
    void push_back(CQuivServer server) { servers_.push_back(std::move(server)); }
    template <class... Args> CQuivServer& emplace_back(Args&&... args)
    {
        // The returned reference holds only until the vector reallocates or the entry is erased.
        return servers_.emplace_back(std::forward<Args>(args)...);
    }
    // Returns the position after the removed entry, from which a removal loop must go on.
    iterator erase(const_iterator at) { return servers_.erase(at); }

private:
    std::vector<CQuivServer> servers_;
};

} // namespace qvlink
