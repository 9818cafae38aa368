#pragma once
// A list's remembered sort column and order, as the master index dialogs keep them: a click
// on the remembered column flips the order, a click on another column sorts it ascending.
// Each list keeps its own, both 0 at load, so the first click on the first column sorts it
// descending.
#include "platform/ui/ListView.h"

namespace desk {

struct ColumnSort {
    int column = 0; // 0-based
    int order = 0;  // 0 ascending, 1 descending

    void clicked(ui::ListView& list, const ui::ColumnHeader& header)
    {
        const int clickedColumn = header.index - 1;
        if (clickedColumn == column) {
            order = order == 0 ? 1 : 0;
        } else {
            column = clickedColumn;
            order = 0;
        }
        list.setSortKey(column);
        list.setSortOrder(order);
        list.setSorted(true);
    }
};

} // namespace desk
