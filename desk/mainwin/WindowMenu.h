#pragma once
// The main window's Window menu over the register of report windows: Cascade All, Minimize
// All, Restore Reports and Close Reports. The stacking of Cascade All is worked out apart
// from any window, in the toolkit's position unit (twips), from the screen's size.
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QWidget;

namespace desk {

struct CascadePlaces {
    QRect main;
    // One per report window in register order; an empty rect for a minimised window, which
    // keeps its place.
    std::vector<QRect> reports;
};

// The places of the main window and the report windows on a W x H screen with a step of
// `step`; `minimized` says which report windows are minimised.
[[nodiscard]] CascadePlaces cascadePlaces(int screenWidth, int screenHeight, int step,
                                          const std::vector<bool>& minimized);

class WindowMenu {
public:
    // The screen's size in twips; tests put in their own.
    using ScreenSize = std::function<QSize()>;

    explicit WindowMenu(QWidget& mainWindow, ScreenSize screen = {});

    void CascadeAll();
    void MinimizeAll();
    void RestoreReports();
    // Closes every registered window in register order; one whose close is refused stays
    // open and registered.
    void CloseReports();
    // The same for a way out of the program, which a window's Cancel cancels whole: it
    // stops at the first window that stays open, so no later one is asked about its work
    // for an Exit that does not happen. False when a window stayed open.
    [[nodiscard]] bool CloseReportsForExit();

    // Half the height of the main window's title bar, menu bar and borders, in twips.
    [[nodiscard]] int cascadeStep() const;

private:
    [[nodiscard]] bool closeRegistered(bool stopAtAKeptWindow);

    QWidget& main_;
    ScreenSize screen_;
};

} // namespace desk
