#pragma once
// The main window's frame as the user's settings keep it, in section "Settings": its place
// and size and the tree's width (twips, read as single-precision numbers), and whether the
// toolbar and the status bar are shown. Settings stay in twips whatever the screen; these
// convert them to and from the screen's pixels.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace desk {

// The window's place and size from "MainLeft", "MainTop", "MainWidth" and "MainHeight"
// (1000, 1000, 6500, 6500 when absent) over `current`: a value that is no number keeps the
// current one. Then it is kept on `room`, the screen's available area when there is one, so
// that a window stored on a larger screen, or on one no longer attached, is still found.
[[nodiscard]] QRect storedMainFrame(QRect current, const std::optional<QRect>& room);
// The tree's width in pixels from "TreeWidth" (2500 when absent); nothing when it is no
// number.
[[nodiscard]] std::optional<int> storedTreeWidth();
// "MainToolBar" and "MainStatusBar": shown when absent or "1".
[[nodiscard]] bool storedToolbarShown();
[[nodiscard]] bool storedStatusBarShown();
// The View menu writes them as "1" or "0" under the names "MainToolbar" and "MainStatusbar".
void saveToolbarShown(bool shown);
void saveStatusBarShown(bool shown);
// The window's place and size and the tree's width, in pixels, saved as twips.
void saveMainFrame(QPoint position, QSize size, int treeWidth);

} // namespace desk
