#include "platform/win/BlockingHook.h"

#include <utility>

namespace win {

namespace {

thread_local std::function<void()> threadHook;

} // namespace

ScopedBlockingHook::ScopedBlockingHook(std::function<void()> hook)
    : before_(std::exchange(threadHook, std::move(hook)))
{
}

ScopedBlockingHook::~ScopedBlockingHook()
{
    threadHook = std::move(before_);
}

bool blockingHookSet()
{
    return static_cast<bool>(threadHook);
}

void runBlockingHook()
{
    if (!threadHook) return;
    // Taken out while it runs, and put back however it ends: a wait inside waits plainly.
    std::function<void()> hook = std::exchange(threadHook, {});
    struct PutBack {
        std::function<void()>& place;
        std::function<void()>& hook;
        ~PutBack()
        {
            // A hook set or cleared from inside (a scope that began and ended there) is not
            // undone: only an empty place takes the hook back.
            if (!place) place = std::move(hook);
        }
    } putBack{threadHook, hook};
    hook();
}

} // namespace win
