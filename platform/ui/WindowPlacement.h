#pragma once
// A top-level window kept on the screen it lands on: its frame (title bar and borders
// included, once the window manager has put them on) inside that screen's available
// area, at any scale. Used where a window takes a place and size stored on another
// screen, at another scale or with another font.
#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

namespace ui {

// The available area of the screen that holds the centre of `frame`, else of the primary
// screen; nothing without a screen.
[[nodiscard]] std::optional<QRect> availableAreaAt(const QRect& frame);

// The window manager's frame around a top-level window as far as it is known yet: nothing
// before the window is framed. The platform window learns the frame from the window manager
// first; the widget's frameGeometry() only at the window's next move, which a window framed
// where it was asked to be never gets.
[[nodiscard]] QMargins knownFrame(const QWidget& window);
// The window's outer frame (its place and size with the frame known so far).
[[nodiscard]] QRect outerFrame(const QWidget& window);

// `inner` (a window's place and size without its frame) with `frame` around it, shrunk to
// fit `room` and then moved into it.
[[nodiscard]] QRect keptInside(QRect inner, const QMargins& frame, const QRect& room);

// Places `window` at `inner` (its place and size without its frame), kept on its screen.
void placeOnScreen(QWidget& window, const QRect& inner);
// Keeps a window where it is when it fits; else moves and shrinks it onto its screen.
void keepOnScreen(QWidget& window);

} // namespace ui
