// The files a report connection fetches into the cache directory: the form overlay, PDF
// files of a page or a version with their password, and e-mail attachments.
#include "qvlink/core/report/CQuivReport.h"

#include "platform/win/Paths.h"
#include "platform/win/UserPath.h"
#include "qvlink/core/cache/CacheDirectory.h"
#include "qvlink/core/cache/CacheFileNames.h"
#include "qvlink/core/cache/EmailFileName.h"
#include "qvlink/core/report/PdfPasswordField.h"
#include "qvlink/core/report/RotorScrambler.h"
#include "qvlink/core/transport/FileTransfer.h"
#include "qvlink/core/wire/TrimRight.h"

#include <filesystem>
#include <system_error>

namespace qvlink {

namespace {

// A name sent with a download has room for 253 characters and its terminator.
constexpr std::size_t kDownloadNameLength = 253;

constexpr std::string_view kPdfInfoName = "PdfFileSizePlease";

bool fitsBuffer(const std::string& path)
{
    return path.size() <= kReturnedPathLimit;
}

} // namespace

std::optional<std::string> CQuivReport::CreateLocalFile(std::uint8_t opcode, std::int32_t fileType,
                                                        std::string_view name,
                                                        const std::string& directory,
                                                        const DownloadFileTimes& times,
                                                        const DownloadTarget& target, bool* refused)
{
    const auto request = reportrq::fileRequest(opcode, name, fileType);
    if (!request) return std::nullopt;
    IPC_RS_PACKET reply(kDownloadReplyLimit);
    const SocketStatus received = Transact(*request, reply, kDownloadReplyLimit);
    if (!received) return std::nullopt;
    if (!SuccessfulReply(opcode, reply.GetHeader())) {
        if (refused) *refused = true;
        return std::nullopt;
    }
    auto placed = receiveDownload(socket_, reply, directory, target, times);
    // A connection that ended part way through the download left its reply unanswered,
    // cut short: no fault of the cache directory.
    if (!placed && !socket_.IsOpen()) {
        lastUnanswered_ = true;
        downloadCut_ = true;
    }
    return placed;
}

CQuivReport::OverlayOutcome CQuivReport::GetFormOverlay(std::string& path)
{
    const std::string form = trimRight(formName_);
    if (form.empty()) return OverlayOutcome::NoOverlay;
    const auto directory = GetCacheRes();
    if (!directory) return OverlayOutcome::NoOverlay;
    const auto overlay = overlayFilePath(*directory, form);
    if (!overlay || !fitsBuffer(*overlay)) return OverlayOutcome::NoOverlay;
    path = *overlay;

    // The cached copy stands in only while the server cannot be reached, and only when it
    // is there: a refusal (the server does not hold the form, or will not give it to this
    // user) names no file, and neither does a copy that is not there.
    const auto cached = cachedFile(*overlay);
    const auto without = [&](OverlayOutcome failure) {
        if (failure != OverlayOutcome::Refused && cachedFile(*overlay))
            return OverlayOutcome::Named;
        path.clear();
        return failure;
    };
    IPC_RS_PACKET reply;
    const int status =
        Request(reportrq::fileRequest(reportop::kFileInfo, form, filetype::Overlay), reply);
    const auto info = status == 0 ? readFileInformation(reply.Data()) : std::nullopt;
    if (!info) {
        // Only an answer the server gave is its refusal; one that could not be read is
        // no word from it.
        if (lastUnanswered_) return without(OverlayOutcome::NotAnswered);
        if (status > 0) return without(OverlayOutcome::Refused);
        path.clear();
        return OverlayOutcome::Failed;
    }
    if (isCurrent(cached, *info)) return OverlayOutcome::Named;

    // The download replaces the file whole or not at all.
    bool refused = false;
    if (CreateLocalFile(reportop::kDownloadOverlay, filetype::Overlay,
                        std::string_view(form).substr(0, kDownloadNameLength), *directory,
                        info->times, DownloadTarget{{*overlay}, true}, &refused))
        return OverlayOutcome::Named;
    if (refused) return without(OverlayOutcome::Refused);
    // A download cut part way, or not written: a copy that was there stays named.
    return without(lastUnanswered_ ? OverlayOutcome::NotAnswered : OverlayOutcome::Failed);
}

CQuivReport::FileOutcome CQuivReport::GetPdfPage(std::string& path, int pageFlag)
{
    const auto directory = GetProgramCache();
    if (!directory) return FileOutcome::Failed;
    const std::uint8_t kind =
        pageFlag != 0 ? reportop::kDownloadPdfPage : reportop::kDownloadPdfVersion;
    const std::int32_t type = pageFlag != 0 ? filetype::PdfPage : filetype::PdfVersion;
    // The current page's PDF is the walk's page, never one a note request visited.
    if (pageFlag != 0 && !BackOnWalk()) {
        path.clear();
        return lastUnanswered_ ? FileOutcome::NotAnswered : FileOutcome::Failed;
    }

    IPC_RS_PACKET reply;
    const int status =
        Request(reportrq::fileRequest(reportop::kFileInfo, kPdfInfoName, type), reply);
    const auto info = status == 0 ? readFileInformation(reply.Data()) : std::nullopt;
    if (!info) {
        path.clear();
        // The server refuses the information of a version that is no PDF; no answer, or an
        // answer that cannot be read, is no such word.
        if (lastUnanswered_) return FileOutcome::NotAnswered;
        if (status <= 0) return FileOutcome::Failed;
        return FileOutcome::Refused;
    }
    pdfPassword_.clear();
    if (const auto scrambled = scrambledPdfPassword(info->nameField))
        pdfPassword_ = decodeScrambledText(*scrambled);

    std::string local;
    if (!ConfirmUniqueName(local, pageFlag, info->pageNumber, *directory)) {
        path.clear();
        return FileOutcome::Failed;
    }
    // The file is this caller's alone: it takes the first name still free once it is
    // complete, which is the one the server is told unless another program took that
    // name meanwhile, and never replaces a file another caller was handed.
    DownloadTarget target{{}, false};
    for (std::string& name :
         pdfFilePaths(*directory, profile_, version_, pageFlag != 0, info->pageNumber))
        if (fitsBuffer(name) && (!target.paths.empty() || name == local))
            target.paths.push_back(std::move(name));
    // The server is told the local name; it is cut to the room the field has.
    bool refused = false;
    const auto placed =
        CreateLocalFile(kind, type, std::string_view(local).substr(0, kDownloadNameLength),
                        *directory, info->times, target, &refused);
    path = placed.value_or(std::string());
    if (!placed) return DownloadFailed(refused);
    handedOut_.insert(*placed);
    return FileOutcome::Written;
}

CQuivReport::FileOutcome CQuivReport::DownloadFailed(bool refused) const
{
    if (refused) return FileOutcome::DownloadRefused;
    return lastUnanswered_ ? FileOutcome::NotAnswered : FileOutcome::Failed;
}

int CQuivReport::ConfirmUniqueName(std::string& path, int pageFlag, std::uint32_t pageNumber,
                                   const std::string& directory) const
{
    const auto name = uniquePdfFilePath(directory, profile_, version_, pageFlag != 0, pageNumber);
    if (!name || !fitsBuffer(*name)) return 0;
    path = *name;
    return 1;
}

int CQuivReport::GetPdfPassword(std::string& password) const
{
    if (pdfPassword_.empty()) return 0;
    password = pdfPassword_;
    return 1;
}

int CQuivReport::GetEmailFile(int pdf, int fitToPage, int landscape, int overlay,
                              std::string_view pageRange, std::string& path, FileOutcome* outcome)
{
    FileOutcome came = FileOutcome::Failed;
    const int built =
        EmailFile(reportrq::emailFile(pdf != 0, fitToPage, landscape, overlay, pageRange), pdf != 0,
                  pageRange, path, came);
    if (outcome) *outcome = came;
    return built;
}

int CQuivReport::GetPDFRangeEmailFile(std::string_view pageRange, std::string& path,
                                      FileOutcome* outcome)
{
    FileOutcome came = FileOutcome::Failed;
    const int built =
        EmailFile(reportrq::pdfRangeEmailFile(pageRange, lanClient_), true, pageRange, path, came);
    if (outcome) *outcome = came;
    return built;
}

int CQuivReport::EmailFile(const std::optional<IPC_RQ_PACKET>& request, bool pdf,
                           std::string_view pageRange, std::string& path, FileOutcome& outcome)
{
    outcome = FileOutcome::Failed;
    IPC_RS_PACKET reply;
    const int status = Request(request, reply);
    if (status < 0) {
        path.clear();
        if (lastUnanswered_) outcome = FileOutcome::NotAnswered;
        return 0;
    }
    WireReader r = reply.Reader();
    // The server's file name, or its explanation of a refusal, fills the rest of the reply.
    const std::string text = r.size() > 4 ? r.text(4, r.size() - 4) : std::string();
    if (status != 0) {
        path = text.substr(0, kReturnedPathLimit);
        outcome = FileOutcome::Refused;
        return 0;
    }
    const auto directory = GetProgramCache();
    if (!directory) return 0;
    CEmailFileName name(*directory, profile_, version_, pdf, text, pageRange);
    // Each request gets a file of its own, never one another request was handed.
    DownloadTarget target{{}, false};
    for (std::string& local : name.Paths())
        if (fitsBuffer(local)) target.paths.push_back(std::move(local));
    bool refused = false;
    const auto placed =
        target.paths.empty()
            ? std::nullopt
            : CreateLocalFile(reportop::kDownloadEmailFile, filetype::EmailFile, text, *directory,
                              DownloadFileTimes{}, target, &refused);
    if (!placed) {
        path.clear();
        if (!target.paths.empty()) outcome = DownloadFailed(refused);
        return 0;
    }
    path = *placed;
    handedOut_.insert(*placed);
    outcome = FileOutcome::Written;
    return 1;
}

int CQuivReport::DeleteEmailFile(std::string_view path)
{
    const auto directory = GetProgramCache();
    if (!directory) return 0;
    // Only a plain name inside the cache directory is ever removed, and only one this
    // connection handed out: the name alone could be another caller's file, or the lock
    // that keeps the program's folder from other programs' cleaning.
    const auto file = win::childPath(*directory, win::baseName(path));
    if (file && handedOut_.erase(*file) == 1) {
        // A folder under the name stays: only a file, or a link as itself, is removed.
        (void)win::removeUserFile(*file);
    }
    return 1;
}

} // namespace qvlink
