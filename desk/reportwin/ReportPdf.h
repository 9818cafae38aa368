#pragma once
// A version stored as PDF shown in the external PDF reader: at the window's first
// activation and by the "PDF Document" button. The server's PDF file of the whole version
// goes to the configured reader (its one argument), or, without one, to the program
// associated with PDF files, whose reader's window is then placed over the screen
// (basEnumWins). A password that came with the file is typed into the configured reader's
// own password window (ReaderPassword); each reader started gets its own hand-off, and the
// user is shown a password that could not be given.
#include "desk/reportwin/basEnumWins.h"
#include "desk/server/Handles.h"
#include "desk/server/ReportPdfCalls.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace desk {

class frmReportView;
class ReaderPassword;

// Whether the version is stored as PDF; throws ViewerError when the server did not say.
[[nodiscard]] bool storedAsPdf(const ReportVersionHandle& version);

// The name of a PDF file the version fetched into the cache directory (the whole document or
// its current page); "" when the version is no PDF. A file the server refused, or that could not
// be written, throws ViewerError saying so.
[[nodiscard]] QString pdfFileOf(const ReportVersionHandle& version, VersionPdf which);

// A PDF file opened with the program associated with PDF files: the warning box when it
// could not be, else the search that places its reader's window, named for the version's
// profile, below `top` (pixels).
struct AssociatedReader {
    std::optional<ui::MessageBoxRequest> failure;
    std::unique_ptr<basEnumWins::ReaderWindowSearch> placement;
};
// Throws ViewerError when the profile cannot be read.
[[nodiscard]] AssociatedReader openInAssociatedReader(const ReportVersionHandle& version,
                                                      const QString& path, std::int32_t top);

class ReportPdf {
public:
    explicit ReportPdf(frmReportView& window);
    ~ReportPdf();

    // A call that fails, or a reader that cannot be started, is shown in the window's box.
    void ShowPdfVersion();
    // Whether the window's version is stored as PDF, read once (a text version's PDF Document
    // button goes then); throws ViewerError when the server did not say, and a later call
    // asks again.
    [[nodiscard]] bool isPdfVersion();
    // Whether a password still waits for a reader's window.
    [[nodiscard]] bool passwordPending() const;
    // How often the last reader's password window was looked for (0 without a password).
    [[nodiscard]] int passwordTries() const;
    // The looks a hand-off takes before it gives up (tests shorten it).
    void setPasswordTries(int tries) { passwordTries_ = tries; }
    // Whether the window of the reader the opener started is still looked for.
    [[nodiscard]] bool placementPending() const;

private:
    // Throws ViewerError when a call fails or the reader cannot be started.
    void showPdfVersion();
    // Whether `pid` is a process of a reader this window started.
    [[nodiscard]] bool startedHere(pid_t pid) const;
    void reportPasswordNotGiven();

    frmReportView& window_;
    // A hand-off for every reader started with a password, the last started last; their
    // readers' Password windows are this window's own.
    std::vector<std::unique_ptr<ReaderPassword>> passwords_;
    int passwordTries_;
    std::unique_ptr<basEnumWins::ReaderWindowSearch> placement_;
};

} // namespace desk
