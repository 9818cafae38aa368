// Key strings typed by QVTypomat into a test window titled "Password" under Xvfb: what
// arrives, in which order, only while the focus is inside that window, with no key left
// down, and with the waits taken through a seam that records them.
#include "components/typomat/QVTypomat.h"
#include "platform/com/Bstr.h"
#include "platform/win/Socket.h"
#include "platform/x11/Keyboard.h"
#include "testing/ChildProcess.h"
#include "testing/Eventually.h"
#include "testing/XTestWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

namespace {

using qvtest::XServerKind;
using qvtest::XTestWindow;
using typomat::QVTypomat;

constexpr std::uint32_t kPoll = 100; // the wait between two looks for the Password window

class TypomatFixture {
protected:
    void start(XServerKind kind)
    {
        server_ = qvtest::xServer(kind);
        if (!server_) return;
        use_.emplace(*server_);
        connection_ = x11::Connection::open({}, std::chrono::seconds(60));
        // A server that is there and takes no connection is a fault, not a test to skip.
        if (!connection_) ADD_FAILURE() << "no connection to " << server_->display;
    }
    bool ready() const { return server_ && connection_; }
    const qvtest::XServer& server() const { return *server_; }

    com::ComPtr<QVTypomat> make()
    {
        QVTypomat::Environment environment{[this](std::uint32_t ms) {
                                               sleeps.push_back(ms);
                                               if (onSleep) onSleep(sleeps.size());
                                           },
                                           [this](const x11::Connection&, int hertz, int ms) {
                                               beeps.push_back({hertz, ms});
                                           }};
        return com::makeObject<QVTypomat>(std::move(environment));
    }

    void type(QVTypomat& typomat, std::string_view utf8, std::int32_t wait = 0)
    {
        EXPECT_EQ(call(typomat, utf8, wait), win::S_OK);
    }
    // The call's result: S_OK only when the whole string was typed.
    static win::HRESULT call(QVTypomat& typomat, std::string_view utf8, std::int32_t wait = 0)
    {
        return typomat.Typomat(com::Bstr::fromUtf8(utf8).get(), wait);
    }

    std::vector<unsigned> keysDown() const { return x11::Keyboard(*connection_).keysDown(); }

