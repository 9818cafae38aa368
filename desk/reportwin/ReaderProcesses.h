#pragma once
// The processes of a PDF reader this program started: the started process and every process
// below it, and, when it was given a session of its own, every process of that session,
// which a reader started through a launcher that has since ended is still in. Only these
// processes' windows are typed into, placed or closed: another program's window of the same
// title is never touched.
#include <sys/types.h>

namespace desk {

// Whether `pid` is `root` or one of its descendants.
[[nodiscard]] bool inProcessTree(pid_t pid, pid_t root);

class ReaderProcesses {
public:
    ReaderProcesses() = default; // none
    // The processes of the program started as `started`; its session counts when it is not
    // this program's own.
    explicit ReaderProcesses(pid_t started);
    // The processes of the program started as `started` as leader of the session `session`:
    // what it started is known by the session also once it has ended.
    ReaderProcesses(pid_t started, pid_t session);

    [[nodiscard]] bool empty() const { return root_ <= 0; }
    [[nodiscard]] bool contains(pid_t pid) const;

private:
    pid_t root_ = 0;
    pid_t session_ = 0; // 0: the session says nothing
};

} // namespace desk
