/*
 * Arranges, minimizes, restores and closes the windows in the program's register of report
 * windows, the first two along with the main window. Cascade All measures the screen and the step,
 * cascadePlaces works out rectangles in twips, and place turns them into pixels. The two closing
 * commands share closeRegistered and differ in whether a refusal stops it. The register is read
 * afresh for each command.
 */
#include "desk/mainwin/WindowMenu.h"

#include "desk/common/ReportWindows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

#include <cmath>

namespace desk {

namespace {

QSize screenInTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->geometry();
    return {static_cast<int>(std::lround(ui::pixelsToTwips(area.width()))),
            static_cast<int>(std::lround(ui::pixelsToTwips(area.height())))};
}

// Places a window by its outer frame, as the toolkit's Left, Top, Width and Height do.
void place(QWidget& window, const QRect& twips)
{
    window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // resize sets the size without the frame, so the frame's share is taken off: with a frame 816
    // wide round a window of 800, a target of 640 resizes to 624.
    const QRect frame = ui::outerFrame(window);
    const int extraWidth = frame.width() - window.width();
    const int extraHeight = frame.height() - window.height();
    window.move(ui::twipsToPixels(twips.left()), ui::twipsToPixels(twips.top()));
    window.resize(std::max(1, ui::twipsToPixels(twips.width()) - extraWidth),
                  std::max(1, ui::twipsToPixels(twips.height()) - extraHeight));
}

} // namespace

CascadePlaces cascadePlaces(int w, int h, int step, const std::vector<bool>& minimized)
{
    CascadePlaces places;
    int left = w / 8, top = h / 8;
    const int width = w / 2, height = h / 2;
    places.main = QRect(left, top, width, height);
    for (const bool down : minimized) {
        if (down) {
            places.reports.emplace_back();
            continue;
        }
        // On a 16000 x 12000 screen with step 400 the main window is at 2000, 1500 and the first
        // report at 2400, 1900. Top and left wrap separately: the twelfth report would reach top
        // 6300, past the limit of 6000, and returns to 1500 while its left is 6800.
        top += step;
        if (top + height > h) top = h / 8;
        left += step;
        if (left + width > w) left = w / 8;
        places.reports.emplace_back(left, top, width, height);
    }
    return places;
}

WindowMenu::WindowMenu(QWidget& mainWindow, ScreenSize screen)
    : main_(mainWindow), screen_(screen ? std::move(screen) : ScreenSize(screenInTwips))
{
}

int WindowMenu::cascadeStep() const
{
    const auto* window = qobject_cast<const QMainWindow*>(&main_);
    const int client =
        window && window->centralWidget() ? window->centralWidget()->height() : main_.height();
    const long outer = std::lround(ui::pixelsToTwips(ui::outerFrame(main_).height()));
    const long inner = std::lround(ui::pixelsToTwips(client));
    return static_cast<int>((outer - inner) / 2);
}

void WindowMenu::CascadeAll()
{
    const QSize screen = screen_();
    const int step = cascadeStep();
    const auto entries = ReportWindows::Program().entries();
    // Read before any window is placed, since place clears the minimised state. The flags keep
    // register order, so places.reports[i] belongs to entries[i].
    std::vector<bool> minimized;
    for (const auto& entry : entries)
        minimized.push_back(entry.window->isMinimized());
    const CascadePlaces places = cascadePlaces(screen.width(), screen.height(), step, minimized);
    place(main_, places.main);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QWidget* window = entries[i].window;
        if (!window || places.reports[i].isNull()) continue;
        place(*window, places.reports[i]);
        // Raised in register order, so the last report placed ends on top.
        window->raise();
    }
}

void WindowMenu::MinimizeAll()
{
    for (const auto& entry : ReportWindows::Program().entries())
        if (entry.window)
            entry.window->setWindowState(entry.window->windowState() | Qt::WindowMinimized);
    main_.setWindowState(main_.windowState() | Qt::WindowMinimized);
}

void WindowMenu::RestoreReports()
{
    // Maximised reports go back to their normal size too; the main window is left alone.
    for (const auto& entry : ReportWindows::Program().entries())
        if (entry.window)
            entry.window->setWindowState(entry.window->windowState() &
                                         ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void WindowMenu::CloseReports()
{
    (void)closeRegistered(false);
}

bool WindowMenu::CloseReportsForExit()
{
    // The count is asked after the closing, so a report window still registered, say one opened
    // meanwhile, also gives false.
    return closeRegistered(true) && ReportWindows::Program().count() == 0;
}

// Returns false only when told to stop at a refusal; otherwise it goes through every entry and
// returns true even if a window stayed open.
bool WindowMenu::closeRegistered(bool stopAtAKeptWindow)
{
    // A copy of the entries: each window that closes removes itself meanwhile.
    for (const auto& entry : ReportWindows::Program().entries()) {
        const QPointer<QWidget> window = entry.window;
        if (window && !window->close() && stopAtAKeptWindow) return false;
    }
    return true;
}

} // namespace desk
