#include "testing/ThreadState.h"

#include <fstream>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

namespace qvtest {

namespace {

// The number of the system call the thread is blocked in; -1 while it runs or is blocked
// outside one.
long blockedIn(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long call = -1;
    if (!(in >> call)) return -1; // "running"
    return call;
}

} // namespace

pid_t currentThreadId()
{
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

bool pausing(pid_t tid)
{
    const long call = blockedIn(tid);
#ifdef SYS_nanosleep
    if (call == SYS_nanosleep) return true;
#endif
    return call == SYS_clock_nanosleep;
}

bool waitingOnAnotherThread(pid_t tid)
{
    return blockedIn(tid) == SYS_futex;
}

} // namespace qvtest
