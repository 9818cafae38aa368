#pragma once
// A fresh directory under the system's temporary directory, removed with everything
// in it when the object goes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qvtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const;
    // Writes a file below the directory (parents created) and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;

private:
    std::string path_;
};

// Fixture with a temporary directory per test.
class TempDirTest : public ::testing::Test {
protected:
    TempDir dir;
};

} // namespace qvtest
