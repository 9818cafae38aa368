#pragma once
// Another program that runs until the test ends it: a child process waiting on a pipe, to
// stand for a reader or a mail program this program handed a file to. With its own session
// it leads one, as a program started through a desktop opener does.
#include <sys/types.h>

namespace qvtest {

class RunningChild {
public:
    explicit RunningChild(bool ownSession = false);
    ~RunningChild() { end(); }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    // Its process id; -1 when it could not be started or has ended.
    pid_t pid() const { return pid_; }
    // Ends it and waits for its end.
    void end();

private:
    pid_t pid_ = -1;
    int end_ = -1;
};

} // namespace qvtest
