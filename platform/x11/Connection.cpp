#include "platform/x11/Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace x11 {

namespace {

// Xlib has one error handler per process. Ours counts errors on the connections this layer
// opened and hands every other connection's errors to the handler that was there before,
// so a toolkit in the same process keeps its own handling.
std::mutex errorsMutex;
std::map<Display*, std::uint64_t>& errorCounts()
{
    static std::map<Display*, std::uint64_t> counts;
    return counts;
}
XErrorHandler previousHandler = nullptr;

int countError(Display* display, XErrorEvent* event)
{
    {
        std::lock_guard lock(errorsMutex);
        auto it = errorCounts().find(display);
        if (it != errorCounts().end()) {
            ++it->second;
            return 0;
        }
    }
    return previousHandler ? previousHandler(display, event) : 0;
}

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { previousHandler = XSetErrorHandler(countError); });
}

std::uint64_t errorCount(Display* display)
{
    std::lock_guard lock(errorsMutex);
    return errorCounts()[display];
}

} // namespace

void Connection::Closer::operator()(_XDisplay* display) const
{
    XCloseDisplay(display);
    std::lock_guard lock(errorsMutex);
    errorCounts().erase(display);
}

Connection::Connection(_XDisplay* display) : display_(display) {}

std::optional<Connection> Connection::open(const std::string& name)
{
    if (name.empty()) {
        const char* env = std::getenv("DISPLAY");
        if (!env || !*env) return std::nullopt;
    }
    installHandler();
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) return std::nullopt;
    {
        std::lock_guard lock(errorsMutex);
        errorCounts()[display] = 0;
    }
    return Connection(display);
}

WindowId Connection::root() const
{
    return DefaultRootWindow(get());
}

AtomId Connection::atom(const char* name) const
{
    return XInternAtom(get(), name, False);
}

bool Connection::wmSupports(const char* hint) const
{
    const std::vector<unsigned long> check = cardinals(root(), "_NET_SUPPORTING_WM_CHECK");
    if (check.empty()) return false;
    // A check window left behind by a window manager that has gone no longer names itself.
    const std::vector<unsigned long> self = cardinals(check[0], "_NET_SUPPORTING_WM_CHECK");
    if (self.empty() || self[0] != check[0]) return false;
    const AtomId wanted = atom(hint);
    for (unsigned long supported : cardinals(root(), "_NET_SUPPORTED"))
        if (supported == wanted) return true;
    return false;
}

void Connection::sync() const
{
    XSync(get(), False);
}

void Connection::flush() const
{
    XFlush(get());
}

std::vector<unsigned long> Connection::cardinals(WindowId window, const char* property) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(get(), window, atom(property), 0, 1 << 16, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands format-32 data out as longs, whatever their width.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

std::optional<std::string> Connection::bytes(WindowId window, const char* property,
                                             const char* type) const
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> value;
    if (XGetWindowProperty(get(), window, atom(property), 0, 1 << 16, False, atom(type), &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 8 && actual == atom(type))
        value.emplace(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return value;
}

void Connection::sendToWindowManager(WindowId window, const char* message, long d0, long d1,
                                     long d2, long d3, long d4) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = d0;
    event.xclient.data.l[1] = d1;
    event.xclient.data.l[2] = d2;
    event.xclient.data.l[3] = d3;
    event.xclient.data.l[4] = d4;
    XSendEvent(get(), root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(get());
}

ErrorTrap::ErrorTrap(const Connection& connection)
    : connection_(connection), errorsBefore_((connection.sync(), errorCount(connection.get())))
{
}

bool ErrorTrap::failed() const
{
    connection_.sync();
    return errorCount(connection_.get()) != errorsBefore_;
}

} // namespace x11
