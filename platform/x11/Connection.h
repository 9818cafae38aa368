#pragma once
// One connection to the X server, closed with the object, and the few things every
// other part of the layer asks of it: atoms, the root window, window properties, what the
// window manager declares, and a trap for the errors a request may raise.
//
// Xlib's own headers stay inside the layer's sources; callers see only these types.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace x11 {

using WindowId = unsigned long;
using AtomId = unsigned long;

class Connection {
public:
    // How long opening a display may wait for the server's answer.
    static constexpr std::chrono::milliseconds kOpenLimit{5000};

    // The display named by `name`, or by $DISPLAY when it is empty; nothing when no X server
    // can be reached (no DISPLAY, as in a Wayland session without XWayland), or when it has
    // not answered within `limit`. A server that accepts the connection and never answers
    // would hold the caller (a window's thread) for ever: the opening runs on a thread of its
    // own, which the caller leaves behind after the limit; while it still waits for that
    // display, further opens of it answer nothing at once.
    [[nodiscard]] static std::optional<Connection>
    open(const std::string& name = {}, std::chrono::milliseconds limit = kOpenLimit);

    // Whether the connection to the server was lost (the server ended, the link broke):
    // every request since has failed, and none will succeed. Losing it no longer ends the
    // process, as Xlib would by default.
    [[nodiscard]] bool lost() const;

    _XDisplay* get() const { return display_.get(); }
    WindowId root() const;
    AtomId atom(const char* name) const;
    // Whether a window manager runs and lists `hint` (a _NET_... atom) in _NET_SUPPORTED.
    bool wmSupports(const char* hint) const;
    // Cuts the link to the server: a call waiting for its answer fails, and the connection
    // reads as lost from then on. Safe from another thread while a call waits.
    void cut() const;

    // Waits until the server has handled every request sent so far.
    void sync() const;
    void flush() const;

    // Format-32 values of a property (windows, cardinals, atoms); empty when missing.
    std::vector<unsigned long> cardinals(WindowId window, const char* property) const;
    // The raw bytes of a format-8 property of `type` (an atom name); nothing when missing.
    std::optional<std::string> bytes(WindowId window, const char* property, const char* type) const;

    // Sends an EWMH client message about `window` to the root window, where the window
    // manager listens.
    void sendToWindowManager(WindowId window, const char* message, long d0, long d1 = 0,
                             long d2 = 0, long d3 = 0, long d4 = 0) const;

private:
    struct Closer {
        void operator()(_XDisplay* display) const;
    };
    explicit Connection(_XDisplay* display);

    std::unique_ptr<_XDisplay, Closer> display_;
};

// Counts the protocol errors raised on one connection while it lives. A window can vanish
// between being listed and being asked about: that error is an answer, and must not end
// the process as Xlib's default handler would.
class ErrorTrap {
public:
    explicit ErrorTrap(const Connection& connection);
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Syncs, then tells whether any request since the trap was made failed.
    [[nodiscard]] bool failed() const;

private:
    const Connection& connection_;
    std::uint64_t errorsBefore_;
};

} // namespace x11
