/*
 * Runs the printing of report versions from the options dialog to the closing account of what was
 * not printed. PrintVersions asks for the options and hands them to printVersionRows, which opens,
 * checks and prints row after row through a StatusWindow. The counter `runs` is shared by all
 * callers: it rises when a StatusWindow is built and falls when it is destroyed, and both openers
 * refuse while it is above zero.
 */
#include "desk/reportwin/VersionPrinting.h"

#include "desk/common/LogonWindows.h"
#include "desk/common/LongAction.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmPrintBatchMain.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/ReportVersionOpening.h"
#include "desk/server/VersionPrintRight.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"

namespace desk {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The Cancel click is let in while a version prints, and with it any other click: a second
// run, from this list or another, must wait for the first. Counted for the whole of a run.
int runs = 0;

class RunGuard {
public:
    RunGuard() { ++runs; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    ~RunGuard() { --runs; }
};

// The status window for one run: shown while the object lives.
class StatusWindow final : public VersionPrintStatus {
public:
    // The base window is taken over already loaded and shown; the constructor only ties the long
    // action to it.
    explicit StatusWindow(std::unique_ptr<frmPrintBatchMain> window)
        : window_(std::move(window)), action_(nullptr, QStringLiteral("Printing versions"))
    {
        // The status window is the run's window, with its own Cancel; Exit cancels it too.
        action_.showIn(window_.get());
        // The handler keeps `this`, so the object must stay at one address; copying is deleted and
        // the opener hands it out by unique_ptr.
        action_.onCancel([this] { window_->btnCancel_Click(); });
    }
    ~StatusWindow() override { window_->hide(); }
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    void setPrintStatus(const QString& text) override { window_->setPrintStatus(text); }
    void setIndexNum(std::int32_t index) override { window_->logic().IndexNum = index; }
    void setSearchCollection(SearchCriteriaCollectionHandle criteria) override
    {
        window_->logic().SearchCollection = std::move(criteria);
    }
    void setPrintSpecificPage(std::int32_t page) override
    {
        window_->logic().PrintSpecificPage = page;
    }
    bool setReport(const ReportVersionHandle& version) override
    {
        // Only NotPrinted becomes false; every other outcome reads as true.
        return window_->setReport(version) != frmPrintBatchMainLogic::Outcome::NotPrinted;
    }
    QString whyNotPrinted() const override { return window_->whyNotPrinted(); }
    bool CancelPrintJob() const override { return window_->CancelPrintJob(); }

private:
    // Members are destroyed in reverse order: the action and its cancel handler go first, then the
    // window the handler uses, and the run is counted out last.
    RunGuard run_;
    std::unique_ptr<frmPrintBatchMain> window_;
    LongAction action_;
};

} // namespace

bool versionsPrinting()
{
    return runs > 0;
}

PrintBatchOptions showPrintBatch(QWidget* owner)
{
    // One run at a time prints: a second is said so rather than dropped.
    if (runs > 0) {
        (void)ui::MsgBox(frmPrintBatchMain::printingText(), ui::vbExclamation, QString(), owner);
        return {};
    }
    // The dialog lives on the stack until the return, so its choices can still be read after it
    // closes. The modal result is dropped because Ok() tells whether the user accepted.
    frmPrintBatch options(owner);
    if (!options.Load()) return {};
    (void)ui::runModal(options);
    return {options.Ok(), options.FitToPage(), options.SkipLastPage()};
}

// Answers null when a run is under way or the window does not load, so a caller must test the
// result before using it.
std::unique_ptr<VersionPrintStatus> showPrintBatchStatus(const std::shared_ptr<clsServer>& server,
                                                         const PrintBatchOptions& options)
{
    if (runs > 0) return nullptr;
    auto window = std::make_unique<frmPrintBatchMain>();
    frmPrintBatchMainLogic& run = window->logic();
    // The server and options are set before Load, so they are in place when the window loads.
    run.Server = server;
    run.FitToPage = options.FitToPage;
    run.SkipLastPage = options.SkipLastPage;
    if (!window->Load()) return nullptr;
    bindToLogon(*window, server.get());
    window->show();
    // Only here is the run counted; the null returns above leave `runs` as it was. The run lasts
    // until the caller lets go of this object.
    return std::make_unique<StatusWindow>(std::move(window));
}

void PrintVersions(const PrintVersionsRequest& request)
{
    const PrintBatchOptions options = showPrintBatch(request.owner);
    if (!options.Ok) return;
    // Asked after the dialog closes, since the list may have changed while it stood open. A
    // request without this function is printed without the question.
    if (request.stillListed && !request.stillListed()) return;
    printVersionRows(request, options.FitToPage, options.SkipLastPage);
}

void printVersionRows(const PrintVersionsRequest& request, bool fitToPage, bool skipLastPage)
{
    const std::int16_t pointer = ui::screenMousePointer();
    ui::setScreenMousePointer(ui::vbArrowHourglass);
    VersionRunAccount run;
    // With no status window the rows are skipped, but the pointer is still restored and the
    // account still told.
    if (auto status = showPrintBatchStatus(request.server, {true, fitToPage, skipLastPage})) {
        status->setPrintStatus(QStringLiteral("Report: ") + kLineBreak +
                               QStringLiteral("Version: "));
        for (const PrintVersionsRequest::Row& row : request.rows) {
            const OpenedReportVersion opened =
                reportVersionOpened(request.server.get(), request.reportName, row.version);
            const ReportVersionHandle& version = opened.version;
            if (!version) {
                // The account gets the box as a callable and answers whether to go on: false ends
                // the run, true passes over this row only.
                const bool goOn = run.notOpened(opened, request.reportName, row.version, [&] {
                    // The earlier pointer is back while the box waits for the user, and the
                    // hourglass returns once it is answered.
                    ui::setScreenMousePointer(pointer);
                    const ui::MessageBoxRequest box = failureRequest(
                        notOpened(QStringLiteral("Error opening Report: ") + request.reportName +
                                      QStringLiteral(", ") + row.versionText +
                                      QStringLiteral(", ") + row.sizeText,
                                  opened, kNotOpenedStyle));
                    (void)ui::MsgBox(box.text, box.style, box.title, request.owner);
                    ui::setScreenMousePointer(ui::vbArrowHourglass);
                });
                if (!goOn) break;
                continue;
            }
            // The right the search windows' print asks too: a version the user may not print,
            // or whose right could not be read, is said so and passed over.
            if (!printAllowed(version, request.reportName + QStringLiteral(", ") + row.versionText,
                              [&](const QString& text) {
                                  ui::setScreenMousePointer(pointer);
                                  (void)ui::MsgBox(text, ui::vbOKOnly, QString(), request.owner);
                                  ui::setScreenMousePointer(ui::vbArrowHourglass);
                              }))
                continue;
            // Set only once the version is open and allowed, so a row passed over leaves the
            // previous text standing.
            status->setPrintStatus(QStringLiteral("Report: ") + request.reportName + kLineBreak +
                                   QStringLiteral("Version: ") + QString::number(row.version));
            // A false answer leaves the remaining rows unopened.
            if (!run.print(*status, version, request.reportName, row.version)) break;
        }
    }
    // The status window went with the end of the block above, so the closing account is told with
    // the run already counted out and the usual pointer showing.
    ui::setScreenMousePointer(pointer);
    run.tell(request.owner);
}

} // namespace desk
