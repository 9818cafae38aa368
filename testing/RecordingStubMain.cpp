// qvtest-recording-stub: see RecordingStub.h.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    const char* record = std::getenv("QVTEST_STUB_RECORD");
    const char* exitCode = std::getenv("QVTEST_STUB_EXIT");
    const char* errorText = std::getenv("QVTEST_STUB_STDERR");
    // Reads standard input to its end, so the stub does not finish until the writer closes the
    // pipe.
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    if (record) {
        std::ofstream args(std::string(record) + ".args", std::ios::binary | std::ios::trunc);
        // Each argument ends in a NUL, which no argument can contain, so spaces and newlines
        // survive: "a b" and "c" become a b NUL c NUL.
        for (int i = 1; i < argc; ++i)
            args << argv[i] << '\0';
        std::ofstream(std::string(record) + ".input", std::ios::binary | std::ios::trunc) << input;
    }
    if (errorText && *errorText) std::fputs(errorText, stderr);
    return exitCode ? std::atoi(exitCode) : 0;
}
