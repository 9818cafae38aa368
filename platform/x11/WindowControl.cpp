/*
 * Acts on windows of other clients and reports where they and the focus are. The requests that a
 * window manager can carry out first ask wmSupports for the matching EWMH message; without it they
 * fall back to plain Xlib calls, or, for closing, give up. Functions that touch a foreign window
 * set an ErrorTrap first, since the window can vanish at any moment, and end with failed(), whose
 * sync brings in late errors while the trap still lives. Sizes cross between the outer frame and
 * the client window through _NET_FRAME_EXTENTS, in opposite directions in moveResize and
 * frameGeometry.
 */
#include "platform/x11/WindowControl.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace x11 {

namespace {

// The action in the first data item of a _NET_WM_STATE message: take the named states away.
constexpr long kNetWmStateRemove = 0;
// Source indication of EWMH requests: a pager or similar tool acting for the user, which
// window managers obey without applying focus-stealing prevention.
constexpr long kSourceUser = 2;

// Climbs from `window` through its parents, one round trip per level. The root ends the climb
// before it is compared, so the root as `ancestor` gives false, as does a window that vanishes on
// the way.
bool isAncestorOrSelf(const Connection& connection, WindowId ancestor, WindowId window)
{
    const WindowId root = connection.root();
    while (window != 0 && window != root) {
        if (window == ancestor) return true;
        Window rootReturn = 0, parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(connection.get(), window, &rootReturn, &parent, &list, &count))
            return false;
        // The child list is not needed here, but Xlib allocates it with each answer; it is null
        // for a window without children.
        if (list) XFree(list);
        window = parent;
    }
    return false;
}

// The deepest window under the pointer: where keys go while the focus is PointerRoot.
WindowId windowUnderPointer(const Connection& connection)
{
    WindowId window = connection.root();
    for (;;) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        // Each answer names the child that holds the pointer, one level further down. A child of 0
        // means that nothing deeper holds it, and a failed query ends the descent at the last
        // window known.
        if (!XQueryPointer(connection.get(), window, &root, &child, &rootX, &rootY, &x, &y,
                           &mask) ||
            child == 0)
            return window;
        window = child;
    }
}

struct Extents {
    long left = 0, right = 0, top = 0, bottom = 0;
};

// The property lists left, right, top, bottom in that order. A window without it counts as having
// no decorations.
Extents frameExtents(const Connection& connection, WindowId window)
{
    const std::vector<unsigned long> e = connection.cardinals(window, "_NET_FRAME_EXTENTS");
    if (e.size() < 4) return {};
    return {static_cast<long>(e[0]), static_cast<long>(e[1]), static_cast<long>(e[2]),
            static_cast<long>(e[3])};
}

} // namespace

void restore(const Connection& connection, WindowId window)
{
    // The trap's answer is not used at the end, but the call is needed: it syncs, so that an error
    // from a vanished window arrives before the trap is gone.
    ErrorTrap trap(connection);
    if (connection.wmSupports("_NET_WM_STATE"))
        connection.sendToWindowManager(
            window, "_NET_WM_STATE", kNetWmStateRemove,
            static_cast<long>(connection.atom("_NET_WM_STATE_MAXIMIZED_VERT")),
            static_cast<long>(connection.atom("_NET_WM_STATE_MAXIMIZED_HORZ")), kSourceUser);
    // Mapping an iconic window makes it normal again (ICCCM); a mapped one is unchanged.
    XMapWindow(connection.get(), window);
    (void)trap.failed();
}

