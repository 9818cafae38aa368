/*
 * Looks through the top-level X windows for a PDF reader's window, places it on the screen, and on
 * request asks a document's window to close. A search makes its first pass while it is constructed
 * and repeats on its timer until a window matches, the passes run out or it turns out to have no
 * processes. The title and processes it stores in the shared state are what closing matches by
 * later, so closing follows the search started last.
 */
#include "desk/reportwin/basEnumWins.h"

#include "desk/common/CommandGuard.h"
#include "desk/reportwin/Taskbar.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"

#include <algorithm>

namespace desk::basEnumWins {

namespace {

constexpr qsizetype kTitleLength = 511;
constexpr qsizetype kClassLength = 256;

State& writableState()
{
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static State instance;
    return instance;
}

} // namespace

const State& state()
{
    return writableState();
}

QString WindowClassName(const x11::Connection& connection, x11::WindowId window)
{
    const std::optional<std::string> name = x11::windowClass(connection, window);
    if (!name) return QStringLiteral("<unknown>");
    return QString::fromStdString(*name).left(kClassLength);
}

WindowRecord windowRecord(const x11::Connection& connection, x11::WindowId window)
{
    WindowRecord record;
    record.handle = window;
    record.title = QString::fromStdString(x11::windowTitle(connection, window)).left(kTitleLength);
    record.className = WindowClassName(connection, window);
    record.owner = x11::transientFor(connection, window);
    record.visible = x11::isViewable(connection, window);
    record.enabled = true;
    // The root window is measured by the screen area instead of a frame. Right and bottom lie just
    // past the window: x 100 and width 800 give right 900. Without a frame all four edges stay 0.
    const std::optional<x11::Rect> frame = window == connection.root()
                                               ? std::optional(x11::screenArea(connection))
                                               : x11::frameGeometry(connection, window);
    if (frame) {
        record.left = frame->x;
        record.top = frame->y;
        record.right = frame->x + frame->width;
        record.bottom = frame->y + frame->height;
    }
    record.processId = x11::windowPid(connection, window);
    return record;
}

bool isReaderTitle(const QString& title)
{
    // Only the start of the title counts: "Adobe Acrobat Pro" matches, "a.pdf - Adobe Acrobat"
    // does not.
    for (const char* prefix : {"Acrobat Reader", "Adobe Reader", "Adobe Acrobat"})
        if (title.startsWith(QLatin1String(prefix), Qt::CaseSensitive)) return true;
    return false;
}

bool FindReaderWindowProc(const WindowRecord& record, const ReaderProcesses& reader)
{
    return isReaderTitle(record.title) && reader.contains(record.processId);
}

ReaderWindowSearch::ReaderWindowSearch(QString title, std::int32_t top, ReaderProcesses reader)
    : top_(top), reader_(reader)
{
    State& s = writableState();
    s.DocumentTitle = std::move(title);
    s.Processes = reader;
    s.ReaderWindow = {};
    s.DocumentWindow = {};
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, guarded(nullptr, [this] { pass(); }));
    // Started before the first pass, because that pass may already stop the timer; the other way
    // round, a finished search would run on.
    timer_.start();
    pass();
}

void ReaderWindowSearch::pass()
{
    // Passes without a connection count too. The 40th stops the timer but still searches, about
    // 9.75 seconds after the first (39 intervals of 250 ms).
    if (++passes_ >= kPasses) timer_.stop();
    if (reader_.empty()) {
        timer_.stop();
        return;
    }
    const std::optional<x11::Connection> connection = x11::Connection::open();
    if (!connection) return;
    State& s = writableState();
    s.DesktopRecord = windowRecord(*connection, connection->root());
    for (const x11::WindowId window : x11::topLevelWindows(*connection)) {
        WindowRecord record = windowRecord(*connection, window);
        if (!FindReaderWindowProc(record, reader_)) continue;
        s.ReaderWindow = std::move(record);
        timer_.stop();
        // With a screen bottom of 1080, a top of 100 and a panel of 40, the height is 940. The
        // minimum of 1 matters because X refuses a window of zero height.
        const std::int32_t height = std::max<std::int32_t>(
            1, s.DesktopRecord.bottom - top_ - Taskbar::TaskbarHeight(*connection));
        // A window that closed in between is simply not placed.
        x11::moveResize(*connection, window, {0, top_, s.DesktopRecord.right, height});
        (void)x11::activate(*connection, window);
        return;
    }
}

std::unique_ptr<ReaderWindowSearch> PlaceReaderWindow(const QString& title, std::int32_t top,
                                                      const ReaderProcesses& reader)
{
    return std::make_unique<ReaderWindowSearch>(title, top, reader);
}

void CloseDocumentWindow()
{
    State& s = writableState();
    // Cleared first, so that the record stays empty when no window matches.
    s.DocumentWindow = {};
    const std::optional<x11::Connection> connection = x11::Connection::open();
    if (!connection || s.Processes.empty()) return;
    // The dot ends the name: "Report1" finds "Report1.pdf" but not "Report10.pdf".
    const QString prefix = s.DocumentTitle + QLatin1Char('.');
    for (const x11::WindowId window : x11::topLevelWindows(*connection)) {
        const QString title =
            QString::fromStdString(x11::windowTitle(*connection, window)).left(kTitleLength);
        if (!title.startsWith(prefix, Qt::CaseSensitive) ||
            !s.Processes.contains(x11::windowPid(*connection, window)))
            continue;
        s.DocumentWindow = {window, title};
        (void)x11::close(*connection, window);
        return;
    }
}

} // namespace desk::basEnumWins
