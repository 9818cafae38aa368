/*
 * Opens its own connection to a test X server, shows one top-level window there and turns the
 * events it gets into text that tests can compare. The constructor sets every property before
 * mapping the window, then waits until it is viewable. From then on nothing runs in the
 * background: each query first calls `drain()`, which empties the Xlib queue into the text, the
 * key event list and the close flag, and then answers from those or from the server.
 */
#include "testing/XTestWindow.h"

// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace qvtest {

namespace {

// XKeysymToString returns null for a keysym without a name, and a std::string must not be built
// from null.
std::string keysymName(KeySym keysym)
{
    const char* name = XKeysymToString(keysym);
    return name ? name : "NoSymbol";
}

// Encodes one code point in one to four bytes. 0x20AC takes the third branch: 0xE0 | 0x2, 0x80 |
// 0x02, 0x80 | 0x2C, giving E2 82 AC.
void appendUtf8(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character a keysym types, for the keysyms the tests use: Latin-1, the Unicode
// range, the euro sign; 0 for others.
unsigned long characterOf(KeySym keysym)
{
    // Latin-1 keysyms equal their code points; the control ranges between and around them are left
    // out.
    if ((keysym >= 0x20 && keysym < 0x7F) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
    // Unicode keysyms are the code point plus 0x01000000, so 0x01000416 gives 0x416.
    if ((keysym & 0xFF000000UL) == 0x01000000UL) return keysym & 0x00FFFFFFUL;
    if (keysym == 0x20AC) return 0x20AC; // XK_EuroSign
    return 0;
}

} // namespace

XTestWindow::XTestWindow(const XServer& server, const std::string& title)
    : XTestWindow(server, Options{.title = title})
{
}

XTestWindow::XTestWindow(const XServer& server, Options options)
{
    // Xlib looks for the cookie through XAUTHORITY while it connects, so the environment must
    // point at the server before XOpenDisplay.
    UseXServer use(server);
    display_ = XOpenDisplay(server.display.c_str());
    if (!display_) throw std::runtime_error("cannot open X display " + server.display);
    Display* d = display_;
    const int screen = DefaultScreen(d);
    window_ = XCreateSimpleWindow(
        d, RootWindow(d, screen), options.x, options.y, static_cast<unsigned>(options.width),
        static_cast<unsigned>(options.height), 0, BlackPixel(d, screen), WhitePixel(d, screen));
    // Selected before mapping so that no event is missed. Close requests need no mask, as a
    // ClientMessage sent to a window reaches the client that created it.
    XSelectInput(d, window_, KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask);

    XStoreName(d, window_, options.title.c_str());
    if (options.netWmName)
        XChangeProperty(d, window_, XInternAtom(d, "_NET_WM_NAME", False),
                        XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(options.title.data()),
                        static_cast<int>(options.title.size()));
    if (!options.className.empty()) {
        // XClassHint takes non-const pointers, hence the writable copy; it serves as both instance
        // and class name.
        std::string name = options.className;
        XClassHint hint{name.data(), name.data()};
        XSetClassHint(d, window_, &hint);
    }
    // Xlib expects format 32 data as an array of long, even where long has 64 bits, so the value
    // must not be an int.
    const long pid = options.pid > 0 ? options.pid : ::getpid();
    XChangeProperty(d, window_, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    if (options.deleteProtocol) {
        Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(d, window_, &deleteWindow, 1);
    }
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(d, window_, &hints);
    XSizeHints size{};
    // Marks position and size as the user's choice, which window managers usually honour instead
    // of placing the window themselves.
    size.flags = USPosition | USSize;
    size.x = options.x;
    size.y = options.y;
    size.width = options.width;
    size.height = options.height;
    XSetWMNormalHints(d, window_, &size);

    // With strutTop 30 and width 240 the array holds 30 in its third entry and a top span of 0 to
    // 239. The older _NET_WM_STRUT takes just the first four entries.
    if (options.strutTop > 0) {
        const long dock = static_cast<long>(XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False));
        XChangeProperty(d, window_, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
        // left, right, top, bottom, then the start and end of each edge's span
        const long strut[12] = {0, 0, options.strutTop, 0, 0, 0, 0, 0, 0, options.width - 1, 0, 0};
        XChangeProperty(d, window_, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(d, window_, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    }

    XMapWindow(d, window_);
    XSync(d, False);
    // Under a window manager mapping is only a request, so the sync above does not prove that the
    // window shows.
    const bool shown = waitFor([&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(d, window_, &attributes);
        return attributes.map_state == IsViewable;
    });
    if (!shown) ADD_FAILURE() << "test window \"" << options.title << "\" did not show";
    // Discards key input that arrived during setup, so a test starts with empty records.
    drain();
    text_.clear();
    events_.clear();
}

XTestWindow::~XTestWindow()
{
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void XTestWindow::drain()
{
    // A round trip first: everything the server did before now is then in our queue.
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == KeyPress || event.type == KeyRelease) {
            // Group 0, level 0 ignores modifiers, so a press and its release carry the same name
            // even if Shift changes in between.
            const KeySym base =
                XkbKeycodeToKeysym(display_, static_cast<KeyCode>(event.xkey.keycode), 0, 0);
            events_.push_back((event.type == KeyPress ? "+" : "-") + keysymName(base));
            if (event.type != KeyPress || IsModifierKey(base)) continue;
            char buffer[32] = {};
            KeySym keysym = NoSymbol;
            // Here Shift and Lock do count. The buffer is ignored, since Ctrl would turn its
            // content into control characters; the text comes from the keysym.
            XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
            const unsigned state = event.xkey.state;
            // Ctrl or Alt forces the bracketed form even for printable keys: Ctrl+Alt+x gives
            // "<C-A-x>", Return gives "<Return>".
            if (const unsigned long c = characterOf(keysym);
                c && !(state & (ControlMask | Mod1Mask))) {
                appendUtf8(text_, c);
            } else {
                text_ += "<";
                if (state & ControlMask) text_ += "C-";
                if (state & Mod1Mask) text_ += "A-";
                text_ += keysymName(keysym) + ">";
            }
        } else if (event.type == ClientMessage &&
                   event.xclient.message_type == XInternAtom(display_, "WM_PROTOCOLS", False) &&
                   static_cast<Atom>(event.xclient.data.l[0]) ==
                       XInternAtom(display_, "WM_DELETE_WINDOW", False)) {
            // Stays set once seen, and the window is not closed.
            closeRequested_ = true;
        }
    }
}

// Empties the text only; key events drained along the way stay for `takeKeyEvents()`, and the
// reverse holds there.
std::string XTestWindow::takeText()
{
    drain();
    return std::exchange(text_, {});
}

std::vector<std::string> XTestWindow::takeKeyEvents()
{
    drain();
    return std::exchange(events_, {});
}

void XTestWindow::focus()
{
    // The server rejects focus on a window that is not viewable, so this must not follow
    // `iconify()` directly.
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    if (!waitFor([&] { return hasFocus(); })) ADD_FAILURE() << "test window did not get the focus";
}

// Asks the server for the current focus rather than tracking focus events, which `drain()` drops.
bool XTestWindow::hasFocus()
{
    drain();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus == window_;
}

bool XTestWindow::closeRequested()
{
    drain();
    return closeRequested_;
}

// Sends a request that a window manager must carry out; the sync ensures that the server has it,
// not that the window is already iconified.
void XTestWindow::iconify()
{
    XIconifyWindow(display_, window_, DefaultScreen(display_));
    XSync(display_, False);
}

} // namespace qvtest