    std::vector<std::uint32_t> sleeps;
    std::vector<std::pair<int, int>> beeps;
    std::function<void(std::size_t sleepCount)> onSleep;

private:
    std::optional<qvtest::XServer> server_;
    std::optional<qvtest::UseXServer> use_;
    std::optional<x11::Connection> connection_;
};

class ReportWindowKeyString : public TypomatFixture, public ::testing::TestWithParam<XServerKind> {
protected:
    void SetUp() override
    {
        start(GetParam());
        if (!ready()) GTEST_SKIP() << "no " << qvtest::toString(GetParam()) << " X server";
    }
};

TEST_P(ReportWindowKeyString, PasswordArrivesInOrderWhileTheWindowHasTheFocus)
{
    XTestWindow other(server(), "Chat");
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    type(*typomat, "{DELAYI=1000}{ACTIVATE Password}{DELAY=20}Pa55word{ENTER}");
    EXPECT_EQ(password.takeText(), "Pa55word<Return>");
    EXPECT_EQ(other.takeText(), "");
    // One look for the window, then 20 ms before each of the nine keys.
    std::vector<std::uint32_t> expected{kPoll};
    expected.insert(expected.end(), 9, 20);
    EXPECT_EQ(sleeps, expected);
    EXPECT_TRUE(keysDown().empty());
}

TEST_P(ReportWindowKeyString, NothingIsTypedWhileTheFocusIsInAnotherWindow)
{
    XTestWindow password(server(), "Password");
    XTestWindow other(server(), "Chat");
    other.focus();
    auto typomat = make();
    EXPECT_EQ(call(*typomat, "{DELAY=20}secret{ENTER}"), win::E_ABORT) << "nothing was typed";
    EXPECT_EQ(other.takeText(), "");
    EXPECT_EQ(password.takeText(), "");
    EXPECT_TRUE(keysDown().empty());
}

TEST_P(ReportWindowKeyString, TypingStopsWhenTheFocusMovesAwayMidString)
{
    XTestWindow other(server(), "Chat");
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    // The first wait is the look for the window; the third key's delay is the fourth.
    onSleep = [&](std::size_t count) {
        if (count == 4) other.focus();
    };
    // Stopped before the end is not typed: its caller must be able to tell the user.
    EXPECT_EQ(call(*typomat, "{DELAY=5}+(se)cret{ENTER}"), win::E_ABORT);
    EXPECT_EQ(password.takeText(), "SE");
    EXPECT_EQ(other.takeText(), "");
    EXPECT_TRUE(keysDown().empty()) << "the held Shift was released";
}

INSTANTIATE_TEST_SUITE_P(Servers, ReportWindowKeyString,
                         ::testing::Values(XServerKind::Bare, XServerKind::WindowManager),
                         [](const auto& info) { return qvtest::toString(info.param); });

class KeyStringTest : public TypomatFixture, public ::testing::Test {
protected:
    void SetUp() override
    {
        start(XServerKind::Bare);
        if (!ready()) GTEST_SKIP() << "no X server";
    }
};

TEST_F(KeyStringTest, WithoutAPasswordWindowNothingIsTypedAfterThirtySeconds)
{
    XTestWindow other(server(), "Chat");
    other.focus();
    auto typomat = make();
    EXPECT_EQ(call(*typomat, "secret{ENTER}"), win::E_ABORT);
    EXPECT_EQ(sleeps, std::vector<std::uint32_t>(300, kPoll));
    EXPECT_EQ(other.takeText(), "");
}

TEST_F(KeyStringTest, ThePasswordWindowIsAwaitedAndFoundWithoutRegardToCase)
{
    std::optional<XTestWindow> password;
    onSleep = [&](std::size_t count) {
        if (count == 5) {
            password.emplace(server(), "PASSWORD");
            password->focus();
        }
    };
    auto typomat = make();
    type(*typomat, "abc");
    ASSERT_TRUE(password);
    EXPECT_EQ(password->takeText(), "abc");
    EXPECT_EQ(sleeps, std::vector<std::uint32_t>(5, kPoll));
}

TEST_F(KeyStringTest, APasswordWindowIsNotOneWhoseTitleMerelyContainsIt)
{
    XTestWindow lookalike(server(), "Password Manager");
    lookalike.focus();
    auto typomat = make();
    EXPECT_EQ(call(*typomat, "abc"), win::E_ABORT);
    EXPECT_EQ(lookalike.takeText(), "");
}

struct Case {
    const char* keys;
    const char* typed;
    // The string stopped before its end (a brace form too long): the call says so.
    bool stopped = false;
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << '"' << c.keys << '"';
}

class KeyStrings : public KeyStringTest, public ::testing::WithParamInterface<Case> {
    void SetUp() override { KeyStringTest::SetUp(); }
};

TEST_P(KeyStrings, TypeWhatTheyMean)
{
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    EXPECT_EQ(call(*typomat, GetParam().keys), GetParam().stopped ? win::E_ABORT : win::S_OK);
    EXPECT_EQ(password.takeText(), GetParam().typed);
    EXPECT_TRUE(keysDown().empty()) << "a key was left down";
}

const std::string kLongBrace(300, 'x');
const std::string kLongestBrace(299, 'x');
const std::string kOverLong = "a{" + kLongBrace + "}b";
const std::string kLongest = "a{" + kLongestBrace + "}b";
const std::string kOverLongInGroup = "+(a{" + kLongBrace + "}b)";

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStrings,
    ::testing::Values(
        Case{"+a", "A"}, Case{"+(ab)c", "ABc"}, Case{"^c", "<C-c>"}, Case{"%x", "<A-x>"},
        Case{"{LEFT 3}", "<Left><Left><Left>"}, Case{"{left}", "<Left>"}, Case{"{LEFT }", "<Left>"},
        Case{"{PLUS}", "+"}, Case{"{VKEY 321}", "A"}, Case{"{VKEY13}", "<Return>"},
        Case{"{VKEY 65535}a", "a"}, Case{"{F1}", "<F1>"}, Case{"{}x", "x"},
        Case{"{ACTIVATE x}", ""}, Case{"{NOSUCHKEY}a", "a"}, Case{"a~b", "a<Return>b"},
        Case{"+{DELAY=5}a", "A"}, Case{"+{BEEP 440 10}a", "A"}, Case{"{TAB 0}x", "x"},
        Case{"{TAB -1}x", "x"}, Case{"{TAB 2}", "<Tab><Tab>"},
        Case{"{LEFTBRACE}{RIGHTBRACE}{TILDE}{CARET}{PERCENT}{AT}{LEFTPAREN}{RIGHTPAREN}",
             "{}~^%@()"},
        Case{"a+b+", "aB"}, Case{"ab{ENTER", "ab<Return>"}, Case{"+(ab", "AB"},
        Case{"x{APPACTIVATE}y", "xy"}, Case{kOverLong.c_str(), "a", true},
        Case{kLongest.c_str(), "ab"}, Case{kOverLongInGroup.c_str(), "A", true}),
    // By number: the key strings themselves make long names, and the two brace cases
    // would print alike.
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A password with a character that cannot be typed was typed without it (or with "?" in
// its place) and Enter pressed: the reader was handed a wrong password and the call said
// nothing. Now nothing is typed, nothing is awaited, and the call fails.
TEST_F(KeyStringTest, AKeyStringWithACharacterThatCannotBeTypedTypesNothingAndFails)
{
    XTestWindow password(server(), "Password");
    password.focus();
    const struct {
        const char* label;
        const char* keys;
    } cases[] = {
        {"outside the code page", "p\xC3\xA4\xE2\x82\xAC\xC5\x82\xCE\xA9\xE2\x9C\x93z{ENTER}"},
        {"one outside the code page", "abc\xE2\x9C\x93{ENTER}"},
        {"not on the keyboard layout", "\xC3\xA9\xE2\x82\xAC"
                                       "x{ENTER}"},
        {"in a group", "+(a\xC3\xA9)"},
    };
    for (const auto& c : cases) {
        auto typomat = make();
        sleeps.clear();
        EXPECT_EQ(typomat->Typomat(com::Bstr::fromUtf8(c.keys).get(), 0), win::E_INVALIDARG)
            << c.label;
        EXPECT_EQ(password.takeText(), "") << c.label;
        EXPECT_TRUE(sleeps.empty()) << c.label;
        EXPECT_TRUE(keysDown().empty()) << c.label;
    }
    // What can be typed still is, the delays the refused string set left as they were.
    auto typomat = make();
    EXPECT_EQ(typomat->Typomat(com::Bstr::fromUtf8("{DELAY=7}x\xE2\x9C\x93").get(), 0),
              win::E_INVALIDARG);
    EXPECT_EQ(typomat->Typomat(com::Bstr::fromUtf8("{DELAY=5}\xC3\xA9").get(), 0),
              win::E_INVALIDARG);
    sleeps.clear();
    type(*typomat, "ab{PLUS}");
    EXPECT_EQ(password.takeText(), "ab+");
    EXPECT_EQ(sleeps, std::vector<std::uint32_t>{kPoll});
}

TEST_F(KeyStringTest, GroupsHoldModifiersOverEveryKeyAndReleaseThemOnce)
{
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    type(*typomat, "+(ab)");
    EXPECT_EQ(password.takeKeyEvents(),
              (std::vector<std::string>{"+Shift_L", "+a", "-a", "+b", "-b", "-Shift_L"}));
}

TEST_F(KeyStringTest, AnUnclosedGroupLeavesNoKeyHeldAndTheNextCallStartsClean)
{
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    type(*typomat, "^+(ab");
    EXPECT_TRUE(keysDown().empty());
    type(*typomat, "cd", 1);
    EXPECT_EQ(password.takeText(), "<C-A><C-B>cd");
}

TEST_F(KeyStringTest, DelaysCarryToTheNextCallOnTheSameObject)
{
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    type(*typomat, "{DELAY=50}{DELAY500}{TAB 3}");
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{kPoll, 500, 50, 50}));
    sleeps.clear();
    type(*typomat, "ab{DELAY7}");
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{kPoll, 50, 50}));
    sleeps.clear();
    type(*typomat, "c");
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{kPoll, 7}));
    sleeps.clear();
    type(*typomat, "{DELAY=-5}{DELAY-9}d");
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{kPoll})) << "negative delays wait nothing";
    EXPECT_EQ(password.takeText(), "<Tab><Tab><Tab>abcd");

    auto fresh = make();
    sleeps.clear();
    type(*fresh, "e");
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{kPoll})) << "a new object starts without delays";
}

