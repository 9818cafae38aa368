#pragma once
// A helper program that a test starts and talks to line by line: the test writes a
// command on the child's standard input and reads the child's one-line answer from its
// standard output. The child runs in a process group of its own; the group is killed and
// the child reaped when the object goes.
#include <string>
#include <vector>

#include <sys/types.h>

namespace qvtest {

class ChildProcess {
public:
    // Starts `program` (a bare name is looked up on PATH) with `args`; the child inherits the
    // environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& args = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Sends one line and returns the answer line (without its LF); empty when the child
    // closed its output.
    std::string ask(const std::string& line);
    void send(const std::string& line);
    std::string readLine();
    // Kills the child's process group with SIGKILL and waits for the child to end.
    void kill();
    // Closes the child's input and waits for it to end; its exit code, or -1 when it did
    // not exit normally.
    int finish();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
};

} // namespace qvtest
