#pragma once

#include "platform/gdi/Types.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace lens {

// The areas a drawing put over the page's text since the text was drawn (frame outlines,
// hatches, highlighted values, index marks). A frame draws its characters again only
// where something lies over them, so that they stay on top there; elsewhere each
// character is drawn once, as every unframed character is. Drawing them all again made a
// framed value's anti-aliased edges darker than the rest of the page, and a long framed
// print several times slower.
class DrawnOver {
public:
    void Clear() { areas_.clear(); }
    // An area drawn over the text; an empty one is dropped.
    void Add(const gdi::RECT& area);
    // The area a line from (x1, y1) to (x2, y2) covers with a pen `width` wide, with a
    // pixel to spare on each side for its anti-aliased edges.
    void AddLine(int x1, int y1, int x2, int y2, int width);

    const std::vector<gdi::RECT>& Areas() const { return areas_; }

private:
    std::vector<gdi::RECT> areas_;
};

// The cells of a frame's rows that something was drawn over, row after row from the top.
// Only the areas within `box` (the rows' bounds) are looked at.
class CoveredCells {
public:
    CoveredCells(const DrawnOver& drawnOver, const gdi::RECT& box);
    // The runs [first, end) of the `count` cells, `cellWidth` wide from `left`, of the row
    // from `top` to `bottom` that an area lies over. Rows are asked from the top down.
    [[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>>
    Runs(int top, int bottom, int left, int cellWidth, std::size_t count);

private:
    std::vector<gdi::RECT> pending_; // sorted by top, not yet reached
    std::size_t next_ = 0;
    std::vector<gdi::RECT> active_;
};

} // namespace lens
