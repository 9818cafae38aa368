#pragma once
// Points QUIVRA_REGISTRY at a fresh temporary directory for the object's lifetime, so a
// test reads and writes hives of its own; the previous value comes back afterwards.
#include "testing/TempDir.h"

#include <optional>
#include <string>

namespace qvtest {

class TempRegistry {
public:
    TempRegistry();
    ~TempRegistry();
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string hiveFile(const std::string& hive) const { return dir_.file(hive + ".reg"); }

private:
    TempDir dir_;
    std::optional<std::string> previous_;
};

// Fixture with a temporary registry per test.
class TempRegistryTest : public ::testing::Test {
protected:
    TempRegistry registry;
};

} // namespace qvtest
