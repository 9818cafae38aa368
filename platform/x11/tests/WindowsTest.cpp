// Finding, activating, placing and closing other clients' windows, on a bare X server
// and on one with a window manager.
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"
#include "testing/XTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

using namespace x11;
using qvtest::XServerKind;
using qvtest::XTestWindow;

bool contains(const std::vector<WindowId>& list, WindowId window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

// Has no gtest base of its own, so that the parameterized fixture and the one fixed to a server
// kind can share it without inheriting ::testing::Test twice.
class WindowsFixture {
protected:
    // Without a server it returns early and leaves the optionals empty; ready() is then false and
    // SetUp skips the test.
    void start(XServerKind kind)
    {
        server_ = qvtest::xServer(kind);
        if (!server_) return;
        use_.emplace(*server_);
        connection_ = Connection::open(server_->display);
    }
    // Has to be true before server() or connection() is called, since both dereference their
    // optional unchecked.
    bool ready() const { return server_ && connection_; }
    const qvtest::XServer& server() const { return *server_; }
    const Connection& connection() const { return *connection_; }

private:
    std::optional<qvtest::XServer> server_;
    std::optional<qvtest::UseXServer> use_;
    std::optional<Connection> connection_;
};

// Runs each TEST_P once on the bare server and once under a window manager, so what these tests
// expect must hold on both.
class WindowsTest : public WindowsFixture, public ::testing::TestWithParam<XServerKind> {
protected:
    void SetUp() override
    {
        start(GetParam());
        if (!ready()) GTEST_SKIP() << "no " << qvtest::toString(GetParam()) << " X server";
    }
};

// For behaviour that exists on one kind of server only; the kind is fixed at compile time, and
// TEST_F is used instead of TEST_P.
template <XServerKind kind> class WindowsOn : public WindowsFixture, public ::testing::Test {
protected:
    void SetUp() override
    {
        start(kind);
        if (!ready()) GTEST_SKIP() << "no " << qvtest::toString(kind) << " X server";
    }
};
using ManagedWindows = WindowsOn<XServerKind::WindowManager>;
using BareWindows = WindowsOn<XServerKind::Bare>;

TEST_P(WindowsTest, FindsTopLevelWindowsByTitleAndProcess)
{
    XTestWindow password(server(), "Password");
    XTestWindow other(server(), "Other window");
    // Carries no _NET_WM_NAME, so its title can only come from the WM_NAME fallback.
    XTestWindow legacy(server(),
                       XTestWindow::Options{.title = "Title in WM_NAME only", .netWmName = false});
    XTestWindow unicode(server(), "Pässwört € 密码");

    const std::vector<WindowId> all = topLevelWindows(connection());
    for (const XTestWindow* w : {&password, &other, &legacy, &unicode})
        EXPECT_TRUE(contains(all, w->id()));

    EXPECT_EQ(findWindowByTitle(connection(), "Password"), password.id());
    // A prefix must not match: only the exact title counts.
    EXPECT_EQ(findWindowByTitle(connection(), "Passwor"), 0u);
    EXPECT_EQ(findWindowByTitle(connection(), "No such window"), 0u);
    EXPECT_EQ(windowTitle(connection(), legacy.id()), "Title in WM_NAME only");
    EXPECT_EQ(windowTitle(connection(), unicode.id()), "Pässwört € 密码");

    const std::vector<WindowId> ours = findWindowsByPid(connection(), ::getpid());
    // Exactly the four windows made above, so a window of this process left open by another test
    // would fail this.
    EXPECT_EQ(ours.size(), 4u);
    EXPECT_TRUE(contains(ours, other.id()));
    EXPECT_EQ(windowPid(connection(), other.id()), ::getpid());
    EXPECT_TRUE(findWindowsByPid(connection(), ::getpid() + 100000).empty());
}

TEST_P(WindowsTest, ActivationMovesTheFocusAndFocusIsSeenInside)
{
    XTestWindow password(server(), "Password");
    XTestWindow other(server(), "Other window");
    // The focus starts on the other window, so that activating the first one really has to move
    // it.
    other.focus();
    EXPECT_TRUE(focusIsInside(connection(), other.id()));
    EXPECT_FALSE(focusIsInside(connection(), password.id()));

    // The focus is checked straight afterwards without waitFor, so activate may return true only
    // once the focus has arrived.
    EXPECT_TRUE(activate(connection(), password.id()));
    EXPECT_TRUE(password.hasFocus());
    EXPECT_TRUE(focusIsInside(connection(), password.id()));
    EXPECT_FALSE(focusIsInside(connection(), other.id()));
}

// Only a window manager iconifies.
TEST_F(ManagedWindows, RestoreBringsBackAnIconifiedWindow)
{
    XTestWindow reader(server(), "Reader");
    XTestWindow other(server(), "Other window");
    reader.iconify();
    // The window manager iconifies in its own time. Either sign is enough, a frame that is gone or
    // a focus that has left. Without this wait, restore could run on a window that is still
    // showing and the test would prove nothing.
    ASSERT_TRUE(qvtest::waitFor([&] {
        return !frameGeometry(connection(), reader.id()) ||
               !focusIsInside(connection(), reader.id());
    }));
    restore(connection(), reader.id());
    EXPECT_TRUE(activate(connection(), reader.id()));
    EXPECT_TRUE(reader.hasFocus());
}

TEST_P(WindowsTest, MoveResizePlacesTheOuterFrame)
{
    XTestWindow reader(server(), "Reader");
    const Rect wanted{100, 150, 400, 300};
    moveResize(connection(), reader.id(), wanted);
    // Polled, because a window manager carries out the move later than the call returns. An absent
    // geometry compares unequal to wanted, and value_or keeps the failure message from reading an
    // empty optional.
    EXPECT_TRUE(qvtest::waitFor([&] { return frameGeometry(connection(), reader.id()) == wanted; }))
        << "frame at " << frameGeometry(connection(), reader.id()).value_or(Rect{}).x;
}

TEST_P(WindowsTest, CloseAsksTheWindowToClose)
{
    XTestWindow reader(server(), "Reader");
    // True says that the request went out, not that the window is gone; the window itself records
    // the request, which may arrive later.
    EXPECT_TRUE(close(connection(), reader.id()));
    EXPECT_TRUE(qvtest::waitFor([&] { return reader.closeRequested(); }));
}

// With a window manager, closing such a window ends its client: here the test's own
// connection.
TEST_F(BareWindows, CloseWithoutDeleteProtocolNeedsAWindowManager)
{
    // Without the delete protocol the window cannot be asked to close, and on a bare server nobody
    // else can do it, so close has to return false.
    XTestWindow mute(server(), XTestWindow::Options{.title = "Mute", .deleteProtocol = false});
    EXPECT_FALSE(close(connection(), mute.id()));
}

TEST_P(WindowsTest, WorkAreaIsTheFreePartOfTheScreen)
{
    // No panel is open here, so the work area is the whole screen on both kinds of server.
    EXPECT_EQ(workArea(connection()), (Rect{0, 0, 1280, 1024}));
}

TEST_P(WindowsTest, AWindowTellsItsClassOwnerAndWhetherItShows)
{
    XTestWindow reader(server(),
                       XTestWindow::Options{.title = "Reader", .className = "StubReader"});
    XTestWindow bare(server(), "No class");
    EXPECT_EQ(windowClass(connection(), reader.id()), "StubReader");
    EXPECT_EQ(windowClass(connection(), bare.id()), std::nullopt);
    EXPECT_EQ(transientFor(connection(), reader.id()), 0u);
    EXPECT_TRUE(isViewable(connection(), reader.id()));
    EXPECT_EQ(screenArea(connection()), (Rect{0, 0, 1280, 1024}));
}

TEST_F(ManagedWindows, WorkAreaLeavesOutWhatPanelsReserve)
{
    // A panel reserving 30 rows at the top leaves y from 30 on and a height of 1024 - 30 = 994.
    const Rect free{0, 30, 1280, 1024 - 30};
    {
        // The inner scope closes the panel before the last check, which expects the reserved rows
        // to be given back.
        XTestWindow panel(
            server(),
            XTestWindow::Options{
                .title = "Panel", .x = 0, .y = 0, .width = 1280, .height = 30, .strutTop = 30});
        EXPECT_TRUE(qvtest::waitFor([&] { return workArea(connection()) == free; }))
            << "work area starts at y " << workArea(connection()).y;
    }
    EXPECT_TRUE(qvtest::waitFor([&] { return workArea(connection()).y == 0; }));
}

TEST_P(WindowsTest, AVanishedWindowIsAnAnswerNotACrash)
{
    // Only the number outlives the inner scope. The X server answers requests on a destroyed
    // window with an error, and Xlib's default handler ends the process on it; each call below has
    // to return its empty answer instead.
    WindowId gone = 0;
    {
        XTestWindow reader(server(), "Reader");
        gone = reader.id();
    }
    EXPECT_EQ(windowTitle(connection(), gone), "");
    EXPECT_EQ(windowPid(connection(), gone), 0);
    EXPECT_FALSE(frameGeometry(connection(), gone));
    EXPECT_FALSE(close(connection(), gone));
    EXPECT_FALSE(activate(connection(), gone));
    EXPECT_FALSE(focusIsInside(connection(), gone));
    EXPECT_EQ(windowClass(connection(), gone), std::nullopt);
    EXPECT_FALSE(isViewable(connection(), gone));
    EXPECT_FALSE(contains(topLevelWindows(connection()), gone));
}

// The last argument names each instance after its server kind instead of by a bare index.
INSTANTIATE_TEST_SUITE_P(Servers, WindowsTest,
                         ::testing::Values(XServerKind::Bare, XServerKind::WindowManager),
                         [](const auto& info) { return qvtest::toString(info.param); });

TEST(Connection, NoDisplayIsNoConnection)
{
    const char* saved = std::getenv("DISPLAY");
    // Copied, because the pointer from getenv need not stay valid once the environment is changed.
    const std::string display = saved ? saved : "";
    ::unsetenv("DISPLAY");
    EXPECT_FALSE(Connection::open());
    if (saved) ::setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(Connection::open(":99999"));
}

} // namespace
