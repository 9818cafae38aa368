#pragma once
// One page of a sorted list, as the list requests ask for it: from a start key forwards
// (ascending) or backwards (descending), with or without the entry at the start key, at
// most `count` entries. No start key means from the beginning in that direction.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace testserver {

struct PageQuery {
    bool hasStart = false;
    bool forward = true;
    bool inclusive = true; // record lists repeat the start entry; text blocks do not
    std::size_t count = 0;
};

// Positions in `sorted` (ascending by key) in the order the page lists them.
// `compare(element)` tells how the element's key stands to the start key: <0, 0 or >0.
template <class Range, class Compare>
std::vector<std::size_t> pagePositions(const Range& sorted, const PageQuery& q, Compare compare)
{
    const std::size_t size = std::size(sorted);
    std::vector<std::size_t> out;
    out.reserve(std::min(q.count, size));
    // The first position whose key is past the start (or at it, when inclusive) going up.
    const auto firstFrom = [&](bool includeStart) {
        std::size_t lo = 0, hi = size;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const int c = compare(sorted[mid]);
            if (includeStart ? c < 0 : c <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    if (q.forward) {
        std::size_t i = q.hasStart ? firstFrom(q.inclusive) : 0;
        for (; i < size && out.size() < q.count; ++i)
            out.push_back(i);
    } else {
        std::size_t end = q.hasStart ? firstFrom(!q.inclusive) : size;
        while (end > 0 && out.size() < q.count)
            out.push_back(--end);
    }
    return out;
}

} // namespace testserver
