#include "qvlink/core/transport/CRequestState.h"

#include "platform/win/Errors.h"
#include "qvlink/core/settings/MachineSettings.h"

#include <algorithm>
#include <chrono>

namespace qvlink {

void CRequestState::Begin()
{
    // Busy last, releasing the two before it: whoever sees it busy also sees the cancel and
    // the end of the last one cleared. No stronger order is needed here, and a store with
    // a full fence costs every request.
    cancel_.store(false, std::memory_order_relaxed);
    done_.store(false, std::memory_order_relaxed);
    state_.store(Busy, std::memory_order_release);
}

void CRequestState::Finish(State state)
{
    state_.store(state, std::memory_order_release);
    // In full order with the waiters' count below, as a waiter counts itself and then looks.
    done_.store(true);
    // A waiter counts itself before it looks at done_, both under the lock: either it sees
    // done_ set, or it is counted here and asleep (or about to look) once the lock is free.
    if (waiters_.load() == 0) return;
    {
        std::lock_guard lock(mutex_);
    }
    ended_.notify_all();
}

void CRequestState::SetDone()
{
    Finish(Done);
}

void CRequestState::SetCancelled()
{
    Finish(Cancelled);
}

int CRequestState::GetState() const
{
    return state_.load();
}

win::DWORD CRequestState::WaitDone(win::DWORD milliseconds)
{
    if (done_.load()) return win::WAIT_OBJECT_0;
    std::unique_lock lock(mutex_);
    waiters_.fetch_add(1);
    const auto ended = [this] { return done_.load(); };
    bool came = true;
    if (milliseconds == win::INFINITE)
        ended_.wait(lock, ended);
    else
        came = ended_.wait_for(lock, std::chrono::milliseconds(milliseconds), ended);
    waiters_.fetch_sub(1);
    return came ? win::WAIT_OBJECT_0 : win::WAIT_TIMEOUT;
}

int CRequestState::Cancel(int wait)
{
    cancel_.store(true);
    if (wait) WaitDone(win::INFINITE);
    return GetState();
}

win::DWORD cancelGraceMilliseconds()
{
    constexpr win::DWORD kDefaultSeconds = 5;
    constexpr win::DWORD most = 24 * 60 * 60;
    return std::min(readMachineDword("Cancel Timeout").value_or(kDefaultSeconds), most) * 1000;
}

} // namespace qvlink
