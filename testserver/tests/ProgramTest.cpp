// The qv-testserver program with the demo catalogue, as scripts/run starts it.
#include "qvlink/core/session/CQuivClient.h"
#include "qvlink/core/session/CQvIntException.h"
#include "testing/TempRegistry.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

extern char** environ;

namespace {

// The program with its standard output and error on pipes.
class Program {
public:
    explicit Program(std::vector<std::string> args)
    {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }

    // The first line of standard output, waiting at most `ms`.
    std::string firstLine(int ms)
    {
        std::string line;
        char c = 0;
        pollfd p{out_, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0 && ::read(out_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // Sends the signal and returns the exit status; the rest of standard error in `err`.
    int stop(int signal, std::string& err)
    {
        ::kill(pid_, signal);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(err_, buffer, sizeof buffer)) > 0)
            err.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

} // namespace

TEST(Program, ServesTheDemoCatalogueUntilStopped)
{
    qvtest::TempRegistry registry;
    Program program({QV_TESTSERVER_PROGRAM, "--catalogue", QV_DEMO_CATALOGUE, "--logon-port", "0",
                     "--report-port", "0"});
    // The wait ends with the first line; the limit only has to outlast a sanitizer build
    // loading the demo catalogue on a busy machine.
    const std::string line = program.firstLine(60000);
    std::smatch ports;
    ASSERT_TRUE(
        std::regex_search(line, ports, std::regex("logon port (\\d+), report-server port (\\d+)")))
        << line;
    const auto logonPort = static_cast<std::uint16_t>(std::stoi(ports[1]));
    const auto reportPort = static_cast<std::uint16_t>(std::stoi(ports[2]));

    std::uint32_t clientId = 0;
    try {
        const qvlink::CQuivServer demo("DEMO", "", "127.0.0.1", reportPort, logonPort);
        const auto session = demo.Connect("CLERK", "CLERK1", false, "", 1);
        EXPECT_EQ(session->AuthorityLevel(), 3);
        EXPECT_EQ(session->Department(), "ACCOUNTS");
        clientId = session->ClientID();
    } catch (const qvlink::CQvIntException& e) {
        ADD_FAILURE() << "logon refused: code " << e.Code() << ", value " << e.Value();
    }

    std::string err;
    const int status = program.stop(SIGTERM, err);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Each request is logged, without its password or the client id it got.
    EXPECT_NE(err.find("request 202"), std::string::npos) << err;
    EXPECT_EQ(err.find("CLERK1"), std::string::npos);
    EXPECT_EQ(err.find(std::to_string(clientId)), std::string::npos);
}

TEST(Program, RefusesAMissingCatalogue)
{
    Program program({QV_TESTSERVER_PROGRAM, "--logon-port", "0"});
    std::string err;
    const int status = program.stop(0, err);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_NE(err.find("usage"), std::string::npos);
}
