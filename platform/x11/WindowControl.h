#pragma once
// What a program does to another program's top-level window: bring it back from an icon
// or a maximised state, give it the keyboard focus, place it, ask it to close; where the
// keyboard focus is; the part of the screen that panels leave free.
//
// With a window manager the requests go through it (EWMH messages), which then acts on
// its own time; without one they go to the window directly.
#include "platform/x11/Connection.h"

namespace x11 {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Maps an iconified window and takes away a maximised state.
void restore(const Connection& connection, WindowId window);

// Raises the window and gives it the keyboard focus. A window manager is asked to
// activate it and given a moment to do so. True when the focus is then inside it.
[[nodiscard]] bool activate(const Connection& connection, WindowId window);

// Places the window's outer frame (decorations included) at `frame`, as a program places
// its own window. The window manager may take a moment; frameGeometry tells when it has.
void moveResize(const Connection& connection, WindowId window, Rect frame);
// The outer frame in root coordinates; nothing when the window is gone.
[[nodiscard]] std::optional<Rect> frameGeometry(const Connection& connection, WindowId window);

// Asks the window to close the way its close button does (WM_DELETE_WINDOW, or the window
// manager's _NET_CLOSE_WINDOW). False when the window speaks neither, or is gone.
[[nodiscard]] bool close(const Connection& connection, WindowId window);

// The whole screen (the root window).
Rect screenArea(const Connection& connection);
// The current desktop's _NET_WORKAREA, or the whole screen without a window manager.
Rect workArea(const Connection& connection);

// Whether keys typed now reach `window` or one of its children: the focus window, or
// the window under the pointer while the focus follows the pointer.
[[nodiscard]] bool focusIsInside(const Connection& connection, WindowId window);

} // namespace x11
