#pragma once
// Whole-version printing, one version at a time, through a viewer that is never shown. The
// caller sets the run's inputs (the public members below), hands each opened version to
// Report, which prints it before it returns, and reads CancelPrintJob after each one.
//
// A text version prints through the viewer on the current printer (a printer or a PDF
// file). A version stored as PDF goes to the configured PDF reader's print switch; the
// reader prints on its own after Report has returned. On the PDF-file printer it is copied
// into the file the user chooses.
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace desk {

class clsServer;
class Viewer;

// How the last page is left out: the page count a run works with.
[[nodiscard]] std::int32_t pagesToPrint(std::int32_t pageCount, bool skipLastPage);
// A PDF version is handed over whole unless one page of a longer version is asked for.
[[nodiscard]] bool printWholePdf(std::int32_t printSpecificPage, std::int32_t pages);
// The range a text version prints: "1-" and the count, or the one page asked for.
[[nodiscard]] QString textPrintRange(std::int32_t printSpecificPage, std::int32_t pages);
// The reader's print switch: the switch, the file, the printer's device, driver and port,
// one argument each.
[[nodiscard]] QStringList readerPrintArguments(const QString& file, const QString& device,
                                               const QString& driver, const QString& port);

class frmPrintBatchMainLogic {
public:
    enum class Outcome {
        Printed,        // the viewer printed it
        HandedToReader, // the PDF reader was started on it
        NotPrinted,     // a failed print, no reader, no cache directory
    };

    // The viewer's PrintingPage calls `printingPage`, where the caller lets a Cancel in.
    explicit frmPrintBatchMainLogic(std::function<void()> printingPage = {});
    ~frmPrintBatchMainLogic();
    frmPrintBatchMainLogic(const frmPrintBatchMainLogic&) = delete;
    frmPrintBatchMainLogic& operator=(const frmPrintBatchMainLogic&) = delete;

    // The run's inputs.
    std::shared_ptr<clsServer> Server;
    bool FitToPage = false;
    // Leaves out the last page of each text version of more than one page.
    bool SkipLastPage = false;
    // The index whose pages the criteria select; 0 for none.
    std::int32_t IndexNum = 0;
    SearchCriteriaCollectionHandle SearchCollection;
    // Only this page; 0 for the whole version.
    std::int32_t PrintSpecificPage = 0;
    // Set by Cancel (and by closing the status window); once set it stays for the run.
    bool CancelPrintJob = false;

    // The viewer set up for printing: false without a server or without a viewer, and the
    // window then goes. A box may come back (the printer lacks the view font), and the run
    // goes on with the printer's own font.
    [[nodiscard]] bool Load(std::optional<QString>& warning);
    // Prints the version as the inputs stand; boxes of the steps are shown on the way. A
    // failure the run reports as it meets it (a filter the version cannot be searched by) goes
    // to `reportFailure` by what could not be done, and the version is not printed.
    Outcome Report(const ReportVersionHandle& version,
                   const std::function<void(const QString& first)>& reportFailure);
    [[nodiscard]] Viewer& QvLens1() const { return *viewer_; }

private:
    Outcome printPdf(const QString& fileName);

    std::unique_ptr<Viewer> viewer_;
    ReportVersionHandle report_;
};

} // namespace desk
