#pragma once
// Inside the layer only: sleeping on a 32-bit word of shared memory, with the deadline
// arithmetic of timed waits.
#include "platform/win/Types.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace ipc::detail {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// No deadline for INFINITE.
[[nodiscard]] Deadline deadlineAfter(win::DWORD milliseconds);
[[nodiscard]] bool expired(const Deadline& deadline);

// Sleeps while `word` still holds `expected`, at most until the deadline. Returns when the
// word changed, a wake came, the deadline passed or a signal interrupted; callers check
// their condition again.
void futexWait(std::uint32_t& word, std::uint32_t expected, const Deadline& deadline);
// Advances the word by one and wakes every sleeper on it.
void futexWakeAll(std::uint32_t& word);

} // namespace ipc::detail
