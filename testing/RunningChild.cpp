#include "testing/RunningChild.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

RunningChild::RunningChild(bool ownSession)
{
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        if (ownSession) ::setsid();
        // Only its own pipe stays open: a write end of another child's pipe held here would
        // keep that child from ever seeing its end.
        const int own = fds[0] == 3 ? 3 : ::dup2(fds[0], 3);
        const long last = ::sysconf(_SC_OPEN_MAX);
        for (int fd = 4; fd < (last > 0 && last < 65536 ? last : 65536); ++fd)
            ::close(fd);
        char c;
        while (own == 3 && ::read(3, &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(fds[0]);
    if (pid_ < 0) {
        ::close(fds[1]);
        return;
    }
    end_ = fds[1];
}

void RunningChild::end()
{
    if (end_ >= 0) ::close(end_);
    end_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace qvtest
