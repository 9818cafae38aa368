#include "testing/RecordingStub.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qvtest {

namespace {

std::optional<std::string> slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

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
    const std::optional<std::string> args = slurp(recordFile_ + ".args");
    const std::optional<std::string> input = slurp(recordFile_ + ".input");
    if (!args || !input) return std::nullopt;
    StubRecord record;
    std::size_t start = 0;
    for (std::size_t nul; (nul = args->find('\0', start)) != std::string::npos; start = nul + 1)
        record.arguments.push_back(args->substr(start, nul - start));
    record.input = *input;
    return record;
}

} // namespace qvtest
