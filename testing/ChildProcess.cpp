/*
 * Runs a program with its standard input and output on pipes and trades newline-ended lines with
 * it. The constructor spawns the child, and ask pairs send with readLine, which keeps surplus
 * bytes in buffered_ for the next call. Both kill and finish reap the child and set pid_ to -1, so
 * a later call of either, or the destructor, does not wait for it again.
 */
#include "testing/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qvtest {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec leaves the child just the dup2 copies at 0 and 1. If it inherited the write
    // end of its own input, it would never see that input end.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Its own process group, so that killing it also ends whatever it started (a script's
    // server would otherwise outlive it and hold the test runner's output open).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid the group id, which kill relies on when it signals -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    int rc = ::posix_spawnp(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // posix_spawnp returns its error code rather than setting errno.
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess()
{
    kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
}

void ChildProcess::send(const std::string& line)
{
    std::string data = line + "\n";
    const char* p = data.data();
    size_t left = data.size();
    // A pipe may take just part of the data, so the rest is sent from where the last write
    // stopped.
    while (left > 0) {
        ssize_t n = ::write(in_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::string ChildProcess::readLine()
{
    for (;;) {
        // If "a\nb\n" arrives in one read, this call returns "a" and the next finds "b" here
        // without reading.
        if (auto lf = buffered_.find('\n'); lf != std::string::npos) {
            std::string line = buffered_.substr(0, lf);
            buffered_.erase(0, lf + 1);
            return line;
        }
        char chunk[256];
        ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

std::string ChildProcess::ask(const std::string& line)
{
    send(line);
    return readLine();
}

void ChildProcess::kill()
{
    // With pid_ at -1, -pid_ would be 1, which is another process.
    if (pid_ < 0) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

int ChildProcess::finish()
{
    if (in_ >= 0) {
        ::close(in_);
        // Keeps the destructor from closing a descriptor number that may by then belong to
        // something else.
        in_ = -1;
    }
    if (pid_ < 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace qvtest
