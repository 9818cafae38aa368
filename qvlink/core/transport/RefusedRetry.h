#pragma once
// A connection the server refused is tried again after a pause, six attempts in all: a
// server that is starting, or restarting, refuses for a moment before it listens. Any
// other failure is the answer at once. The attempt and the pause are given, so that the
// count of attempts and pauses can be seen without a clock.
#include "platform/win/Errors.h"
#include "platform/win/SocketStatus.h"

#include <chrono>
#include <concepts>

namespace qvlink {

inline constexpr int kConnectAttempts = 6;
inline constexpr std::chrono::milliseconds kRefusedRetryPause{250};

// `attempt()` connects once; `pause(kRefusedRetryPause)` waits between two attempts.
template <class Attempt, class Pause>
requires std::same_as<std::invoke_result_t<Attempt&>, win::SocketStatus> &&
    std::invocable<Pause&, std::chrono::milliseconds>
[[nodiscard]] win::SocketStatus retryRefused(Attempt&& attempt, Pause&& pause)
{
    for (int tried = 1;; ++tried) {
        const win::SocketStatus status = attempt();
        if (status || status.error() != win::WSAECONNREFUSED || tried == kConnectAttempts)
            return status;
        pause(kRefusedRetryPause);
    }
}

} // namespace qvlink
