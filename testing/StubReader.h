#pragma once
// A stand-in for the external PDF reader: the program qvtest-stub-reader records its
// arguments where QVTEST_READER_RECORD says. Started with the print switch ("/t" first) it
// ends at once; otherwise it shows a reader window of its own process, titled
// "Adobe Reader - " and the document's name (or QVTEST_READER_TITLE), and, with
// QVTEST_READER_ASK_PASSWORD=1, a window titled "Password" whose typed text, up to Enter, it
// records; with QVTEST_READER_ASK_PASSWORD=2 it then takes the focus to its reader window
// once the first key arrived, as a user clicking elsewhere while the password is typed.
// It runs until the script goes (or its records' folder does, or two minutes have
// passed); the script waits for its windows to go.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace qvtest {

// The program's path in the build tree.
std::string stubReaderPath();

class StubReaderScript {
public:
    explicit StubReaderScript(const std::string& recordFile, bool askPassword = false,
                              const std::string& title = {}, bool focusLeavesMidway = false);
    // Ends a reader still running.
    ~StubReaderScript();
    StubReaderScript(const StubReaderScript&) = delete;
    StubReaderScript& operator=(const StubReaderScript&) = delete;

    // The arguments the reader was started with; nothing before it ran.
    std::optional<std::vector<std::string>> arguments() const;
    // The reader's process once its windows show; 0 before.
    pid_t shownProcess() const;
    // What was typed into its Password window up to Enter; nothing before Enter.
    std::optional<std::string> typed() const;

private:
    std::string recordFile_;
};

} // namespace qvtest
