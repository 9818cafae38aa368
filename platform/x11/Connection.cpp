#include "platform/x11/Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace x11 {

namespace {

// Xlib has one error handler per process. Ours counts errors on the connections this layer
// opened and hands every other connection's errors to the handler that was there before,
// so a toolkit in the same process keeps its own handling.
std::mutex errorsMutex;
// Never destroyed, as the sets below: a thread left waiting for a display may come back to
// them while the process ends.
std::map<Display*, std::uint64_t>& errorCounts()
{
    static auto* counts = new std::map<Display*, std::uint64_t>;
    return *counts;
}
XErrorHandler previousHandler = nullptr;

// The connections of this layer whose server was lost.
std::set<Display*>& lostDisplays()
{
    static auto* lost = new std::set<Display*>;
    return *lost;
}

// Xlib has one handler per process for a lost connection, and by default it ends the
// process. Ours returns for the connections of this layer, and Xlib then calls their exit
// handler (markLost) in place of ending the process; it has marked the display dead, so
// every later request on it fails at once. Every other connection's loss goes to the
// handler that was there before, as it did.
XIOErrorHandler previousIOHandler = nullptr;

bool isOurs(Display* display)
{
    std::lock_guard lock(errorsMutex);
    return errorCounts().contains(display);
}

int connectionLost(Display* display)
{
    if (isOurs(display) || !previousIOHandler) return 0;
    return previousIOHandler(display);
}

void markLost(Display* display, void*)
{
    std::lock_guard lock(errorsMutex);
    lostDisplays().insert(display);
}

// One opening of a display, shared by the caller and the thread that opens it. The caller
// gives up after its limit; the thread then closes what it got, whenever it gets it.
struct Opening {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    Display* display = nullptr;
};

// The displays whose opening was given up and still waits for the server.
std::mutex pendingMutex;
std::set<std::string>& pendingDisplays()
{
    static auto* pending = new std::set<std::string>;
    return *pending;
}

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
    std::call_once(once, [] {
        // Displays are opened on threads of their own; Xlib must lock its state.
        XInitThreads();
        previousHandler = XSetErrorHandler(countError);
        previousIOHandler = XSetIOErrorHandler(connectionLost);
    });
}

// Opens the display on a thread of its own and waits for it at most `limit`.
Display* openWithin(const std::string& name, std::chrono::milliseconds limit)
{
    const char* variable = name.empty() ? std::getenv("DISPLAY") : nullptr;
    const std::string key = name.empty() ? std::string(variable ? variable : "") : name;
    {
        std::lock_guard lock(pendingMutex);
        if (pendingDisplays().contains(key)) return nullptr;
    }
    auto opening = std::make_shared<Opening>();
    // The thread opens the display by the name read here, never from the environment itself:
    // it may run after the caller has given up and the process has changed DISPLAY, and
    // reading the environment while another thread sets it is a race.
    std::thread([opening, key] {
        Display* display = XOpenDisplay(key.c_str());
        if (display) {
            // Ours from its first request on: its loss must not end the process.
            {
                std::lock_guard lock(errorsMutex);
                errorCounts()[display] = 0;
            }
            XSetIOErrorExitHandler(display, markLost, nullptr);
        }
        std::unique_lock lock(opening->mutex);
        opening->finished = true;
        if (!opening->abandoned) {
            opening->display = display;
            opening->done.notify_all();
            return;
        }
        lock.unlock();
        if (display) {
            XCloseDisplay(display);
            std::lock_guard errors(errorsMutex);
            errorCounts().erase(display);
            lostDisplays().erase(display);
        }
        std::lock_guard pending(pendingMutex);
        pendingDisplays().erase(key);
    }).detach();
    std::unique_lock lock(opening->mutex);
    if (opening->done.wait_for(lock, limit, [&] { return opening->finished; }))
        return opening->display;
    // Marked while the thread cannot yet finish, so that it unmarks it after.
    opening->abandoned = true;
    std::lock_guard pending(pendingMutex);
    pendingDisplays().insert(key);
    return nullptr;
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
    lostDisplays().erase(display);
}

Connection::Connection(_XDisplay* display) : display_(display) {}

std::optional<Connection> Connection::open(const std::string& name, std::chrono::milliseconds limit)
{
    if (name.empty()) {
        const char* env = std::getenv("DISPLAY");
        if (!env || !*env) return std::nullopt;
    }
    installHandler();
    Display* display = openWithin(name, limit);
    if (!display) return std::nullopt;
    return Connection(display);
}

bool Connection::lost() const
{
    std::lock_guard lock(errorsMutex);
    return lostDisplays().contains(get());
}

void Connection::cut() const
{
    ::shutdown(ConnectionNumber(get()), SHUT_RDWR);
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
