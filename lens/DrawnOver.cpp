/*
 * Records the rectangles painted over a page's text and works out which character cells of a
 * frame's rows they touch. CoveredCells copies the areas that meet the box, sorted by top, and
 * Runs moves them from pending to active as its row reaches them. Passed areas are dropped for
 * good, so one instance serves a single walk downwards.
 */
#include "lens/DrawnOver.h"

#include <algorithm>

namespace lens {

namespace {

bool overlaps(const gdi::RECT& a, const gdi::RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void DrawnOver::Add(const gdi::RECT& area)
{
    if (area.left < area.right && area.top < area.bottom) areas_.push_back(area);
}

void DrawnOver::AddLine(int x1, int y1, int x2, int y2, int width)
{
    // The extra pixel at the far edges makes up for the exclusive right and bottom: a level line
    // at y 10, width 1, has reach 2 and covers pixel rows 8 to 12.
    const int reach = std::max(1, width) + 1;
    Add({std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach + 1,
         std::max(y1, y2) + reach + 1});
}

CoveredCells::CoveredCells(const DrawnOver& drawnOver, const gdi::RECT& box)
{
    for (const gdi::RECT& area : drawnOver.Areas())
        if (overlaps(area, box)) pending_.push_back(area);
    std::sort(pending_.begin(), pending_.end(),
              [](const gdi::RECT& a, const gdi::RECT& b) { return a.top < b.top; });
}

std::vector<std::pair<std::size_t, std::size_t>>
CoveredCells::Runs(int top, int bottom, int left, int cellWidth, std::size_t count)
{
    while (next_ < pending_.size() && pending_[next_].top < bottom)
        active_.push_back(pending_[next_++]);
    std::erase_if(active_, [top](const gdi::RECT& area) { return area.bottom <= top; });
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    if (cellWidth <= 0 || count == 0) return runs;
    const long long w = cellWidth;
    const long long cells = static_cast<long long>(count);
    for (const gdi::RECT& area : active_) {
        if (area.top >= bottom) continue;
        // Negative offsets need their own branch because C++ division truncates towards zero. With
        // cells 10 wide, an area from 25 to 41 gives the run [2, 5).
        const long long from = area.left - static_cast<long long>(left);
        const long long to = area.right - static_cast<long long>(left);
        // Cells a pixel of the area falls in: floor of its left, ceiling of its right.
        const long long first =
            std::clamp(from >= 0 ? from / w : -((-from + w - 1) / w), 0LL, cells);
        const long long end = std::clamp(to >= 0 ? (to + w - 1) / w : -(-to / w), 0LL, cells);
        if (first < end)
            runs.emplace_back(static_cast<std::size_t>(first), static_cast<std::size_t>(end));
    }
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    for (const auto& run : runs) {
        // Touching runs are joined as well: [2, 5) and [5, 7) become [2, 7), and no cell is
        // returned twice.
        if (!merged.empty() && run.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    return merged;
}

} // namespace lens
