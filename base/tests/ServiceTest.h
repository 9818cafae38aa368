#pragma once
// A test with registry and named objects of its own, shared with the sample service
// programs it starts.
#include "testing/ChildProcess.h"
#include "testing/TempIpcDirectory.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvbasetest {

class ServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<qvtest::ChildProcess> startService(std::vector<std::string> args = {})
    {
        return std::make_unique<qvtest::ChildProcess>(SAMPLE_SERVICE, args);
    }

    qvtest::TempRegistry registry;
    qvtest::TempIpcDirectory ipcDir;
};

} // namespace qvbasetest
