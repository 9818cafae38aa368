// qvdesk started the way the run command starts it (desk/tools/qvdesk-demo: libraries
// registered, the stand-in server started and registered, the directory settings seeded),
// on the Xvfb fixture's bare display: the main window lists the demo server, a user
// reaches it in the tree with the keyboard, and closing the window ends qvdesk and the
// server.
#include "platform/x11/Connection.h"
#include "platform/x11/Keyboard.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testing/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr unsigned long kKeyDown = 0xff54; // XK_Down

// Sets an environment variable for the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) previous_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

class QvDeskEndToEndTest : public ::testing::Test {
protected:
    qvtest::TempRegistry registry_;
    qvtest::TempDir home_;
};

TEST_F(QvDeskEndToEndTest, TheMainWindowListsTheDemoServerAndClosingEndsTheRun)
{
    const auto server = qvtest::xServer(qvtest::XServerKind::Bare);
    if (!server) GTEST_SKIP() << "no X server";
    qvtest::UseXServer use(*server);
    const ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
    const ScopedEnv data("XDG_DATA_HOME", home_.file("data"));
    const ScopedEnv cache("XDG_CACHE_HOME", home_.file("cache"));
    const ScopedEnv logonPort("QV_LOGON_PORT", "0");
    const ScopedEnv reportPort("QV_REPORT_PORT", "0");

    auto x = x11::Connection::open(server->display);
    ASSERT_TRUE(x);
    qvtest::ChildProcess run(QVDESK_DEMO_SCRIPT,
                             {QVDESK_BIN_DIR, QVDESK_LIB_DIR, QVDESK_CATALOGUE});

    x11::WindowId window = 0;
    ASSERT_TRUE(qvtest::waitFor([&] {
        window = x11::findWindowByTitle(*x, "Quivra - Report Servers");
        return window != 0;
    })) << "the main window did not appear";

    // The tree has the focus: one step down from the root selects the demo server, and the
    // caption follows the node.
    ASSERT_TRUE(qvtest::waitFor([&] { return x11::activate(*x, window); }));
    x11::Keyboard keyboard(*x);
    const auto down = keyboard.keycodeForKeysym(kKeyDown);
    ASSERT_TRUE(down);
    keyboard.press(*down);
    keyboard.release(*down);
    x->flush();
    EXPECT_TRUE(qvtest::waitFor([&] {
        return x11::findWindowByTitle(*x, "Quivra - Report Servers\\DEMO") != 0;
    })) << "the tree does not show the demo server";

    // The seeded settings are there: the cache and setup directories exist.
    EXPECT_TRUE(home_.exists("cache/quivra"));
    EXPECT_TRUE(home_.exists("data/quivra/client"));

    const x11::WindowId current = x11::findWindowByTitle(*x, "Quivra - Report Servers\\DEMO");
    ASSERT_NE(current, 0u);
    ASSERT_TRUE(x11::close(*x, current));
    EXPECT_EQ(run.finish(), 0) << "qvdesk and the run end when the window closes";

    // Registering the server again, as a second run does, brings it up to date in place.
    qvtest::ChildProcess again(std::string(QVDESK_BIN_DIR) + "/qvdesk-setup",
                               {"--server", "DEMO", "127.0.0.1", "47110", "47111"});
    EXPECT_EQ(again.finish(), 0);

    // The window saved its place on the way out.
    std::ifstream hive(registry_.hiveFile("HKEY_CURRENT_USER"));
    std::stringstream text;
    text << hive.rdbuf();
    EXPECT_NE(text.str().find("MainWidth"), std::string::npos);
}

} // namespace
