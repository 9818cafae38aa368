#pragma once
// The transaction state of one connection: whether a request/reply exchange is running,
// ended normally or ended cancelled, with the signals that let a second thread cancel the
// running exchange and wait for its end.
//
// A transaction runs with no lock: it sets and reads its state alone unless another thread
// waits for its end, which only then takes the lock to sleep on.
#include "platform/win/Sync.h" // the wait results and INFINITE
#include "platform/win/Types.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace qvlink {

class CRequestState {
public:
    enum State : int { Busy = 0, Cancelled = 1, Done = 2 };

    CRequestState() = default;
    CRequestState(const CRequestState&) = delete;
    CRequestState& operator=(const CRequestState&) = delete;

    // A transaction starts: busy, and both events cleared (a cancel signalled before it
    // began does not reach it).
    void Begin();
    void SetDone();
    void SetCancelled();
    int GetState() const;
    int IsBusy() const { return GetState() == Busy ? 1 : 0; }
    // WAIT_OBJECT_0 once no transaction runs, WAIT_TIMEOUT when the time ran out.
    win::DWORD WaitDone(win::DWORD milliseconds = win::INFINITE);
    bool IsCancelSignalled() const { return cancel_.load(); }
    // Asks the running transaction to cancel. With `wait`, blocks until it has ended.
    // Returns the state read at the end.
    int Cancel(int wait);
    // Signals the cancel event without waiting: used by the transaction itself when its
    // progress function asks to stop.
    void SignalCancel() { cancel_.store(true); }

private:
    void Finish(State state);

    std::atomic<State> state_{Done};
    std::atomic<bool> done_{true};
    std::atomic<bool> cancel_{false};
    // Threads waiting for the end; the end wakes them under the lock only when there are.
    std::atomic<int> waiters_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
};

// What a report's CancelRequest answers for the state that Cancel(1) returned: 23 when the
// transaction ended cancelled, 25 when it ended normally.
constexpr int kCancelEndedCancelled = 23;
constexpr int kCancelEndedNormally = 25;
inline int cancelRequestResult(int state)
{
    return state == CRequestState::Cancelled ? kCancelEndedCancelled : kCancelEndedNormally;
}

// How long a cancel waits for the server to end the request before the connection is
// given up: the machine setting "Cancel Timeout" in seconds, 5 when missing.
[[nodiscard]] win::DWORD cancelGraceMilliseconds();

} // namespace qvlink
