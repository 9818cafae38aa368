#include "desk/reportwin/VersionPrinting.h"

#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmPrintBatchMain.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"

namespace desk {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The Cancel click is let in while a version prints, and with it any other click: a second
// run must wait for the first.
bool running = false;

} // namespace

QString notPrintedText(const QStringList& versions)
{
    return QStringLiteral("These versions were not printed:") + kLineBreak +
           versions.join(kLineBreak);
}

void PrintVersions(const PrintVersionsRequest& request)
{
    if (running) return;
    running = true;
    const struct Guard {
        ~Guard() { running = false; }
    } guard;
    frmPrintBatch options(request.owner);
    if (!options.Load()) return;
    (void)ui::runModal(options);
    if (!options.Ok()) return;
    printVersionRows(request, options.FitToPage(), options.SkipLastPage());
}

void printVersionRows(const PrintVersionsRequest& request, bool fitToPage, bool skipLastPage)
{
    const std::int16_t pointer = ui::screenMousePointer();
    ui::setScreenMousePointer(ui::vbArrowHourglass);
    auto status = std::make_unique<frmPrintBatchMain>();
    frmPrintBatchMainLogic& run = status->logic();
    run.Server = request.server;
    run.FitToPage = fitToPage;
    run.SkipLastPage = skipLastPage;
    status->setPrintStatus(QStringLiteral("Report: ") + kLineBreak + QStringLiteral("Version: "));
    QStringList notPrinted;
    if (status->Load()) {
        status->show();
        for (const PrintVersionsRequest::Row& row : request.rows) {
            const auto version = openedVersion(request.server, request.reportName, row.version);
            if (!version) {
                ui::setScreenMousePointer(pointer);
                (void)ui::MsgBox(QStringLiteral("Error opening Report: ") + request.reportName +
                                     QStringLiteral(", ") + row.versionText + QStringLiteral(", ") +
                                     row.sizeText,
                                 ui::vbOKOnly, QString(), request.owner);
                break;
            }
            status->setPrintStatus(QStringLiteral("Report: ") + request.reportName + kLineBreak +
                                   QStringLiteral("Version: ") + QString::number(row.version));
            if (status->setReport(version) == frmPrintBatchMainLogic::Outcome::NotPrinted)
                notPrinted << request.reportName + QLatin1Char(' ') + QString::number(row.version);
            if (status->CancelPrintJob()) break;
        }
    }
    status->hide();
    status.reset();
    ui::setScreenMousePointer(pointer);
    if (!notPrinted.isEmpty())
        (void)ui::MsgBox(notPrintedText(notPrinted), ui::vbExclamation, QString(), request.owner);
}

} // namespace desk
