#include "desk/search/PrintSelectedVersions.h"

#include "desk/common/WholeNumber.h"
#include "desk/server/ReportVersionOpening.h"
#include "desk/server/SearchCriteria.h"
#include "desk/server/VersionPrintOpeners.h"
#include "desk/server/VersionPrintRight.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

namespace desk {

namespace {

// The pages of the row, and nothing left of the row before: a row printed with the index
// of the one before it would print pages nobody asked for.
void select(VersionPrintStatus& status, const PageSelection& pages)
{
    if (const auto* one = std::get_if<OnePage>(&pages)) {
        status.setIndexNum(0);
        status.setSearchCollection({});
        status.setPrintSpecificPage(one->page);
    } else {
        const auto& hits = std::get<IndexHits>(pages);
        status.setPrintSpecificPage(0);
        status.setIndexNum(hits.indexNumber);
        status.setSearchCollection(hits.criteria);
    }
}

} // namespace

void PrintSelectedVersions(const CheckedRows& selected, const std::shared_ptr<clsServer>& server,
                           QWidget* owner)
{
    const PrintBatchOptions options = printBatchDialog()(owner);
    if (!options.Ok || !server) return;
    const std::optional<std::vector<ResultRow>> checked = selected();
    if (!checked) return;
    const std::vector<ResultRow>& rows = *checked;
    ui::BusyCursor pointer(ui::vbArrowHourglass);
    std::unique_ptr<VersionPrintStatus> status = printBatchStatusWindow()(server, options);
    if (!status) return;
    status->setPrintStatus(QStringLiteral("Report: \r\nVersion: "));
    VersionRunAccount run;
    const auto box = [owner](const QString& text) {
        ui::MsgBox(text, ui::vbOKOnly, QString(), owner);
    };
    for (const ResultRow& row : rows) {
        const std::optional<std::int32_t> version = wholeNumber(row.versionText);
        if (!version) {
            box(cannotOpenText(row));
            continue;
        }
        const RowPages pages = pagesOf(row);
        // A row that ends the run ends it as Cancel does.
        if (const auto* none = std::get_if<NoPages>(&pages)) {
            if (*none == NoPages::EndRun) break;
            continue;
        }
        const OpenedReportVersion opened =
            reportVersionOpened(server.get(), row.reportName, *version);
        if (!opened.version) {
            if (!run.notOpened(opened, row.reportName, *version, [&] {
                    box(failureText(notOpened(cannotOpenText(row), opened, ui::vbOKOnly)));
                }))
                break;
            continue;
        }
        const auto& report = opened.version;
        if (!printAllowed(report, row.reportName + QStringLiteral(", ") + row.versionText, box))
            continue;
        status->setPrintStatus(QStringLiteral("Report: ") + row.reportName +
                               QStringLiteral("\r\nVersion: ") + QString::number(*version));
        select(*status, std::get<PageSelection>(pages));
        if (!run.print(*status, report, row.reportName, *version)) break;
    }
    status.reset();
    // As Print Version does: a version that was not printed is not passed over in silence.
    run.tell(owner);
}

} // namespace desk
