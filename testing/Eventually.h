#pragma once
// A test waits for the state it needs (a request in flight, a program started, a file
// gone), never for a time: the condition is looked at every few milliseconds until it holds
// or the bound runs out, and the test asserts on the answer. A condition met early costs no
// more than its own look; the bound is only for one that never comes.
#include <chrono>
#include <thread>

namespace qvtest {

// Generous enough for a loaded machine; a test that needs longer is a test to split.
inline constexpr std::chrono::seconds kWaitBound{30};

// Whether `condition` held within `bound`.
template <class Condition>
[[nodiscard]] bool eventually(Condition&& condition, std::chrono::milliseconds bound = kWaitBound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace qvtest
