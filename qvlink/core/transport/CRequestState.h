#pragma once
// The transaction state of one connection: whether a request/reply exchange is running,
// ended normally or ended cancelled, with the events that let a second thread cancel the
// running exchange and wait for its end.
#include "platform/win/Sync.h"
#include "platform/win/Types.h"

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
    bool IsCancelSignalled() const { return cancel_.isSet(); }
    // Asks the running transaction to cancel. With `wait`, blocks until it has ended.
    // Returns the state read at the end.
    int Cancel(int wait);
    // Signals the cancel event without waiting: used by the transaction itself when its
    // progress function asks to stop.
    void SignalCancel() { cancel_.set(); }

private:
    void Finish(State state);

    mutable std::mutex mutex_;
    State state_ = Done;
    win::Event cancel_{true, false};
    win::Event done_{true, true};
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
