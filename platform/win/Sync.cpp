/*
 * Builds events and re-entrant mutexes from a standard mutex and a condition variable. Both waits
 * check their condition and claim the result under one lock, so two waiters cannot take the same
 * auto-reset signal or the same free mutex.
 */
#include "platform/win/Sync.h"

#include "platform/win/Errors.h"

#include <chrono>

namespace win {

namespace {

// Waits on `cv` until `ready()` or the time limit; INFINITE waits for ever.
template <typename Ready>
bool waitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, DWORD ms, Ready ready)
{
    // As a plain count, 0xFFFFFFFF milliseconds would run out after about 49.7 days.
    if (ms == INFINITE) {
        cv.wait(lock, ready);
        return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

} // namespace

Event::Event(bool manualReset, bool initialState) : manual_(manualReset), state_(initialState) {}

void Event::set()
{
    {
        std::lock_guard lock(m_);
        state_ = true;
    }
    if (manual_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::reset()
{
    std::lock_guard lock(m_);
    state_ = false;
}

DWORD Event::wait(DWORD milliseconds)
{
    std::unique_lock lock(m_);
    if (!waitFor(cv_, lock, milliseconds, [this] { return state_; })) return WAIT_TIMEOUT;
    // A set() with no waiter stays in the state until a wait() uses it up; two such calls still
    // release only one.
    if (!manual_) state_ = false;
    return WAIT_OBJECT_0;
}

bool Event::isSet() const
{
    std::lock_guard lock(m_);
    return state_;
}

Mutex::Mutex(bool initiallyOwned)
{
    if (initiallyOwned) {
        owner_ = std::this_thread::get_id();
        depth_ = 1;
    }
}

DWORD Mutex::wait(DWORD milliseconds)
{
    const auto me = std::this_thread::get_id();
    std::unique_lock lock(m_);
    // Without this branch the owner would wait for itself; two waits make the depth 2 and need two
    // releases.
    if (depth_ > 0 && owner_ == me) {
        ++depth_;
        return WAIT_OBJECT_0;
    }
    if (!waitFor(cv_, lock, milliseconds, [this] { return depth_ == 0; })) return WAIT_TIMEOUT;
    owner_ = me;
    depth_ = 1;
    return WAIT_OBJECT_0;
}

bool Mutex::release()
{
    std::unique_lock lock(m_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--depth_ == 0) {
        owner_ = {};
        lock.unlock();
        cv_.notify_one();
    }
    return true;
}

} // namespace win
