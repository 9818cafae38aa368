#pragma once
// Print Version: the print options dialog, then the status window prints the versions one
// by one, each opened here and released before the next, until the user cancels. A run
// ends with one box naming the versions that were not printed. The same two windows serve
// the search windows' printing through the openers of VersionPrintOpeners.h.
#include "desk/server/ReportOpeners.h"
#include "desk/server/VersionPrintOpeners.h"

#include <QString>
#include <QStringList>

namespace desk {

void PrintVersions(const PrintVersionsRequest& request);
// Whether a run of Print Version (or a search window's print of versions) prints now.
[[nodiscard]] bool versionsPrinting();
// The run after the options dialog: the status window prints the rows.
void printVersionRows(const PrintVersionsRequest& request, bool fitToPage, bool skipLastPage);

// The openers of VersionPrintOpeners.h over frmPrintBatch and frmPrintBatchMain.
[[nodiscard]] PrintBatchOptions showPrintBatch(QWidget* owner);
[[nodiscard]] std::unique_ptr<VersionPrintStatus>
showPrintBatchStatus(const std::shared_ptr<clsServer>& server, const PrintBatchOptions& options);

} // namespace desk
