#pragma once
// Print Version: the print options dialog, then the status window prints the versions one
// by one, each opened here and released before the next, until the user cancels. A run
// ends with one box naming the versions that were not printed.
#include "desk/common/ReportOpeners.h"

#include <QString>
#include <QStringList>

namespace desk {

void PrintVersions(const PrintVersionsRequest& request);
// The run after the options dialog: the status window prints the rows.
void printVersionRows(const PrintVersionsRequest& request, bool fitToPage, bool skipLastPage);
// The closing box's text, for the versions named "<report> <version>".
[[nodiscard]] QString notPrintedText(const QStringList& versions);

} // namespace desk
