#include "qvlink/core/transport/CRequestState.h"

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

} // namespace qvlink
