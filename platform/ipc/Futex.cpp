/*
 * Puts threads to sleep on a shared 32-bit word and wakes them through the Linux futex call.
 * Callers turn a timeout into a fixed deadline once, then wait in a loop against it, so early
 * wakes do not lengthen the total wait. An empty deadline means waiting without limit.
 */
#include "platform/ipc/Futex.h"

#include <atomic>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ipc::detail {

Deadline deadlineAfter(win::DWORD milliseconds)
{
    if (milliseconds == 0xFFFFFFFFu) return std::nullopt;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

bool expired(const Deadline& deadline)
{
    return deadline && std::chrono::steady_clock::now() >= *deadline;
}

void futexWait(std::uint32_t& word, std::uint32_t expected, const Deadline& deadline)
{
    timespec relative{};
    timespec* timeout = nullptr;
    if (deadline) {
        auto left = *deadline - std::chrono::steady_clock::now();
        // A negative timeout would be rejected by the kernel, so a passed deadline returns here.
        if (left <= std::chrono::steady_clock::duration::zero()) return;
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        // For example, 1,500,000,000 ns becomes 1 s and 500,000,000 ns.
        relative.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        relative.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        timeout = &relative;
    }
    // Not FUTEX_PRIVATE_FLAG: the word is shared with other processes.
    ::syscall(SYS_futex, &word, FUTEX_WAIT, expected, timeout, nullptr, 0);
}

void futexWakeAll(std::uint32_t& word)
{
    // Advancing the word first makes a waiter that read the old value but is not yet asleep return
    // at once.
    std::atomic_ref<std::uint32_t>(word).fetch_add(1);
    ::syscall(SYS_futex, &word, FUTEX_WAKE, 0x7FFFFFFF, nullptr, nullptr, 0);
}

} // namespace ipc::detail