TEST_F(KeyStringTest, BeepsSoundWithFrequencyAndDuration)
{
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    type(*typomat, "{BEEP 440 100}{beep 880}{BEEP}{BEEP 1000 5}");
    EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{440, 100}, {1000, 5}}));
}

// A failure inside the call (here its wait between two keys) stops the string part way: the
// call says the keys were not all typed, as for any other stop before the end.
TEST_F(KeyStringTest, AFailureMidStringIsToldAsKeysNotAllTyped)
{
    XTestWindow password(server(), "Password");
    password.focus();
    onSleep = [](std::size_t count) {
        if (count == 3) throw std::runtime_error("the wait failed");
    };
    auto typomat = make();
    EXPECT_TRUE(win::FAILED(call(*typomat, "{DELAY=5}secret{ENTER}")));
    EXPECT_NE(password.takeText(), "secret<Return>");
    EXPECT_TRUE(keysDown().empty()) << "a key was left down";
}

TEST_F(KeyStringTest, AnEmptyKeyStringTypesNothingAndWaitsForNothing)
{
    auto typomat = make();
    type(*typomat, "");
    EXPECT_TRUE(sleeps.empty());
}

class Activation : public KeyStringTest {};

TEST_F(Activation, ByExactTitleWithoutRegardToCaseThenByContainedText)
{
    XTestWindow reader(server(), "Document Reader - report.pdf");
    XTestWindow chat(server(), "Chat");
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    const auto activate = [&](std::string_view title) {
        EXPECT_EQ(typomat->AppActivateByWindowTitle(com::Bstr::fromUtf8(title).get()), win::S_OK);
    };
    activate("CHAT");
    EXPECT_TRUE(chat.hasFocus());
    activate("reader"); // contained text compares with case
    EXPECT_TRUE(chat.hasFocus());
    activate("Reader");
    EXPECT_TRUE(reader.hasFocus());
    activate("");
    EXPECT_TRUE(reader.hasFocus()) << "an empty title activates nothing";
    activate("No such window");
    EXPECT_TRUE(reader.hasFocus());
}

