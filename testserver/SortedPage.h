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

// The first position in `sorted` (ascending by key) whose key is past the start key, or at
// it when `includeStart`. `compare(element)` tells how the element's key stands to the start
// key: <0, 0 or >0.
template <class Range, class Compare>
std::size_t firstPast(const Range& sorted, bool includeStart, Compare compare)
{
    std::size_t lo = 0, hi = std::size(sorted);
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const int c = compare(sorted[mid]);
        if (includeStart ? c < 0 : c <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// A forward page is one run of the sorted list: where it starts and how many it holds.
struct PageRun {
    std::size_t first = 0;
    std::size_t count = 0;
};

template <class Range, class Compare>
PageRun forwardRun(const Range& sorted, const PageQuery& q, Compare compare)
{
    const std::size_t first = q.hasStart ? firstPast(sorted, q.inclusive, compare) : 0;
    return {first, std::min(q.count, std::size(sorted) - first)};
}

// Positions in `sorted` (ascending by key) in the order the page lists them.
template <class Range, class Compare>
std::vector<std::size_t> pagePositions(const Range& sorted, const PageQuery& q, Compare compare)
{
    const std::size_t size = std::size(sorted);
    std::vector<std::size_t> out;
    out.reserve(std::min(q.count, size));
    if (q.forward) {
        const PageRun run = forwardRun(sorted, q, compare);
        for (std::size_t i = run.first; i < run.first + run.count; ++i)
            out.push_back(i);
    } else {
        std::size_t end = q.hasStart ? firstPast(sorted, !q.inclusive, compare) : size;
        while (end > 0 && out.size() < q.count)
            out.push_back(--end);
    }
    return out;
}

} // namespace testserver
