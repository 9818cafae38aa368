#pragma once
// Makes a directory the process's current one while the object lives, and puts the one
// before back when it goes: for tests of what relative paths name.
#include <unistd.h>

#include <string>

namespace qvtest {

class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& directory)
    {
        char current[4096];
        if (::getcwd(current, sizeof current) != nullptr) previous_ = current;
        entered_ = ::chdir(directory.c_str()) == 0;
    }
    ~ScopedCurrentDirectory()
    {
        if (entered_ && !previous_.empty()) (void)!::chdir(previous_.c_str());
    }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

    bool entered() const { return entered_; }

private:
    std::string previous_;
    bool entered_ = false;
};

} // namespace qvtest
