#include "desk/reportwin/ReportPrinting.h"

#include "desk/common/FileFailure.h"
#include "desk/common/LongAction.h"
#include "desk/common/PageNotShownAgain.h"
#include "desk/common/PageRange.h"
#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmPrintBatchMain.h"
#include "desk/reportwin/frmPrintReport.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/FailureBox.h"
#include "desk/server/RunResult.h"
#include "lens/QvLensTypes.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Printer.h"
#include "platform/win/Errors.h"

namespace desk {

bool printInViewerFont(const ViewerFont& font)
{
    ui::Printer& printer = ui::currentPrinter();
    printer.setFontName(font.name);
    if (printer.fontName() != font.name) return false;
    printer.setFontSize(font.size);
    printer.setFontBold(font.bold);
    printer.setFontItalic(font.italic);
    printer.setFontWeight(static_cast<std::int16_t>(font.bold ? 700 : 400));
    return true;
}

QString fontNotAvailableText()
{
    return QStringLiteral("The current font is not available for the selected printer.  Please "
                          "choose another font.");
}

bool ReportPrinting::refusedWhileVersionsPrint()
{
    // The versions print on the same printer, one document after another: a print of this
    // window's would go between them, or fail.
    if (!versionsPrinting()) return false;
    (void)window_.ask(frmPrintBatchMain::printingText(), ui::vbExclamation);
    return true;
}

void ReportPrinting::mnuFilePrint_Click()
{
    if (refusedWhileVersionsPrint()) return;
    frmReportView& w = window_;
    PrintRequest request;
    bool confirmed = false;
    w.reported([&] {
        frmPrintReport dialog(&w);
        dialog.setPageCount(w.QvLens1().pageCount());
        dialog.setFilter(w.state().CurrentIndexMode != QLatin1String("Page Number"));
        if (!dialog.Load()) return;
        const NestedWait wait(w);
        (void)ui::runModal(dialog);
        if (wait.windowClosed() || !dialog.Ok()) return;
        confirmed = true;
        request = {dialog.PrintCurrent(), dialog.PrintRange(), dialog.PrintFilter(),
                   dialog.range(),        dialog.FitToPage(),  dialog.PrintToFile()};
    });
    if (confirmed) print(request);
}

void ReportPrinting::print(const PrintRequest& request)
{
    if (refusedWhileVersionsPrint()) return;
    frmReportView& w = window_;
    w.reported([&] {
        // Made first, so that it goes last: after the print's own box.
        const ReportNavigation::NoteCheckAfter noteAfter(w);
        Viewer& viewer = w.QvLens1();
        ui::Printer& printer = ui::currentPrinter();
        ReportFilters::PrintSelection selection;
        // The user asked for the filter's pages: without its index the viewer would print
        // every page instead.
        if (!request.current && request.filter) {
            std::optional<ReportFilters::PrintSelection> filtered = w.filters().printSelection();
            if (!filtered) {
                w.reportFailure(QStringLiteral("The filter ") + w.state().CurrentIndexMode +
                                    QStringLiteral(" can no longer be used: its index cannot be "
                                                   "opened.\r\n\r\nNothing was printed."),
                                ui::vbExclamation);
                return;
            }
            selection = std::move(*filtered);
        }
        // A range of pages the user may not see would print nothing: it is refused before
        // a file is asked for or a document started.
        if (!request.current && request.range)
            if (const auto withheld =
                    withheldRangeFault(request.pages, w.navigation().lastPage())) {
                (void)w.ask(*withheld + QStringLiteral("\r\n\r\nNothing was printed."),
                            ui::vbOKOnly | ui::vbExclamation);
                return;
            }
        if (!printInViewerFont(viewer.font())) {
            (void)w.ask(fontNotAvailableText(), ui::vbExclamation);
            return;
        }
        QString fileName;
        if (request.toFile) {
            // A save dialog, so that replacing a file is confirmed first.
            ui::CommonDialog dialog(&w);
            dialog.Flags = ui::cdlOFNOverwritePrompt | ui::cdlOFNHideReadOnly;
            if (!dialog.ShowSave()) return;
            fileName = dialog.FileName;
        }
        const std::int16_t pointer = ui::screenMousePointer();
        ui::setScreenMousePointer(ui::vbArrowHourglass);
        std::int32_t status = 0;
        {
            // The run alone: the boxes after it are the window's own.
            LongAction action(&w, QStringLiteral("Printing the report"));
            action.onCancel([&viewer] { viewer.cancelPrinting(); });
            action.setProgressSource([&viewer] { return viewer.pageProgress(); });
            try {
                const auto dc = static_cast<std::int32_t>(printer.hDC());
                if (request.current) {
                    status = viewer.printPage(dc, request.fitToPage, fileName);
                } else {
                    QString range;
                    if (request.range) range = request.pages;
                    status = viewer.printReport(dc, request.fitToPage, fileName, range,
                                                selection.indexNumber, selection.criteria);
                }
            } catch (...) {
                ui::setScreenMousePointer(pointer);
                throw;
            }
        }
        ui::setScreenMousePointer(pointer);
        const RunEnd end = runEndOf(status);
        // The document went out whole: only the page the window showed did not come back.
        if (end == RunEnd::DoneButNotShownAgain) {
            w.reportFailure(pageNotShownAgainText(QStringLiteral("printed")), ui::vbExclamation);
            return;
        }
        if (end == RunEnd::Cancelled) {
            (void)w.ask(runCancelledText(RunKind::Print), ui::vbOKOnly + ui::vbInformation);
            return;
        }
        if (end == RunEnd::PageRefused) {
            // A lost connection explains the page on its own.
            w.reportFailure(QStringLiteral("Error printing report"),
                            pageRefusedText(RunKind::Print), ui::vbCritical, QString());
            return;
        }
        // The user cancelled choosing the PDF-file printer's file: as after a cancel of the
        // file dialog above, nothing is printed and nothing said.
        if (status != 0 && status != static_cast<std::int32_t>(win::ERROR_CANCELLED))
            w.reportFailure(withFileError(QStringLiteral("Error printing report"),
                                          static_cast<win::DWORD>(status)),
                            ui::vbCritical);
    });
}

} // namespace desk
