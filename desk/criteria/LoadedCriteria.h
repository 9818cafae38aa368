#pragma once
// A row of the criteria grid as the criterion it stands for. The grid shows a criterion a
// record holds only as far as its lists can (a field the host lacks, an operator or connector
// it does not know, a value it recodes): were the rows rebuilt from their cells once one cell
// changed, every row would lose what the grid cannot show. So a row shown from a loaded
// criterion starts as that criterion, whole, and only the cells the user changed replace
// their parts; a row the user added is read from its cells alone.
#include "desk/criteria/CriteriaGrid.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// `read(criterion, row, col)` puts the part a cell shows into the criterion, false when the
// cell names nothing a criterion can hold (the row then makes no criterion).
template <class Criterion, class ReadCell>
[[nodiscard]] std::optional<Criterion> criterionOfRow(const CriteriaGrid& grid, std::int32_t row,
                                                      const std::vector<Criterion>& loaded,
                                                      ReadCell&& read)
{
    const std::optional<std::size_t> order = grid.loadedOrder(row);
    const bool isLoaded = order && *order < loaded.size();
    Criterion criterion = isLoaded ? loaded[*order] : Criterion{};
    for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col)
        if (!(isLoaded && grid.shownAsLoaded(row, col)) && !read(criterion, row, col))
            return std::nullopt;
    return criterion;
}

// Whether the last row sent keeps the connector it was read with: it stands for the last
// criterion read and its connector cell is left alone. Any other last row ends the list
// (its connector joined it to a row now removed or left without a value).
template <class Criterion>
[[nodiscard]] bool keepsLoadedConnector(const CriteriaGrid& grid, std::int32_t row,
                                        const std::vector<Criterion>& loaded)
{
    const std::optional<std::size_t> order = grid.loadedOrder(row);
    return order && *order + 1 == loaded.size() && grid.shownAsLoaded(row, 3);
}

} // namespace desk
