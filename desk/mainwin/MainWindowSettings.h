#pragma once
// The main window's frame as the user's settings keep it, in section "Settings": its place
// and size and the tree's width (twips, read as single-precision numbers, each held to the
// screen's range, ui::clampedToScreen), and whether the
// toolbar and the status bar are shown. Settings stay in twips whatever the screen and
// font; these convert them to and from the screen's pixels: the place in the screen's
// twips, the sizes in design twips (platform/ui/Twips.h), which follow the font.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace desk {

// The window's place and size from "MainLeft", "MainTop", "MainWidth" and "MainHeight"
// (1000, 1000, 6500, 6500 when absent) over `current`: a value that is no number keeps the
// current one. The window keeps it on the screen it lands on (ui::placeOnScreen), so that
// a window stored on a larger screen, at another scale or on a screen no longer attached
// is still found whole.
[[nodiscard]] QRect storedMainFrame(QRect current);
// Whether "MainWidth" holds a width: without one, the window is on its first run.
[[nodiscard]] bool storedMainWidth();
// Whether "TreeWidth" holds a width.
[[nodiscard]] bool storedTreeWidthGiven();
// The tree's width in pixels from "TreeWidth" (2500 when absent); nothing when it is no
// number. Held to three quarters of the window's width `windowWidth` (pixels): a stored
// width that would fill the window leaves the list a quarter of it, never nothing.
[[nodiscard]] std::optional<int> storedTreeWidth(int windowWidth);
// "MainToolBar" and "MainStatusBar": shown when absent or "1".
[[nodiscard]] bool storedToolbarShown();
[[nodiscard]] bool storedStatusBarShown();
// The View menu writes them as "1" or "0" under the names "MainToolbar" and "MainStatusbar".
void saveToolbarShown(bool shown);
void saveStatusBarShown(bool shown);
// The window's place and size and the tree's width, in pixels, saved as whole twips; a
// size that reads back as the pixels it has keeps its stored twips. Without a tree width
// the stored one stays.
void saveMainFrame(QPoint position, QSize size, std::optional<int> treeWidth);

} // namespace desk
