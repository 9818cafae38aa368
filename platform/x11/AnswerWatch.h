#pragma once
// A bound on how long an X server may take to answer one connection. Opening a display is
// bounded by itself; a server that took the connection and then stops answering (stopped,
// hung, its link gone silent) would hold a caller in Xlib's calls for ever, on a window's
// thread. While the watch is armed, a stretch longer than its limit cuts the connection:
// the call waiting for the answer then fails as on a lost display (Connection::lost()).
// The caller's own waits (sleeps between looks, delays between keys) are not the server's
// and are left out by pausing the watch around them.
#include "platform/x11/Connection.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace x11 {

class AnswerWatch {
public:
    AnswerWatch(const Connection& connection, std::chrono::milliseconds limit);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    void pause();
    void resume();

private:
    void watch();

    const Connection& connection_;
    const std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool ending_ = false;
    std::thread thread_; // last: it uses the members above
};

// Runs `wait` with the watch paused; `watch` may be null.
template <class Wait> void outsideTheWatch(AnswerWatch* watch, Wait&& wait)
{
    if (watch) watch->pause();
    wait();
    if (watch) watch->resume();
}

} // namespace x11
