#include "desk/reportwin/frmPrintBatchMainLogic.h"

#include "desk/common/FileFailure.h"
#include "desk/common/ProgramValues.h"
#include "desk/common/Registry.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/server/ReportVersionCalls.h"
#include "lens/QvLensTypes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Process.h"
#include "platform/win/LastError.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/ReplacedFile.h"

#include <QFile>
#include <QFileInfo>

namespace desk {

namespace {

// The whole file suits a version this short when its first page is asked for.
constexpr std::int32_t kShortPdfPages = 6;

// The PDF file copied into the file the user chooses for the PDF-file printer, by the rule
// of every file the user names (a device stays a device, a failed copy leaves the file as
// it was); false after a cancel. A copy that cannot be made is the run's why.
bool copyToChosenFile(const QString& pdfFile)
{
    const std::optional<QString> target = ui::choosePdfFile(QFileInfo(pdfFile).completeBaseName());
    if (!target || target->isEmpty()) return false;
    std::string bytes;
    if (!win::readWholeFile(QFile::encodeName(pdfFile).toStdString(), bytes))
        throw ViewerError(QStringLiteral("The version's PDF file could not be read, rc = ") +
                          QString::number(win::GetLastError()) +
                          QStringLiteral(". Nothing was printed."));
    if (const win::DWORD error =
            win::replaceFileWith(QFile::encodeName(*target).toStdString(), bytes))
        throw ViewerError(withFileError(QStringLiteral("The PDF file ") + *target +
                                            QStringLiteral(" could not be written, rc = ") +
                                            QString::number(error) +
                                            QStringLiteral(". Nothing was printed."),
                                        error));
    return true;
}

} // namespace

std::int32_t pagesToPrint(std::int32_t pageCount, bool skipLastPage)
{
    if (!skipLastPage) return pageCount;
    return pageCount > 1 ? pageCount - 1 : 1;
}

bool printWholePdf(std::int32_t printSpecificPage, std::int32_t pages)
{
    return printSpecificPage <= 0 || (printSpecificPage == 1 && pages < kShortPdfPages);
}

QString textPrintRange(std::int32_t printSpecificPage, std::int32_t pages)
{
    return printSpecificPage == 0 ? QStringLiteral("1-") + QString::number(pages)
                                  : QString::number(printSpecificPage);
}

QStringList readerPrintArguments(const QString& file, const QString& device, const QString& driver,
                                 const QString& port)
{
    return {QStringLiteral("/t"), file, device, driver, port};
}

frmPrintBatchMainLogic::frmPrintBatchMainLogic(std::function<void()> printingPage)
{
    QString error;
    Viewer::Events events;
    if (printingPage)
        events.printingPage = [printingPage = std::move(printingPage)](std::int32_t) {
            printingPage();
        };
    viewer_ = std::make_unique<Viewer>(std::move(events), error);
}

frmPrintBatchMainLogic::~frmPrintBatchMainLogic() = default;

bool frmPrintBatchMainLogic::Load(std::optional<QString>& warning)
{
    if (!Server || !viewer_->exists()) return false;
    CancelPrintJob = false;
    // Versions print with their form overlay and without field frames.
    viewer_->setViewExportFields(false);
    viewer_->setViewIndexFields(false);
    viewer_->setViewReportFields(false);
    viewer_->setViewOverlay(true);
    const ViewerSettings settings = ViewerSettings::read();
    if (!settings.font.isEmpty()) viewer_->setFont(settings.font, settings.fontSize);
    if (!printInViewerFont(viewer_->font())) warning = fontNotAvailableText();
    return true;
}

frmPrintBatchMainLogic::Outcome
frmPrintBatchMainLogic::Report(const ReportVersionHandle& version,
                               const std::function<void(const QString& first)>& reportFailure)
{
    report_ = version;
    if (!version) return Outcome::NotPrinted;
    // Text versions print with their form. Its overlay is read here, before the viewer takes
    // the version and would print the pages without it; a PDF version prints its own
    // document and needs none.
    std::optional<ViewerError> overlayUnread;
    if (const auto overlay = versionFormOverlay(version); overlay.failed())
        overlayUnread.emplace(QStringLiteral("The form overlay could not be read."), overlay);
    Viewer& viewer = *viewer_;
    viewer.setReportVersion(version);
    viewer.openReport();
    // An index the version does not open prints nothing: the whole report is not what was
    // asked for. The run's closing box says why.
    if (viewer.openIndex(IndexNum) != 0) throw ViewerError(QStringLiteral("Error opening index"));
    // A filter the version cannot be searched by prints nothing: the whole index is not
    // what was asked for.
    if (SearchCollection && viewer.indexSearch(SearchCollection) != 0) {
        reportFailure(QStringLiteral("Error opening Index Filter"));
        return Outcome::NotPrinted;
    }
    if (viewer.firstPage() != 0) throw ViewerError(pageNotShownText(1, ErrorKind::Refused));
    const std::int32_t pages = pagesToPrint(viewer.pageCount(), SkipLastPage);
    QString pdfFile;
    if (printWholePdf(PrintSpecificPage, pages)) {
        pdfFile = pdfFileOf(version, VersionPdf::Whole);
    } else {
        // The PDF page is the viewer's current one: a page that cannot be shown would hand
        // over another page than the one asked for. The run's closing box says why.
        if (viewer.goToPage(PrintSpecificPage) != 0)
            throw ViewerError(pageNotShownText(PrintSpecificPage, ErrorKind::Refused));
        pdfFile = pdfFileOf(version, VersionPdf::ShownPage);
    }
    if (!pdfFile.isEmpty()) return printPdf(pdfFile);
    if (overlayUnread) throw *overlayUnread;
    ui::Printer& printer = ui::currentPrinter();
    const std::int32_t status =
        viewer.printReport(static_cast<std::int32_t>(printer.hDC()), FitToPage, QString(),
                           textPrintRange(PrintSpecificPage, pages), IndexNum, SearchCollection);
    // The hidden viewer's page not shown again after the run is nothing the user sees.
    return lens::runSucceeded(status) ? Outcome::Printed : Outcome::NotPrinted;
}

frmPrintBatchMainLogic::Outcome frmPrintBatchMainLogic::printPdf(const QString& fileName)
{
    const QString path = SubMain::CacheFilePath(fileName);
    if (path.isEmpty()) {
        (void)ui::MsgBox(QStringLiteral("Could not get CacheRes directory from registry!"));
        return Outcome::NotPrinted;
    }
    const ui::Printer& printer = ui::currentPrinter();
    // A reader cannot print on the PDF-file printer, and needs not: the version is a PDF
    // already, and its printout is a copy of it in the file the user chooses.
    if (printer.deviceName() == ui::pdfFilePrinterName())
        return copyToChosenFile(path) ? Outcome::Printed : Outcome::NotPrinted;
    const QString reader = SubMain::Program().PdfViewerPath;
    if (reader.isEmpty()) return Outcome::NotPrinted;
    // No password is typed here, and the file stays in the cache directory for the reader,
    // also when this program ends before the reader has printed it.
    const QStringList arguments = readerPrintArguments(
        path, printer.deviceName().value_or(QString()), printer.driverName(), printer.port());
    qint64 pid = 0;
    if (!ui::startProgram(reader, arguments, &pid)) return Outcome::NotPrinted;
    SubMain::HandCacheFileTo(path, pid);
    return Outcome::HandedToReader;
}

} // namespace desk
