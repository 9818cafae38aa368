/*
 * Words a result row's open failure and asks the row for its pages.
 */
#include "desk/search/ResultRow.h"

namespace desk {

QString cannotOpenText(const ResultRow& row)
{
    return QStringLiteral("Error opening Report: ") + row.reportName + QStringLiteral(", ") +
           row.versionText + QStringLiteral(", ") + row.openDetail;
}

RowPages pagesOf(const ResultRow& row)
{
    // Calling an empty std::function would throw.
    return row.pages ? row.pages() : RowPages{NoPages::PassOver};
}

} // namespace desk
