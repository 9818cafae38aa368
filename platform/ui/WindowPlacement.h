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

// `inner` (a window's place and size without its frame) with `frame` around it, shrunk to
// fit `room` and then moved into it.
[[nodiscard]] QRect keptInside(QRect inner, const QMargins& frame, const QRect& room);

// Places `window` at `inner` (its place and size without its frame), kept on its screen.
void placeOnScreen(QWidget& window, const QRect& inner);
// Keeps a window where it is when it fits; else moves and shrinks it onto its screen.
void keepOnScreen(QWidget& window);

} // namespace ui
