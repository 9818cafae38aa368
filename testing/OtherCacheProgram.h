#pragma once
// Another running program on the same cache directory, as a second qvdesk would be: a child
// process that makes its own folder there (platform/win/ProgramCacheFolder.h), puts the
// file "r1.pdf" in it and runs until finish() or the object's end.
#include <string>

#include <sys/types.h>

namespace qvtest {

class OtherCacheProgram {
public:
    explicit OtherCacheProgram(const std::string& cacheDirectory);
    ~OtherCacheProgram() { finish(); }
    OtherCacheProgram(const OtherCacheProgram&) = delete;
    OtherCacheProgram& operator=(const OtherCacheProgram&) = delete;

    // Its folder; empty when it could not make one.
    const std::string& folder() const { return folder_; }
    // Ends the program and waits for its end.
    void finish();

private:
    pid_t pid_ = -1;
    int finish_ = -1;
    std::string folder_;
};

} // namespace qvtest
