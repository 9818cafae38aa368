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
        ::close(fds[1]);
        char c;
        while (::read(fds[0], &c, 1) > 0) {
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
