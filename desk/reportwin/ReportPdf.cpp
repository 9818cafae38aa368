#include "desk/reportwin/ReportPdf.h"

#include "desk/common/LongAction.h"
#include "desk/common/ProgramValues.h"
#include "desk/common/Registry.h"
#include "desk/common/RunAsscApp.h"
#include "desk/reportwin/ReaderPassword.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/basEnumWins.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportVersionCalls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Process.h"

#include <algorithm>

namespace desk {

QString pdfFileOf(const ReportVersionHandle& version, VersionPdf which)
{
    const QString notFetched = QStringLiteral("The PDF document could not be fetched from the "
                                              "server.");
    auto file = versionPdfFile(version, which);
    // A file the server would not give, or that could not be written, is no answer that the
    // version has no PDF file.
    if (file.failed()) throw ViewerError(notFetched, file);
    if (!file.value().isEmpty()) return file.take();
    // No name stands both for a version that is no PDF and for a file the server refused:
    // the version itself tells which.
    if (storedAsPdf(version))
        throw ViewerError(notFetched + QStringLiteral(" The server refused to give it."));
    return QString();
}

bool storedAsPdf(const ReportVersionHandle& version)
{
    const auto pdf = versionIsPdf(version);
    if (pdf.failed())
        throw ViewerError(
            QStringLiteral("Whether this report version is a PDF document could not be read."),
            pdf);
    return pdf.value();
}

AssociatedReader openInAssociatedReader(const ReportVersionHandle& version, const QString& path,
                                        std::int32_t top)
{
    qint64 opener = 0;
    const std::int32_t code = RunAsscApp::OpenDocumentAndWait(path, &opener);
    if (!RunAsscApp::succeeded(code))
        return {ui::MessageBoxRequest{.text = RunAsscApp::ShellErrorText(code),
                                      .style = ui::vbExclamation,
                                      .title = RunAsscApp::ErrorTitle(code),
                                      .owner = nullptr},
                nullptr};
    // The reader the opener started stays in the opener's session, and may read the file
    // again (to print it or save a copy) after this program has ended.
    SubMain::HandCacheFileTo(path, opener, opener);
    const auto profile = versionProfileName(version);
    if (profile.failed())
        throw ViewerError(
            QStringLiteral("The PDF reader's window could not be placed: the name of the report "
                           "could not be read."),
            profile);
    // Only the window of a reader the opener started is placed (none when it is not known).
    // The opener led a session of its own, which its reader stays in.
    const auto openerPid = static_cast<pid_t>(opener);
    return {std::nullopt, basEnumWins::PlaceReaderWindow(profile.value(), top,
                                                         ReaderProcesses(openerPid, openerPid))};
}

ReportPdf::ReportPdf(frmReportView& window)
    : window_(window), passwordTries_(ReaderPassword::kTries)
{
}

ReportPdf::~ReportPdf() = default;

bool ReportPdf::passwordPending() const
{
    return std::any_of(passwords_.begin(), passwords_.end(),
                       [](const auto& handOff) { return handOff->pending(); });
}

int ReportPdf::passwordTries() const
{
    return passwords_.empty() ? 0 : passwords_.back()->tries();
}

bool ReportPdf::startedHere(pid_t pid) const
{
    return std::any_of(passwords_.begin(), passwords_.end(),
                       [pid](const auto& handOff) { return handOff->reader().contains(pid); });
}

void ReportPdf::reportPasswordNotGiven()
{
    // The user does not know the password: without it the reader cannot open the document.
    (void)window_.ask(QStringLiteral("The password of the PDF document could not be given to "
                                     "the PDF reader, which cannot open the document without "
                                     "it.\r\n\r\nClose the reader's Password window and "
                                     "press PDF Document again."),
                      ui::vbOKOnly | ui::vbExclamation);
}

bool ReportPdf::placementPending() const
{
    return placement_ && placement_->pending();
}

bool ReportPdf::isPdfVersion()
{
    ReportViewState& state = window_.state();
    if (const ReportVersionHandle version = window_.reportVersion();
        !state.PdfKindRead && version) {
        state.IsPdfVersion = storedAsPdf(version);
        state.PdfKindRead = true;
        // A text version has no PDF to show, whenever its kind came.
        if (!state.IsPdfVersion)
            window_.setButtonEnabled(toolbars::Standard, QStringLiteral("PDF Document"), false);
    }
    return state.IsPdfVersion;
}

void ReportPdf::ShowPdfVersion()
{
    frmReportView& w = window_;
    // Shown as every command of the window shows a failure, with the connection's state: run
    // from the toolbar or at the first activation alike.
    w.reported([&] { showPdfVersion(); });
}

void ReportPdf::showPdfVersion()
{
    frmReportView& w = window_;
    const ReportVersionHandle version = w.reportVersion();
    if (!version) return;
    QString file;
    {
        // The windows stay alive while the document comes; the library's download cannot be
        // ended part-way, so no Cancel is offered.
        const LongAction fetching(&w, QStringLiteral("Fetching the PDF document"),
                                  LongAction::Cancel::NotOffered);
        file = pdfFileOf(version, VersionPdf::Whole);
    }
    if (file.isEmpty()) return;
    const auto passwordRead = versionPdfPassword(version);
    if (passwordRead.failed())
        throw ViewerError(QStringLiteral("The password of the PDF document could not be read."),
                          passwordRead);
    const QString path = SubMain::CacheFilePath(file);
    if (path.isEmpty()) return;
    const QString reader = SubMain::Program().PdfViewerPath;
    if (!reader.isEmpty()) {
        qint64 pid = 0;
        if (!ui::startProgram(reader, {path}, &pid))
            throw ViewerError(QStringLiteral("The PDF reader '") + reader +
                              QStringLiteral("' could not be started"));
        // The reader may read the file again (to print it or save a copy) after this
        // program has ended.
        SubMain::HandCacheFileTo(path, pid);
        // Each reader gets its own hand-off: one started earlier keeps waiting for its window.
        // A finished one stays (a box it shows may be open while the user presses again).
        if (passwordRead.value().given && pid > 0) {
            passwords_.push_back(std::make_unique<ReaderPassword>(
                ReaderProcesses(static_cast<pid_t>(pid)), passwordRead.value().text,
                [this](pid_t other) { return startedHere(other); },
                [this] { reportPasswordNotGiven(); }, passwordTries_));
        }
        return;
    }
    AssociatedReader opened = openInAssociatedReader(version, path, 0);
    if (opened.failure) {
        w.reportFailure(*opened.failure);
        return;
    }
    placement_ = std::move(opened.placement);
}

} // namespace desk
