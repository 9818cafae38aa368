/*
 * Keeps a lease on a file in a forked child, since the lease has to belong to a process other than
 * the one under test. The constructor returns once the child has reported through a pipe whether
 * it got the lease, and the destructor kills and reaps the child.
 */
#include "testing/LeaseHolder.h"

#include "testing/Eventually.h"

#include <csignal>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

namespace {

// Global because a signal handler is given nothing but the signal's number.
int gLeased = -1;
volatile std::sig_atomic_t gGivenBack = 0;

void giveLeaseBack(int)
{
    (void)::fcntl(gLeased, F_SETLEASE, F_UNLCK);
    gGivenBack = 1;
}

} // namespace

LeaseHolder::LeaseHolder(const std::string& path, Kind kind)
{
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        gLeased = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct sigaction action {};
        // Installed before the lease is taken: SIGIO ends a process that has no handler for it.
        action.sa_handler = giveLeaseBack;
        ::sigaction(SIGIO, &action, nullptr);
        const int type = kind == Kind::Read ? F_RDLCK : F_WRLCK;
        const char leased = ::fcntl(gLeased, F_SETLEASE, type) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &leased, 1);
        // Bounded: the kernel takes a lease back by itself after its own time.
        (void)eventually([] { return gGivenBack != 0; }, std::chrono::minutes(1));
        ::_exit(0);
    }
    ::close(ready[1]);
    char leased = 'n';
    // A child that died before reporting gives an end of file, and held_ stays false.
    if (child_ > 0 && ::read(ready[0], &leased, 1) == 1) held_ = leased == 'y';
    ::close(ready[0]);
}

LeaseHolder::~LeaseHolder()
{
    // Also keeps kill() from getting -1, which would signal every process it may.
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
}

} // namespace qvtest