TEST_F(Activation, AppActivateInAKeyStringMovesTheFocusAndSoStopsTyping)
{
    XTestWindow chat(server(), "Chat");
    XTestWindow password(server(), "Password");
    password.focus();
    auto typomat = make();
    EXPECT_EQ(call(*typomat, "ab{APPACTIVATE Chat}cd"), win::E_ABORT);
    EXPECT_EQ(password.takeText(), "ab");
    EXPECT_EQ(chat.takeText(), "");
    EXPECT_TRUE(chat.hasFocus());
}

TEST(Typomat, WithoutAnXServerNothingIsTypedAndNothingAwaited)
{
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
    ::unsetenv("DISPLAY");
    std::vector<std::uint32_t> sleeps;
    auto typomat = com::makeObject<QVTypomat>(QVTypomat::Environment{
        [&](std::uint32_t ms) { sleeps.push_back(ms); }, [](const x11::Connection&, int, int) {}});
    EXPECT_EQ(typomat->Typomat(com::Bstr::fromUtf8("secret").get(), 0), win::E_ABORT);
    EXPECT_EQ(typomat->AppActivateByWindowTitle(com::Bstr::fromUtf8("Password").get()), win::S_OK);
    EXPECT_TRUE(sleeps.empty());
    if (saved) ::setenv("DISPLAY", display.c_str(), 1);
}

