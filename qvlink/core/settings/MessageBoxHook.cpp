/*
 * Keeps one process-wide message box hook behind a mutex and calls it for whoever needs an answer
 * from the user.
 */
#include "qvlink/core/settings/MessageBoxHook.h"

#include <mutex>

namespace qvlink {

namespace {

std::mutex& hookMutex()
{
    static std::mutex m;
    return m;
}

MessageBoxHook& installedHook()
{
    static MessageBoxHook hook;
    return hook;
}

} // namespace

void setMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard lock(hookMutex());
    installedHook() = std::move(hook);
}

int showMessageBox(std::string_view text, int style, int defaultAnswer)
{
    // The hook is copied under the lock and called after it is released, so a hook that calls
    // setMessageBoxHook does not deadlock and an open box does not block other threads.
    MessageBoxHook hook;
    {
        std::lock_guard lock(hookMutex());
        hook = installedHook();
    }
    return hook ? hook(text, style) : defaultAnswer;
}

} // namespace qvlink
