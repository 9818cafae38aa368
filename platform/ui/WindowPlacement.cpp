/*
 * Fits a window's inside rectangle, with the window manager's frame around it, into the available
 * area of a screen. placeOnScreen() and keepOnScreen() take the frame from knownFrame() and the
 * room from availableAreaAt(), and leave the arithmetic to keptInside(), which touches no window.
 * Where no screen is found, the place asked for is used as it stands.
 */
#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {

QMargins knownFrame(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && window.isVisible()) {
        const QMargins known = handle->frameMargins();
        if (!known.isNull()) return known;
    }
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // QRect's right() and bottom() lie one short of the true edge in both rectangles alike, so the
    // differences are the exact border widths.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QRect outerFrame(const QWidget& window)
{
    return window.geometry().marginsAdded(knownFrame(window));
}

std::optional<QRect> availableAreaAt(const QRect& frame)
{
    if (qGuiApp == nullptr) return std::nullopt;
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return screen->availableGeometry();
}

QRect keptInside(QRect inner, const QMargins& frame, const QRect& room)
{
    const int across = frame.left() + frame.right();
    const int down = frame.top() + frame.bottom();
    // A frame larger than the room would leave a negative size; one pixel is kept.
    inner.setWidth(std::max(1, std::min(inner.width(), room.width() - across)));
    inner.setHeight(std::max(1, std::min(inner.height(), room.height() - down)));
    const QRect outer = inner.marginsAdded(frame);
    // In a room from 0 to 1919, a frame 800 wide at 1500 moves to 1919 + 1 - 800 = 1120. The outer
    // max lets the left edge win when the frame is still too wide.
    const int left =
        std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width()));
    const int top = std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height()));
    inner.moveTopLeft(QPoint(left + frame.left(), top + frame.top()));
    return inner;
}

void placeOnScreen(QWidget& window, const QRect& inner)
{
    const QMargins frame = knownFrame(window);
    QRect place = inner;
    if (const auto room = availableAreaAt(inner.marginsAdded(frame)))
        place = keptInside(inner, frame, *room);
    // move() places the frame, resize() sizes the inside.
    window.move(place.topLeft() - QPoint(frame.left(), frame.top()));
    window.resize(place.size());
}

void keepOnScreen(QWidget& window)
{
    const QRect inner = window.geometry();
    const QMargins frame = knownFrame(window);
    if (const auto room = availableAreaAt(inner.marginsAdded(frame)))
        if (!room->contains(inner.marginsAdded(frame))) placeOnScreen(window, inner);
}

} // namespace ui
