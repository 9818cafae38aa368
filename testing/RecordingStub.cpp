/*
 * Passes a test's wishes to the stub program through environment variables and reads back what it
 * left on disk. The variables belong to the whole process, so a script must exist before the stub
 * starts, and two scripts alive at once would overwrite each other.
 */
#include "testing/RecordingStub.h"

#include "testing/StubRecords.h"

#include <cstdlib>
#include <fstream>

namespace qvtest {

std::string recordingStubPath()
{
    return QVTEST_RECORDING_STUB_PATH;
}

StubScript::StubScript(const std::string& recordFile, int exitCode, const std::string& errorText)
    : recordFile_(recordFile)
{
    ::setenv("QVTEST_STUB_RECORD", recordFile.c_str(), 1);
    ::setenv("QVTEST_STUB_EXIT", std::to_string(exitCode).c_str(), 1);
    ::setenv("QVTEST_STUB_STDERR", errorText.c_str(), 1);
}

StubScript::~StubScript()
{
    ::unsetenv("QVTEST_STUB_RECORD");
    ::unsetenv("QVTEST_STUB_EXIT");
    ::unsetenv("QVTEST_STUB_STDERR");
}

std::optional<StubRecord> StubScript::record() const
{
    const std::optional<std::string> args = readRecordFile(recordFile_ + ".args");
    const std::optional<std::string> input = readRecordFile(recordFile_ + ".input");
    // Both files must be readable; one alone counts as no record.
    if (!args || !input) return std::nullopt;
    return StubRecord{nulSeparated(*args), *input};
}

} // namespace qvtest
