#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

// Runs `body` in a child process and gives its exit status (0: all went well), or 128 and the
// signal that ended it.
inline int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    if (pid < 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The same as a user of no rights of its own (nobody), which only the superuser can become;
// 10 when the child could not become it.
inline int inChildAsAnotherUser(const std::function<int()>& body)
{
    return inChild([&body] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 10;
        return body();
    });
}

} // namespace qvtest