// A display that takes the connection and never answers: the call returns, having typed
// nothing and awaited no window; it held the report window's thread for ever before.
TEST(Typomat, ADisplayThatNeverAnswersIsGivenUp)
{
    win::Socket silent;
    ASSERT_TRUE(silent.listen("127.0.0.1", 0, 8).ok());
    win::SocketName name;
    ASSERT_TRUE(silent.localName(name).ok());
    if (name.port <= 6000) GTEST_SKIP() << "no port above 6000";
    const char* saved = std::getenv("DISPLAY");
    const std::string previous = saved ? saved : "";
    ::setenv("DISPLAY", ("127.0.0.1:" + std::to_string(name.port - 6000)).c_str(), 1);
    std::vector<std::uint32_t> sleeps;
    auto typomat = com::makeObject<QVTypomat>(QVTypomat::Environment{
        [&](std::uint32_t ms) { sleeps.push_back(ms); }, [](const x11::Connection&, int, int) {}});
    EXPECT_EQ(typomat->Typomat(com::Bstr::fromUtf8("secret{ENTER}").get(), 0), win::E_ABORT);
    EXPECT_TRUE(sleeps.empty());
    if (saved)
        ::setenv("DISPLAY", previous.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

// Types into a window of an X server of its own that ends while the keys are sent: 0 when
// the call failed and came back.
int typeWhileTheDisplayGoes()
{
    qvtest::ChildProcess xvfb(
        "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-ac", "-screen", "0", "320x200x24"});
    const auto outcome = [&xvfb]() -> int {
        const std::string number = xvfb.readLine();
        if (number.empty()) return 3; // no server to lose
        const qvtest::XServer own{XServerKind::Bare, ":" + number, ""};
        const qvtest::UseXServer use(own);
        // Its own connection goes with the server: it is never closed.
        auto* password = new XTestWindow(own, "Password");
        password->focus();
        int sleeps = 0;
        auto typomat = com::makeObject<QVTypomat>(
            QVTypomat::Environment{[&](std::uint32_t) {
                                       // The look for the window, then the delay before each key:
                                       // the server ends before the third key.
                                       if (++sleeps == 4) xvfb.kill();
                                   },
                                   [](const x11::Connection&, int, int) {}});
        const win::HRESULT typed =
            typomat->Typomat(com::Bstr::fromUtf8("{DELAY=1}secret{ENTER}").get(), 0);
        return typed == win::E_FAIL ? 0 : 4;
    };
    const int code = outcome();
    xvfb.kill();
    return code;
}

// The display lost while the keys are sent: the call fails and the program goes on. Xlib
// ended the whole process before.
TEST(Typomat, ADisplayLostWhileTypingFailsTheCallNotTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(std::_Exit(typeWhileTheDisplayGoes()), ::testing::ExitedWithCode(0), "");
}

// A display that took the connection and then stops answering (its server stopped at the
// first look for the window): the call gives up after its answer limit and fails. It held
// the report window's thread in the X calls for ever before.
TEST(Typomat, ADisplayThatStopsAnsweringAfterTheConnectionIsGivenUp)
{
    qvtest::ChildProcess xvfb(
        "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-ac", "-screen", "0", "320x200x24"});
    const std::string number = xvfb.readLine();
    if (number.empty()) GTEST_SKIP() << "no Xvfb";
    const qvtest::XServer own{XServerKind::Bare, ":" + number, ""};
    const qvtest::UseXServer use(own);
    std::atomic<bool> stopped{false};
    QVTypomat::Environment environment{[&](std::uint32_t) {
                                           if (!stopped.exchange(true)) ::kill(xvfb.pid(), SIGSTOP);
                                       },
                                       [](const x11::Connection&, int, int) {},
                                       std::chrono::milliseconds(300)};
    auto typomat = com::makeObject<QVTypomat>(std::move(environment));
    std::atomic<bool> returned{false};
    win::HRESULT typed = win::S_OK;
    std::thread caller([&] {
        typed = typomat->Typomat(com::Bstr::fromUtf8("secret{ENTER}").get(), 0);
        returned = true;
    });
    const bool gaveUp = qvtest::eventually([&] { return returned.load(); });
    // Lets a call still held in the X calls come back, so that the test ends either way.
    ::kill(xvfb.pid(), SIGCONT);
    caller.join();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(gaveUp) << "the call waited on a display that did not answer";
    EXPECT_EQ(typed, win::E_FAIL);
    xvfb.kill();
}

// Stands between a caller and a real X server, passing every byte both ways until the caller
// asks for an atom (the first thing a look for windows asks); from then on it passes nothing
// back, as a server that stopped answering after the connection was made. Its display is
// "127.0.0.1:N".
class DisplayThatFallsSilent {
public:
    explicit DisplayThatFallsSilent(const std::string& serverNumber)
    {
        if (!listener_.listen("127.0.0.1", 0, 1).ok()) return;
        win::SocketName name;
        if (!listener_.localName(name).ok() || name.port <= 6000) return;
        display_ = "127.0.0.1:" + std::to_string(name.port - 6000);
        path_ = "/tmp/.X11-unix/X" + serverNumber;
        thread_ = std::thread([this] { pass(); });
    }
    ~DisplayThatFallsSilent()
    {
        hangUp();
        if (thread_.joinable()) thread_.join();
    }
    DisplayThatFallsSilent(const DisplayThatFallsSilent&) = delete;
    DisplayThatFallsSilent& operator=(const DisplayThatFallsSilent&) = delete;

