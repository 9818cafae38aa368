#pragma once
// A stand-in for programs the code under test starts (a mail composer, a sendmail
// command): the program qvtest-recording-stub writes its arguments and its standard
// input where QVTEST_STUB_RECORD says, writes QVTEST_STUB_STDERR to standard error and
// ends with the code QVTEST_STUB_EXIT (0 when unset). It inherits the test's environment.
#include <optional>
#include <string>
#include <vector>

namespace qvtest {

// The program's path in the build tree.
std::string recordingStubPath();

struct StubRecord {
    std::vector<std::string> arguments; // without the program name
    std::string input;
};

// Points the stub at `recordFile` (and sets its exit code and error text) for the
// object's lifetime.
class StubScript {
public:
    explicit StubScript(const std::string& recordFile, int exitCode = 0,
                        const std::string& errorText = {});
    ~StubScript();
    StubScript(const StubScript&) = delete;
    StubScript& operator=(const StubScript&) = delete;

    // What the stub recorded, or nothing when it did not run.
    std::optional<StubRecord> record() const;

private:
    std::string recordFile_;
};

} // namespace qvtest
