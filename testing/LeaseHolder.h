#pragma once
// A file server on this machine (a share's server holding a lock for a client, a network file
// server lending a file out), as a child process holding a lease on a file: an open that does
// not wait for it is refused with "try again", where one that waits makes the holder give the
// lease back, which it does at once.
#include <string>

#include <sys/types.h>

namespace qvtest {

class LeaseHolder {
public:
    enum class Kind { Read, Write };
    // The file must be the test's own and, for a write lease, open nowhere else.
    LeaseHolder(const std::string& path, Kind kind);
    ~LeaseHolder();
    LeaseHolder(const LeaseHolder&) = delete;
    LeaseHolder& operator=(const LeaseHolder&) = delete;

    // False where the file system gives no leases.
    [[nodiscard]] bool held() const { return held_; }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

} // namespace qvtest
