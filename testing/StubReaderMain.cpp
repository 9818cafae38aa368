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
    // The print switch: the reader prints on its own and shows nothing.
    if (argc > 1 && std::string(argv[1]) == "/t") return 0;

    const char* authority = std::getenv("XAUTHORITY");
    const qvtest::XServer server{qvtest::XServerKind::Bare, display, authority ? authority : ""};
    const std::string document = argc > 1 ? baseName(argv[argc - 1]) : std::string();
    const char* title = std::getenv("QVTEST_READER_TITLE");
    qvtest::XTestWindow reader(
        server, qvtest::XTestWindow::Options{.title = title ? std::string(title)
                                                            : "Adobe Reader - " + document,
                                             .className = "StubReader"});
    std::unique_ptr<qvtest::XTestWindow> password;
    if (const char* ask = std::getenv("QVTEST_READER_ASK_PASSWORD"); ask && *ask == '1')
        password = std::make_unique<qvtest::XTestWindow>(
            server, qvtest::XTestWindow::Options{.title = "Password", .x = 300, .y = 300});
    std::ofstream(base + ".shown") << ::getpid();

    // Runs until the test is done with it, and not for ever.
    std::string typed;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!exists(base + ".quit") && std::chrono::steady_clock::now() < end) {
        if (password) {
            typed += password->takeText();
            if (const std::size_t enter = typed.find("<Return>"); enter != std::string::npos) {
                std::ofstream(base + ".typed.tmp", std::ios::binary) << typed.substr(0, enter);
                std::rename((base + ".typed.tmp").c_str(), (base + ".typed").c_str());
                password.reset();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}
