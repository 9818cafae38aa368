#pragma once
// Events and mutexes with the platform's wait semantics, over the standard library.
#include "platform/win/Types.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace win {

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
// WAIT_TIMEOUT (258) is in win/Errors.h.

class Event {
public:
    Event(bool manualReset, bool initialState);
    void set();
    void reset();
    // WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT when the time ran out.
    // An auto-reset event releases one waiter and turns unsignalled again.
    DWORD wait(DWORD milliseconds = INFINITE);
    bool isSet() const;

private:
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool manual_;
    bool state_;
};

// A mutex that its owning thread may take again (as the platform's mutex objects);
// release() by a thread that does not own it fails.
class Mutex {
public:
    explicit Mutex(bool initiallyOwned = false);
    DWORD wait(DWORD milliseconds = INFINITE);
    bool release();

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::thread::id owner_{};
    std::uint32_t depth_ = 0;
};

} // namespace win
