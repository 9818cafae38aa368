/*
 * Lists the top-level windows and reads what they say about themselves: title, process, class,
 * owner and visibility. topLevelWindows prefers the window manager's own lists and walks the
 * window tree only when no such list is offered; the two searches filter its result, reading one
 * property per window. Nothing is cached, so each call asks the server again, and a window listed
 * a moment ago may be gone when its properties are read.
 */
#include "platform/x11/WindowList.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <deque>

namespace x11 {

namespace {

// Keeps the server's order, bottom window first. A failed query gives an empty list, the same as a
// window without children.
std::vector<WindowId> children(const Connection& connection, WindowId window)
{
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<WindowId> result;
    if (XQueryTree(connection.get(), window, &root, &parent, &list, &count) && list)
        result.assign(list, list + count);
    if (list) XFree(list);
    return result;
}

bool hasWmState(const Connection& connection, WindowId window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A length of 0 asks only whether the property exists: the type is set when it does and stays
    // 0 when it does not. Xlib may still hand back a buffer, which must be freed.
    XGetWindowProperty(connection.get(), window, connection.atom("WM_STATE"), 0, 0, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type != 0;
}

// The window below `frame` (breadth first) that a client made: the one with WM_STATE,
// which every ICCCM window manager sets; `frame` itself when none has it.
WindowId clientOf(const Connection& connection, WindowId frame)
{
    // The search starts with the frame itself, so a client that was never put inside a frame is
    // found at the first step.
    std::deque<WindowId> queue{frame};
    while (!queue.empty()) {
        const WindowId window = queue.front();
        queue.pop_front();
        if (hasWmState(connection, window)) return window;
        for (WindowId child : children(connection, window))
            queue.push_back(child);
    }
    return frame;
}

std::vector<WindowId> fromTree(const Connection& connection)
{
    std::vector<WindowId> stack = children(connection, connection.root());
    std::reverse(stack.begin(), stack.end()); // the tree lists the bottom window first
    std::vector<WindowId> windows;
    for (WindowId window : stack) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(connection.get(), window, &attributes)) continue;
        // Leaves out windows that show nothing, those that bypass the window manager, as menus and
        // tooltips do, and those not on screen.
        if (attributes.c_class == InputOnly || attributes.override_redirect ||
            attributes.map_state != IsViewable)
            continue;
        windows.push_back(clientOf(connection, window));
    }
    return windows;
}

} // namespace

std::vector<WindowId> topLevelWindows(const Connection& connection)
{
    std::vector<WindowId> windows =
        connection.cardinals(connection.root(), "_NET_CLIENT_LIST_STACKING");
    if (!windows.empty()) {
        std::reverse(windows.begin(), windows.end()); // stacking lists the bottom window first
        return windows;
    }
    windows = connection.cardinals(connection.root(), "_NET_CLIENT_LIST");
    // An empty list from a manager that supports it is a true answer, no windows, and must not
    // lead to the tree. This list is in the order the windows were mapped, not stacked.
    if (!windows.empty() || connection.wmSupports("_NET_CLIENT_LIST")) return windows;
    return fromTree(connection);
}

std::string windowTitle(const Connection& connection, WindowId window)
{
    // The UTF-8 title wins when it is set; the older WM_NAME, which can be in other encodings, is
    // converted only in its absence.
    if (auto name = connection.bytes(window, "_NET_WM_NAME", "UTF8_STRING")) return *name;
    XTextProperty property{};
    std::string title;
    if (XGetWMName(connection.get(), window, &property) && property.value) {
        char** list = nullptr;
        int count = 0;
        // Negative results are failures, while a positive one counts characters that could not be
        // converted; the text is still usable then, so it is accepted.
        if (Xutf8TextPropertyToTextList(connection.get(), &property, &list, &count) >= Success &&
            list && count > 0)
            title = list[0];
        if (list) XFreeStringList(list);
        XFree(property.value);
    }
    return title;
}

// The client sets this property itself, and many need not; 0 stands for a window that names no
// process.
pid_t windowPid(const Connection& connection, WindowId window)
{
    const std::vector<unsigned long> pid = connection.cardinals(window, "_NET_WM_PID");
    return pid.empty() ? 0 : static_cast<pid_t>(pid[0]);
}

std::optional<std::string> windowClass(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    XClassHint hint{};
    std::optional<std::string> name;
    // WM_CLASS holds an instance name and a class name. Only the class is kept, copied into the
    // string before both are freed below.
    if (XGetClassHint(connection.get(), window, &hint) && hint.res_class) name = hint.res_class;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (trap.failed()) return std::nullopt;
    return name;
}

// 0 covers both a window without an owner and one that is gone.
WindowId transientFor(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    Window owner = 0;
    if (!XGetTransientForHint(connection.get(), window, &owner) || trap.failed()) return 0;
    return owner;
}

bool isViewable(const Connection& connection, WindowId window)
{
    ErrorTrap trap(connection);
    XWindowAttributes attributes{};
    // IsViewable needs the window and its ancestors to be mapped, so a mapped window inside an
    // unmapped frame does not count.
    return XGetWindowAttributes(connection.get(), window, &attributes) && !trap.failed() &&
           attributes.map_state == IsViewable;
}

// The title must match exactly, byte for byte. When several windows share it, the first in the
// list wins, which is the topmost one if the stacking order is known.
WindowId findWindowByTitle(const Connection& connection, std::string_view title)
{
    for (WindowId window : topLevelWindows(connection))
        if (windowTitle(connection, window) == title) return window;
    return 0;
}

// Keeps the order of topLevelWindows. A process can own several windows, or none, which gives an
// empty list; a pid of 0 selects the windows that name no process.
std::vector<WindowId> findWindowsByPid(const Connection& connection, pid_t pid)
{
    std::vector<WindowId> found;
    for (WindowId window : topLevelWindows(connection))
        if (windowPid(connection, window) == pid) found.push_back(window);
    return found;
}

} // namespace x11
