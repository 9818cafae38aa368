#include "qvlink/core/transport/CRequestState.h"

#include "qvlink/core/settings/MachineSettings.h"

#include <algorithm>

namespace qvlink {

void CRequestState::Begin()
{
    std::lock_guard lock(mutex_);
    state_ = Busy;
    done_.reset();
    cancel_.reset();
}

void CRequestState::Finish(State state)
{
    std::lock_guard lock(mutex_);
    state_ = state;
    done_.set();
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
    std::lock_guard lock(mutex_);
    return state_;
}

win::DWORD CRequestState::WaitDone(win::DWORD milliseconds)
{
    return done_.wait(milliseconds);
}

int CRequestState::Cancel(int wait)
{
    cancel_.set();
    if (wait) done_.wait(win::INFINITE);
    return GetState();
}

win::DWORD cancelGraceMilliseconds()
{
    constexpr win::DWORD kDefaultSeconds = 5;
    constexpr win::DWORD most = 24 * 60 * 60;
    return std::min(readMachineDword("Cancel Timeout").value_or(kDefaultSeconds), most) * 1000;
}

} // namespace qvlink
