#pragma once
// Before a result list's rows are opened, printed or mailed, each row's version number is
// looked up on the server: another user may have moved or archived versions again since the
// search, and the number may now name another version (or none). Every row is looked up
// before any is acted on, so a command never runs on part of the rows.
#include "desk/search/ResultRow.h"

#include <QString>

#include <functional>
#include <vector>

namespace desk {

class clsServer;

enum class RowsOnServer {
    Listed,    // every row still names the version it shows
    Changed,   // a row's number names another version or none; its box was shown
    Unanswered // a lookup failed; `unanswered` was called with the row
};

// `afterwards` ends the box of a version out of date: what the window did about its list.
[[nodiscard]] RowsOnServer
checkResultRows(const std::vector<ResultRow>& rows, const clsServer* server,
                const std::function<void(const QString& text, int style)>& box,
                const QString& afterwards, const std::function<void(const ResultRow&)>& unanswered);

} // namespace desk
