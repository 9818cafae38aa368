#pragma once
// The thread's blocking hook, as Windows Sockets had one: while it is set, a socket call of
// this thread that would wait (a receive on a blocking socket, a send the system cannot take
// yet) waits in short slices and runs the hook between them. A window thread that waits on a
// slow server so keeps its windows answering: the hook runs their events.
//
// The hook runs with no hook set, so that a socket call made from inside it waits plainly
// rather than nesting another wait in the one that called it. It must not use the socket
// that waits. Each thread has its own: a server thread in the same process never runs a
// window's events.
#include <chrono>
#include <functional>

namespace win {

class ScopedBlockingHook {
public:
    // Sets `hook` for this thread until the object goes; the one set before comes back then.
    explicit ScopedBlockingHook(std::function<void()> hook);
    ~ScopedBlockingHook();
    ScopedBlockingHook(const ScopedBlockingHook&) = delete;
    ScopedBlockingHook& operator=(const ScopedBlockingHook&) = delete;

private:
    std::function<void()> before_;
};

// Whether this thread has a hook set (and is not running it now).
[[nodiscard]] bool blockingHookSet();
// Runs this thread's hook once, with none set while it runs.
void runBlockingHook();

// How long one slice of a hooked wait lasts.
inline constexpr std::chrono::milliseconds kBlockingHookSlice{20};

} // namespace win
