#pragma once
// Printing the selected rows of a search result list: the print options, then each row's
// version opened afresh and printed through the status window with the pages the search
// found (its index's hits, or its one page), until the user cancels. Rows that cannot be
// printed are passed over with a box.
#include "desk/search/ResultRow.h"

#include <vector>

class QWidget;

namespace desk {

class clsServer;

void PrintSelectedVersions(const std::vector<ResultRow>& rows,
                           const std::shared_ptr<clsServer>& server, QWidget* owner);

} // namespace desk
