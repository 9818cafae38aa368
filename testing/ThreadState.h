#pragma once
// What another thread of this process is blocked in, as the kernel sees it: for a test that
// must act only once that thread waits (in a pause between attempts, or on a lock, a
// condition or a join), where the code under test offers nothing else to wait on.
#include <sys/types.h>

namespace qvtest {

// The calling thread's id, for the thread that watches it.
[[nodiscard]] pid_t currentThreadId();
// Whether thread `tid` of this process is asleep in a plain pause (a sleep for a time).
[[nodiscard]] bool pausing(pid_t tid);
// Whether thread `tid` of this process is blocked waiting on another thread.
[[nodiscard]] bool waitingOnAnotherThread(pid_t tid);

} // namespace qvtest
