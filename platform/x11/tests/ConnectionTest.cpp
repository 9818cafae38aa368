// A display that never answers, and one lost while in use: neither holds nor ends the
// program that uses it.
#include "platform/x11/Connection.h"
#include "platform/win/Socket.h"
#include "testing/ChildProcess.h"
#include "testing/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A server on 127.0.0.1 that takes connections and never says a word; as a display it is
// "127.0.0.1:<port - 6000>".
class SilentServer {
public:
    SilentServer()
    {
        EXPECT_TRUE(listener_.listen("127.0.0.1", 0, 8).ok());
        win::SocketName name;
        EXPECT_TRUE(listener_.localName(name).ok());
        port_ = name.port;
    }
    bool usable() const { return port_ > 6000; }
    std::string display() const { return "127.0.0.1:" + std::to_string(port_ - 6000); }
    void close() { listener_.close(); }

private:
    win::Socket listener_;
    std::uint16_t port_ = 0;
};

TEST(Connection, ADisplayThatNeverAnswersIsGivenUpAfterTheLimit)
{
    SilentServer silent;
    if (!silent.usable()) GTEST_SKIP() << "no port above 6000";
    // Each of these returns: the opening waited for the server for ever before.
    EXPECT_FALSE(x11::Connection::open(silent.display(), 200ms).has_value());
    // While that opening still waits, another does not start a wait of its own.
    EXPECT_FALSE(x11::Connection::open(silent.display(), 200ms).has_value());
    // And the display given by DISPLAY alike.
    const char* saved = std::getenv("DISPLAY");
    const std::string previous = saved ? saved : "";
    ::setenv("DISPLAY", silent.display().c_str(), 1);
    EXPECT_FALSE(x11::Connection::open({}, 200ms).has_value());
    if (saved)
        ::setenv("DISPLAY", previous.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    silent.close();
}

// Each test program is the shared bare server's only client and leaves it before the next
// one comes. A server that starts afresh whenever its last client leaves drops connections
// that come while it does, the more often the busier the machine: a test then found "no X
// server" and was skipped, or failed, and the window manager of the other server ended at
// its start. What one client left on the server is still there for the next.
TEST(Connection, TheSharedServerKeepsWhatItHeldWhenItsLastClientLeft)
{
    const std::optional<qvtest::XServer> server = qvtest::xServer(qvtest::XServerKind::Bare);
    if (!server) GTEST_SKIP() << "no X server";
    const qvtest::UseXServer use(*server);
    for (int round = 1; round <= 20; ++round) {
        // Two names new to the server: a server started afresh would give the second the
        // number the first had.
        const std::string tag =
            "QV_TEST_KEPT_" + std::to_string(::getpid()) + "_" + std::to_string(round);
        x11::AtomId kept = 0;
        {
            const std::optional<x11::Connection> first = x11::Connection::open({}, 60s);
            ASSERT_TRUE(first.has_value()) << round;
            (void)first->atom((tag + "_A").c_str());
            kept = first->atom((tag + "_B").c_str());
        }
        const std::optional<x11::Connection> next = x11::Connection::open({}, 60s);
        ASSERT_TRUE(next.has_value()) << round;
        EXPECT_EQ(next->atom((tag + "_B").c_str()), kept) << round;
    }
}

// An X server of the test's own, ended while a connection to it is in use: the program
// goes on, and the connection says it was lost. Xlib's default ended the whole process.
TEST(Connection, ALostDisplayEndsNeitherTheProgramNorTheCaller)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            qvtest::ChildProcess xvfb(
                "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-ac", "-screen", "0", "64x64x24"});
            const auto outcome = [&xvfb]() -> int {
                const std::string number = xvfb.readLine();
                if (number.empty()) return 3; // no server to lose
                const std::optional<x11::Connection> connection =
                    x11::Connection::open(":" + number, 10s);
                if (!connection) return 4;
                connection->sync();
                if (connection->lost()) return 5;
                xvfb.kill();
                connection->sync();
                (void)connection->cardinals(connection->root(), "_NET_CLIENT_LIST");
                connection->sync();
                return connection->lost() ? 0 : 6;
            };
            const int code = outcome();
            xvfb.kill();
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