    // Empty when no port above 6000 could be had.
    const std::string& display() const { return display_; }
    // Whether the caller asked for an atom, and the display fell silent.
    bool silent() const { return silent_; }
    // Ends the caller's connection, so that a call still waiting on it comes back.
    void hangUp()
    {
        ending_ = true;
        std::lock_guard lock(mutex_);
        if (caller_.isOpen()) (void)caller_.shutdown(SHUT_RDWR);
        (void)listener_.shutdown(SHUT_RDWR);
    }

private:
    void pass()
    {
        win::Socket caller;
        if (!listener_.accept(caller).ok()) return;
        {
            std::lock_guard lock(mutex_);
            caller_ = std::move(caller);
            if (ending_) (void)caller_.shutdown(SHUT_RDWR);
        }
        win::Socket server;
        if (!server.connectLocal(path_, std::chrono::seconds(5)).ok()) return;
        std::string asked; // the caller's bytes not yet read as a whole request
        bool setUp = false;
        std::array<char, 4096> buffer{};
        while (!ending_) {
            pollfd both[] = {{caller_.fd(), POLLIN, 0}, {server.fd(), POLLIN, 0}};
            if (::poll(both, 2, 50) < 0) return;
            if (both[0].revents != 0) {
                const win::SocketStatus got = caller_.receive(buffer.data(), buffer.size());
                if (!got.ok() || got.bytes() == 0) return;
                const std::string_view bytes(buffer.data(), got.bytes());
                if (!silent_) asked.append(bytes);
                noteRequests(asked, setUp);
                if (!server.sendAll(bytes).ok()) return;
            }
            if (both[1].revents != 0) {
                const win::SocketStatus got = server.receive(buffer.data(), buffer.size());
                if (!got.ok() || got.bytes() == 0) return;
                if (!silent_ && !caller_.sendAll({buffer.data(), got.bytes()}).ok()) return;
            }
        }
    }

    // Reads the caller's whole requests off the front of `asked` (the connection's setup
    // first), and falls silent at an InternAtom (opcode 16). Little-endian callers only.
    void noteRequests(std::string& asked, bool& setUp)
    {
        const auto u16 = [&](std::size_t at) {
            return static_cast<std::size_t>(static_cast<unsigned char>(asked[at])) |
                   static_cast<std::size_t>(static_cast<unsigned char>(asked[at + 1])) << 8;
        };
        const auto padded = [](std::size_t n) { return (n + 3) / 4 * 4; };
        while (!silent_) {
            std::size_t size = 0;
            if (!setUp) {
                if (asked.size() < 12) return;
                size = 12 + padded(u16(6)) + padded(u16(8));
            } else {
                if (asked.size() < 8) return;
                if (asked[0] == 16) silent_ = true;
                size = u16(2) * 4;
                // A big request gives its length in the four bytes after.
                if (size == 0) size = (u16(4) | u16(6) << 16) * 4;
            }
            if (asked.size() < size) return;
            asked.erase(0, size);
            setUp = true;
        }
    }

    win::Socket listener_;
    std::string display_;
    std::string path_;
    std::mutex mutex_;
    win::Socket caller_;
    std::atomic<bool> ending_{false};
    std::atomic<bool> silent_{false};
    std::thread thread_;
};

// AppActivateByWindowTitle on a display that took the connection and then stops answering:
// the call gives up after the answer limit and comes back, as Typomat does. It held the
// caller's thread in the X calls for ever before.
TEST(Typomat, AnActivationOnADisplayThatStopsAnsweringIsGivenUp)
{
    qvtest::ChildProcess xvfb(
        "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-ac", "-screen", "0", "320x200x24"});
    const std::string number = xvfb.readLine();
    if (number.empty()) GTEST_SKIP() << "no Xvfb";
    DisplayThatFallsSilent display(number);
    if (display.display().empty()) GTEST_SKIP() << "no port above 6000";
    const qvtest::XServer own{XServerKind::Bare, display.display(), ""};
    const qvtest::UseXServer use(own);
    // An answer limit far longer than the call takes to ask its first question on a busy
    // machine, so that the display has fallen silent by the time the limit is reached.
    QVTypomat::Environment environment{
        [](std::uint32_t) {}, [](const x11::Connection&, int, int) {}, std::chrono::seconds(2)};
    auto typomat = com::makeObject<QVTypomat>(std::move(environment));
    std::atomic<bool> returned{false};
    win::HRESULT activated = win::E_FAIL;
    std::thread caller([&] {
        activated = typomat->AppActivateByWindowTitle(com::Bstr::fromUtf8("Password").get());
        returned = true;
    });
    const bool gaveUp = qvtest::eventually([&] { return returned.load(); });
    // Lets a call still held in the X calls come back, so that the test ends either way.
    display.hangUp();
    caller.join();
    EXPECT_TRUE(display.silent()) << "the call never looked for a window";
    EXPECT_TRUE(gaveUp) << "the call waited on a display that did not answer";
    EXPECT_EQ(activated, win::S_OK);
    xvfb.kill();
}

} // namespace
