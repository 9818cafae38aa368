#include "testing/StubReader.h"

#include "testing/StubRecords.h"
#include "testing/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qvtest {

std::string stubReaderPath()
{
    return QVTEST_STUB_READER_PATH;
}

StubReaderScript::StubReaderScript(const std::string& recordFile, bool askPassword,
                                   const std::string& title, bool focusLeavesMidway)
    : recordFile_(recordFile)
{
    ::setenv("QVTEST_READER_RECORD", recordFile.c_str(), 1);
    ::setenv("QVTEST_READER_ASK_PASSWORD", !askPassword ? "0" : (focusLeavesMidway ? "2" : "1"), 1);
    if (title.empty())
        ::unsetenv("QVTEST_READER_TITLE");
    else
        ::setenv("QVTEST_READER_TITLE", title.c_str(), 1);
}

StubReaderScript::~StubReaderScript()
{
    std::ofstream(recordFile_ + ".quit") << "";
    // A reader left showing its windows would be another program's reader to the next test:
    // one that has started (it said what it was given) is waited for, whether or not it has
    // shown its windows yet; one that starts later sees the quit and shows nothing.
    if (readRecordFile(recordFile_ + ".args").has_value() &&
        !waitFor([&] { return readRecordFile(recordFile_ + ".ended").has_value(); },
                 std::chrono::seconds(60)))
        ADD_FAILURE() << "the stub reader started by this test did not end";
    ::unsetenv("QVTEST_READER_RECORD");
    ::unsetenv("QVTEST_READER_ASK_PASSWORD");
    ::unsetenv("QVTEST_READER_TITLE");
}

std::optional<std::vector<std::string>> StubReaderScript::arguments() const
{
    const std::optional<std::string> args = readRecordFile(recordFile_ + ".args");
    if (!args) return std::nullopt;
    return nulSeparated(*args);
}

pid_t StubReaderScript::shownProcess() const
{
    const std::optional<std::string> pid = readRecordFile(recordFile_ + ".shown");
    return pid && !pid->empty() ? static_cast<pid_t>(std::atoi(pid->c_str())) : 0;
}

std::optional<std::string> StubReaderScript::typed() const
{
    return readRecordFile(recordFile_ + ".typed");
}

} // namespace qvtest
