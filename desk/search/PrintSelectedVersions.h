#pragma once
// Printing the selected rows of a search result list: the print options, then each row's
// version opened afresh and printed through the status window with the pages the search
// found (its index's hits, or its one page), until the user cancels. Rows that cannot be
// printed are passed over with a box.
#include "desk/search/ResultRow.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace desk {

class clsServer;

// The selected rows as the server holds them once the user has chosen the options: a row
// checked before the options dialog may name another version by the time it closes.
// Nothing when they no longer hold (the window has said so and read its list again).
using CheckedRows = std::function<std::optional<std::vector<ResultRow>>()>;

void PrintSelectedVersions(const CheckedRows& selected, const std::shared_ptr<clsServer>& server,
                           QWidget* owner);

} // namespace desk
