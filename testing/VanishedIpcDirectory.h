#pragma once
// Points QUIVRA_IPC_DIR, for the object's lifetime, at a folder whose parent is missing, as
// when the session that held the folder of named objects has ended: no named object can be
// made or opened there until comeBack() makes the parent again.
#include <cstdlib>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace qvtest {

class VanishedIpcDirectory {
public:
    explicit VanishedIpcDirectory(std::string parent) : parent_(std::move(parent))
    {
        if (const char* now = std::getenv("QUIVRA_IPC_DIR")) previous_ = now;
        ::setenv("QUIVRA_IPC_DIR", (parent_ + "/ipc").c_str(), 1);
    }
    ~VanishedIpcDirectory()
    {
        if (previous_)
            ::setenv("QUIVRA_IPC_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("QUIVRA_IPC_DIR");
    }
    VanishedIpcDirectory(const VanishedIpcDirectory&) = delete;
    VanishedIpcDirectory& operator=(const VanishedIpcDirectory&) = delete;

    // The parent is there again: the folder can be made.
    [[nodiscard]] bool comeBack() const { return ::mkdir(parent_.c_str(), 0700) == 0; }

private:
    std::string parent_;
    std::optional<std::string> previous_;
};

} // namespace qvtest
