#pragma once
// A named pipe read to its end by a thread of its own, so that a writer of any size
// finishes: the reader is open from the start (a writer that refuses a pipe nobody reads
// finds one), and the end comes only once stop() lets go of the test's own write end, after
// the writer under test has closed its.
#include "platform/win/UniqueFd.h"

#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace qvtest {

class PipeReader {
public:
    explicit PipeReader(const std::string& path)
        : reader_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          // Held so that the reader waits for the writer under test instead of seeing the end
          // before it came.
          keeper_(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (!reader_ || !keeper_) return;
        ::fcntl(reader_.get(), F_SETFL, ::fcntl(reader_.get(), F_GETFL) & ~O_NONBLOCK);
        thread_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                const ssize_t got = ::read(reader_.get(), buffer, sizeof buffer);
                if (got <= 0) break;
                read_.append(buffer, static_cast<std::size_t>(got));
            }
        });
    }
    ~PipeReader() { (void)stop(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    [[nodiscard]] bool open() const { return thread_.joinable(); }
    // What was read, once every writer has closed the pipe.
    [[nodiscard]] const std::string& stop()
    {
        keeper_.reset();
        if (thread_.joinable()) thread_.join();
        return read_;
    }

private:
    win::UniqueFd reader_;
    win::UniqueFd keeper_;
    std::thread thread_;
    std::string read_;
};

} // namespace qvtest