bool activate(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    if (connection.wmSupports("_NET_ACTIVE_WINDOW")) {
        // Source first, then the time; _NET_CLOSE_WINDOW below takes the two the other way round.
        connection.sendToWindowManager(window, "_NET_ACTIVE_WINDOW", kSourceUser, CurrentTime);
        // The window manager switches in its own time; a caller that types next needs the
        // switch done, so wait for it, but not for one that refuses.
        for (int tries = 0; tries < 40; ++tries) {
            // Asked before each pause, so a quick switch returns at once. The pauses add up to 40
            // x 25 ms, one second, after which the answer is false even if the switch comes later.
            if (focusIsInside(connection, window)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    // Mapping comes first because the server refuses the focus to a window that is not viewable,
    // with an error that the trap catches.
    XMapRaised(connection.get(), window);
    XSetInputFocus(connection.get(), window, RevertToParent, CurrentTime);
    if (trap.failed()) return false; // not viewable, or gone
    return focusIsInside(connection, window);
}

void moveResize(const Connection& connection, WindowId window, Rect frame)
{
    ErrorTrap trap(connection);
    const Extents e = frameExtents(connection, window);
    // The requests size the client area, so the decorations come off: a frame 800 wide with
    // borders of 1 leaves 798, and 600 high with 30 above and 1 below leaves 569. The server
    // rejects a size of 0, hence the minimum of 1.
    const long width = std::max(1L, frame.width - e.left - e.right);
    const long height = std::max(1L, frame.height - e.top - e.bottom);
    if (connection.wmSupports("_NET_MOVERESIZE_WINDOW")) {
        // North-west gravity: x and y place the frame's top-left corner.
        constexpr long kGravityAndFields = NorthWestGravity | (0xF << 8) | (kSourceUser << 12);
        // The first item packs the gravity in the low byte, four bits from bit 8 that mark x, y,
        // width and height as given, and the source from bit 12.
        connection.sendToWindowManager(window, "_NET_MOVERESIZE_WINDOW", kGravityAndFields, frame.x,
                                       frame.y, width, height);
    } else {
        XMoveResizeWindow(connection.get(), window, frame.x, frame.y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
    }
    (void)trap.failed();
}

std::optional<Rect> frameGeometry(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    // The position in the attributes is relative to the parent, which may be the window manager's
    // frame, so the client's corner is translated to root coordinates instead.
    if (!XGetWindowAttributes(connection.get(), window, &attributes) ||
        !XTranslateCoordinates(connection.get(), window, connection.root(), 0, 0, &x, &y, &child) ||
        trap.failed())
        return std::nullopt;
    const Extents e = frameExtents(connection, window);
    // With a left border of 1 and a top of 30, a client corner at (101, 130) gives a frame at
    // (100, 100).
    return Rect{x - static_cast<int>(e.left), y - static_cast<int>(e.top),
                attributes.width + static_cast<int>(e.left + e.right),
                attributes.height + static_cast<int>(e.top + e.bottom)};
}

// True means that the request went out without an error, not that the window has closed: the
// program may still ask its user, or ignore it.
bool close(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    const AtomId deleteWindow = connection.atom("WM_DELETE_WINDOW");
    Atom* protocols = nullptr;
    int count = 0;
    bool speaksDelete = false;
    // The list is allocated only when the call succeeds, so it is freed inside this branch.
    if (XGetWMProtocols(connection.get(), window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            speaksDelete = speaksDelete || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    if (speaksDelete) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = connection.atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the event goes to the client that created the window, whatever
        // events that client selected.
        XSendEvent(connection.get(), window, False, NoEventMask, &event);
    } else if (connection.wmSupports("_NET_CLOSE_WINDOW")) {
        connection.sendToWindowManager(window, "_NET_CLOSE_WINDOW", CurrentTime, kSourceUser);
    } else {
        return false;
    }
    return !trap.failed();
}

Rect screenArea(const Connection& connection)
{
    Display* display = connection.get();
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

Rect workArea(const Connection& connection)
{
    const std::vector<unsigned long> area =
        connection.cardinals(connection.root(), "_NET_WORKAREA");
    const std::vector<unsigned long> current =
        connection.cardinals(connection.root(), "_NET_CURRENT_DESKTOP");
    // The work area holds four values per desktop: desktop 1 uses values 4 to 7 and needs at least
    // 8. An unknown current desktop counts as the first.
    const std::size_t desktop = current.empty() ? 0 : current[0];
    if (area.size() >= 4 * (desktop + 1)) {
        const unsigned long* a = &area[4 * desktop];
        return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                static_cast<int>(a[3])};
    }
    return screenArea(connection);
}

bool focusIsInside(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection.get(), &focus, &revert);
    // PointerRoot is a marker, not a window, and must be replaced by a real one before the climb.
    // A focus of None means that keys reach no window.
    if (focus == PointerRoot) focus = windowUnderPointer(connection);
    return focus != None && isAncestorOrSelf(connection, window, focus) && !trap.failed();
}

} // namespace x11
