/*
 * Looks up result rows on the server one after another and stops at the first that is not as
 * listed. The outcome tells the caller whether to go on, and the callbacks, each optional, tell
 * the user why not.
 */
#include "desk/search/ResultRowCheck.h"

#include "desk/server/ListedVersion.h"
#include "desk/common/WholeNumber.h"
#include "platform/ui/MessageBox.h"

namespace desk {

RowsOnServer checkResultRows(const std::vector<ResultRow>& rows, const clsServer* server,
                             const std::function<void(const QString& text, int style)>& box,
                             const QString& afterwards,
                             const std::function<void(const ResultRow&)>& unanswered)
{
    for (const ResultRow& row : rows) {
        // A row whose version is no number is refused by the command itself, row by row.
        const std::optional<std::int32_t> number = wholeNumber(row.versionText);
        if (!row.stamp || !number) continue;
        const versions::ListedVersion listed{*number, *row.stamp, row.stampWrittenByScript};
        switch (versions::lookUpListedVersion(server, row.reportName, listed)) {
        case versions::ServerVersion::Listed: continue;
        // No box is shown here: the row goes to the caller's callback, and the rows after it are
        // not looked up.
        case versions::ServerVersion::Unanswered:
            if (unanswered) unanswered(row);
            return RowsOnServer::Unanswered;
        case versions::ServerVersion::OutOfDate:
            // Only this text is followed by the caller's closing words; the one for a deleted
            // version stands alone.
            if (box)
                box(versions::outOfDateText(row.reportName, *number) + u' ' + afterwards,
                    ui::vbOKOnly | ui::vbExclamation);
            return RowsOnServer::Changed;
        case versions::ServerVersion::Gone:
            if (box)
                box(versions::deletedElsewhereText(row.reportName, *number),
                    ui::vbOKOnly | ui::vbExclamation);
            return RowsOnServer::Changed;
        }
    }
    // Also reached for an empty list or when every row was skipped above, so it does not prove
    // that each version was looked up.
    return RowsOnServer::Listed;
}

} // namespace desk
