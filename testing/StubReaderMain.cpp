// qvtest-stub-reader: see StubReader.h.
#include "testing/XTestWindow.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    const char* record = std::getenv("QVTEST_READER_RECORD");
    const char* display = std::getenv("DISPLAY");
    if (!record || !display) return 2;
    const std::string base = record;
    {
        std::ofstream args(base + ".args.tmp", std::ios::binary | std::ios::trunc);
        for (int i = 1; i < argc; ++i)
            args << argv[i] << '\0';
    }
    std::rename((base + ".args.tmp").c_str(), (base + ".args").c_str());
    const std::string folder = directoryOf(base);
    // The test waits for this before it goes on, once the reader has said what it was given.
    const auto ended = [&] { std::ofstream(base + ".ended") << ""; };
    // The print switch: the reader prints on its own and shows nothing.
    if (argc > 1 && std::string(argv[1]) == "/t") {
        ended();
        return 0;
    }
    // A reader that starts after its test is done (the machine busy) shows nothing: its
    // windows, a "Password" among them, would be the next test's.
    if (exists(base + ".quit") || !exists(folder)) {
        ended();
        return 0;
    }

    const char* authority = std::getenv("XAUTHORITY");
    const qvtest::XServer server{qvtest::XServerKind::Bare, display, authority ? authority : ""};
    const std::string document = argc > 1 ? baseName(argv[argc - 1]) : std::string();
    const char* title = std::getenv("QVTEST_READER_TITLE");
    auto reader = std::make_unique<qvtest::XTestWindow>(
        server, qvtest::XTestWindow::Options{.title = title ? std::string(title)
                                                            : "Adobe Reader - " + document,
                                             .className = "StubReader"});
    std::unique_ptr<qvtest::XTestWindow> password;
    const char* ask = std::getenv("QVTEST_READER_ASK_PASSWORD");
    bool focusLeavesMidway = ask && *ask == '2';
    if (ask && (*ask == '1' || *ask == '2'))
        password = std::make_unique<qvtest::XTestWindow>(
            server, qvtest::XTestWindow::Options{.title = "Password", .x = 300, .y = 300});
    std::ofstream(base + ".shown") << ::getpid();

    // Runs until the test is done with it, and not for ever. A test that has already removed
    // the records' folder is done too: left showing, the windows would mislead the next test.
    std::string typed;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!exists(base + ".quit") && exists(folder) && std::chrono::steady_clock::now() < end) {
        if (password) {
            typed += password->takeText();
            if (focusLeavesMidway && !typed.empty()) {
                reader->focus();
                focusLeavesMidway = false;
            }
            if (const std::size_t enter = typed.find("<Return>"); enter != std::string::npos) {
                std::ofstream(base + ".typed.tmp", std::ios::binary) << typed.substr(0, enter);
                std::rename((base + ".typed.tmp").c_str(), (base + ".typed").c_str());
                password.reset();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    password.reset();
    reader.reset();
    ended(); // the windows are gone by then
    return 0;
}
