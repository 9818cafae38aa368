#pragma once
// Points QUIVRA_IPC_DIR at a directory of the test's own for the object's lifetime, so
// its named objects (and those of the child processes it starts) meet nobody else's.
#include "testing/TempDir.h"

#include <optional>
#include <string>

namespace qvtest {

class TempIpcDirectory {
public:
    TempIpcDirectory();
    ~TempIpcDirectory();
    TempIpcDirectory(const TempIpcDirectory&) = delete;
    TempIpcDirectory& operator=(const TempIpcDirectory&) = delete;

    // The objects' directory; the layer creates it on first use.
    const std::string& path() const { return path_; }
    bool hasObject(const std::string& name) const { return dir_.exists("ipc/" + name); }

private:
    TempDir dir_;
    std::string path_;
    std::optional<std::string> previous_;
};

} // namespace qvtest
