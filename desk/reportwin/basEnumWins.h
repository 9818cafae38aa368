#pragma once
// Finding, placing and closing the PDF reader's window once a document was opened with the
// program associated with PDF files. The reader's window is the first top-level window whose
// title begins with a reader's name ("Acrobat Reader", "Adobe Reader", "Adobe Acrobat") and
// that belongs to the processes the opener started: another program's window of such a title
// is never moved or closed.
//
// The window is looked for on a timer, a bounded number of passes apart, without an event
// loop of its own: the program stays responsive, and nothing can run inside a pass. A search
// belongs to whoever started it and stops when that goes; a new one replaces the old.
#include "desk/reportwin/ReaderProcesses.h"
#include "platform/x11/Connection.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace desk::basEnumWins {

// What is known of one window; the owner is the window it is transient for. X has no
// disabled windows nor threads: `enabled` is true and `threadId` 0 for every window.
struct WindowRecord {
    x11::WindowId handle = 0;
    QString title;
    QString className;
    x11::WindowId owner = 0;
    bool visible = false;
    bool enabled = false;
    std::int32_t bottom = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    pid_t processId = 0;
    std::int64_t threadId = 0;
};

struct DocumentWindowRecord {
    x11::WindowId handle = 0;
    QString title;
};

// The module's records, overwritten by each search.
struct State {
    WindowRecord DesktopRecord;
    WindowRecord ReaderWindow;
    DocumentWindowRecord DocumentWindow;
    QString DocumentTitle;
    ReaderProcesses Processes; // of the document opened last
};
[[nodiscard]] const State& state();

// Titles are cut to 511 characters, class names to 256 (an unreadable class reads
// "<unknown>").
[[nodiscard]] WindowRecord windowRecord(const x11::Connection& connection, x11::WindowId window);
[[nodiscard]] QString WindowClassName(const x11::Connection& connection, x11::WindowId window);
[[nodiscard]] bool isReaderTitle(const QString& title);
// The reader search's test of one window: a reader's title, of the reader's processes.
[[nodiscard]] bool FindReaderWindowProc(const WindowRecord& record, const ReaderProcesses& reader);

class ReaderWindowSearch {
public:
    ReaderWindowSearch(QString title, std::int32_t top, ReaderProcesses reader);
    ReaderWindowSearch(const ReaderWindowSearch&) = delete;
    ReaderWindowSearch& operator=(const ReaderWindowSearch&) = delete;

    [[nodiscard]] bool pending() const { return timer_.isActive(); }

    // A reader still starting shows its window after the opener has answered: the passes are
    // spread over a few seconds.
    static constexpr int kPasses = 40;
    static constexpr int kIntervalMs = 250;

private:
    void pass();

    std::int32_t top_;
    ReaderProcesses reader_;
    int passes_ = 0;
    QTimer timer_;
};

// Starts looking for the reader's window of `reader` and places it below `top` (pixels),
// the width of the screen and down to the panel. The search is the caller's to keep.
[[nodiscard]] std::unique_ptr<ReaderWindowSearch>
PlaceReaderWindow(const QString& title, std::int32_t top, const ReaderProcesses& reader);

// Asks the first window of the last opened document's processes whose title begins with the
// title last given to PlaceReaderWindow and "." to close.
void CloseDocumentWindow();

} // namespace desk::basEnumWins
