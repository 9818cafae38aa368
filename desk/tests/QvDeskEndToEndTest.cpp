// qvdesk started the way the run command starts it (desk/tools/qvdesk-demo: libraries
// registered, the stand-in server started and registered, the directory settings seeded),
// on the Xvfb fixture's bare display: the main window lists the demo server, a user
// reaches it in the tree with the keyboard, and closing the window ends qvdesk and the
// server. With the demo server marked for auto-logon, a user logs on through the logon
// dialog by the keyboard alone, as the README's demo users, and the tree grows the
// server's children by the user's authority level.
#include "platform/win/CodePage.h"
#include "platform/win/HiveFile.h"
#include "platform/win/Registry.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Keyboard.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"
#include "testing/XServer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// qvdesk starts cold: the libraries load, the registry is read and the server comes up
// first. Under a sanitizer on a busy machine that takes far longer than a window appearing.
constexpr std::chrono::seconds kStartLimit{60};

constexpr unsigned long kKeyDown = 0xff54;    // XK_Down
constexpr unsigned long kKeyUp = 0xff52;      // XK_Up
constexpr unsigned long kKeyEnd = 0xff57;     // XK_End
constexpr unsigned long kKeyTab = 0xff09;     // XK_Tab
constexpr unsigned long kKeyReturn = 0xff0d;  // XK_Return
constexpr unsigned long kKeyControl = 0xffe3; // XK_Control_L
constexpr unsigned long kKeyA = 0x0061;       // XK_a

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
    // QvLink registered as the setup program leaves it, with the program's machine key
    // when `programKey`.
    static void registerQvLink(bool programKey)
    {
        qvtest::ChildProcess registration(std::string(QVDESK_BIN_DIR) + "/qvregsvr",
                                          {std::string(QVDESK_LIB_DIR) + "/libqvlink.so"});
        ASSERT_EQ(registration.finish(), 0);
        if (!programKey) return;
        win::RegKey program;
        ASSERT_EQ(program.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32"),
                  win::ERROR_SUCCESS);
    }

    qvtest::TempRegistry registry_;
    qvtest::TempDir home_;
};

// The keys a user presses, on one X connection.
class Typist {
public:
    explicit Typist(const x11::Connection& x) : x_(x), keyboard_(x) {}

    void key(unsigned long keysym, unsigned long heldKeysym = 0) const
    {
        const auto code = keyboard_.keycodeForKeysym(keysym);
        ASSERT_TRUE(code) << keysym;
        std::optional<unsigned> held;
        if (heldKeysym) held = keyboard_.keycodeForKeysym(heldKeysym);
        if (held) keyboard_.press(*held);
        keyboard_.press(*code);
        keyboard_.release(*code);
        if (held) keyboard_.release(*held);
        x_.flush();
    }
    // Plain keys only: letters as typed without Shift, digits.
    void text(std::string_view keys) const
    {
        for (const char c : keys) {
            const auto stroke = keyboard_.strokeForChar(static_cast<char32_t>(c));
            ASSERT_TRUE(stroke && stroke->modifiers == 0) << c;
            keyboard_.press(stroke->keycode);
            keyboard_.release(stroke->keycode);
        }
        x_.flush();
    }

private:
    const x11::Connection& x_;
    x11::Keyboard keyboard_;
};

// qvdesk with the demo server as its auto-logon server: its first activation opens the
// logon dialog.
class QvDeskLogonTest : public QvDeskEndToEndTest {
protected:
    void SetUp() override
    {
        server_ = qvtest::xServer(qvtest::XServerKind::Bare);
        if (!server_) GTEST_SKIP() << "no X server";
        win::RegKey settings;
        ASSERT_EQ(settings.create(win::HKEY_CURRENT_USER,
                                  "Software\\VB and VBA Program Settings\\QvDesk\\Settings"),
                  win::ERROR_SUCCESS);
        ASSERT_EQ(settings.setString("AutoLogon", "DEMO"), win::ERROR_SUCCESS);
        use_.emplace(*server_);
        x_ = x11::Connection::open(server_->display);
        ASSERT_TRUE(x_);
        typist_.emplace(*x_);
        run_.emplace(QVDESK_DEMO_SCRIPT,
                     std::vector<std::string>{QVDESK_BIN_DIR, QVDESK_LIB_DIR, QVDESK_CATALOGUE});
        ASSERT_TRUE(qvtest::waitFor(
            [&] {
                main_ = x11::findWindowByTitle(*x_, "Quivra - Report Servers");
                return main_ != 0;
            },
            kStartLimit))
            << "the main window did not appear";
        ASSERT_TRUE(qvtest::waitFor([&] { return x11::activate(*x_, main_); }));
    }

    // Waits for the window of that title and gives it the keyboard.
    x11::WindowId focus(const char* title)
    {
        x11::WindowId window = 0;
        EXPECT_TRUE(qvtest::waitFor([&] {
            window = x11::findWindowByTitle(*x_, title);
            return window != 0 && x11::activate(*x_, window);
        })) << "no window \""
            << title << "\"";
        return window;
    }
    bool shown(const std::string& title)
    {
        return qvtest::waitFor([&] { return x11::findWindowByTitle(*x_, title) != 0; });
    }
    // Logs on in the logon dialog that has the keyboard: user id, password, Enter.
    void logOn(std::string_view user, std::string_view password)
    {
        typist_->text(user);
        typist_->key(kKeyTab);
        typist_->text(password);
        typist_->key(kKeyReturn);
    }
    // Answers the message box of that title with Enter.
    void dismiss(const char* title)
    {
        ASSERT_NE(focus(title), 0u);
        typist_->key(kKeyReturn);
        EXPECT_TRUE(qvtest::waitFor([&] { return x11::findWindowByTitle(*x_, title) == 0; }));
    }
    // The caption after the last node of the tree is selected, and after one step up.
    void expectLastNodes(const std::string& last, const std::string& beforeLast)
    {
        ASSERT_NE(focus("Quivra - Report Servers\\DEMO"), 0u);
        typist_->key(kKeyEnd);
        EXPECT_TRUE(shown("Quivra - Report Servers\\DEMO\\" + last));
        typist_->key(kKeyUp);
        EXPECT_TRUE(shown("Quivra - Report Servers\\DEMO\\" + beforeLast));
    }
    // Closes the main window, whatever its caption; the run's exit code.
    int closeMainWindow()
    {
        const x11::WindowId window = x11::findWindowByTitle(*x_, currentCaption());
        EXPECT_NE(window, 0u);
        EXPECT_TRUE(x11::close(*x_, window));
        return run_->finish();
    }
    std::string currentCaption() const
    {
        for (x11::WindowId window : x11::topLevelWindows(*x_)) {
            const std::string title = x11::windowTitle(*x_, window);
            if (title.rfind("Quivra - ", 0) == 0) return title;
        }
        return {};
    }
    std::string userHive() const
    {
        std::ifstream hive(registry_.hiveFile("HKEY_CURRENT_USER"));
        std::stringstream text;
        text << hive.rdbuf();
        return text.str();
    }

    std::optional<qvtest::XServer> server_;
    std::optional<qvtest::UseXServer> use_;
    const ScopedEnv platform_{"QT_QPA_PLATFORM", "xcb"};
    const ScopedEnv data_{"XDG_DATA_HOME", home_.file("data")};
    const ScopedEnv cache_{"XDG_CACHE_HOME", home_.file("cache")};
    const ScopedEnv logonPort_{"QV_LOGON_PORT", "0"};
    const ScopedEnv reportPort_{"QV_REPORT_PORT", "0"};
    std::optional<x11::Connection> x_;
    std::optional<Typist> typist_;
    std::optional<qvtest::ChildProcess> run_;
    x11::WindowId main_ = 0;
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
    ASSERT_TRUE(qvtest::waitFor(
        [&] {
            window = x11::findWindowByTitle(*x, "Quivra - Report Servers");
            return window != 0;
        },
        kStartLimit))
        << "the main window did not appear";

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

// The settings hold text in the code page: a folder whose name it cannot carry would be
// stored with "?" and name no folder when QvDesk starts. qvdesk-setup refuses it.
TEST_F(QvDeskEndToEndTest, SetupRefusesAFolderTheSettingsCannotHold)
{
    const std::string setup = std::string(QVDESK_BIN_DIR) + "/qvdesk-setup";
    const std::string greek = home_.file("\xce\xa9mega"); // an omega leads the name
    qvtest::ChildProcess refused(setup, {"--cache-dir", greek});
    EXPECT_EQ(refused.finish(), 1);
    win::RegKey key;
    std::string stored;
    if (key.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32") == win::ERROR_SUCCESS) {
        EXPECT_NE(key.getString("CacheRes", stored), win::ERROR_SUCCESS) << stored;
    }

    // A name the code page carries is stored and reads back as given.
    const std::string accented = home_.file("caf\xc3\xa9");
    qvtest::ChildProcess accepted(setup, {"--cache-dir", accented});
    EXPECT_EQ(accepted.finish(), 0);
    win::RegKey again;
    ASSERT_EQ(again.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32"),
              win::ERROR_SUCCESS);
    ASSERT_EQ(again.getString("CacheRes", stored), win::ERROR_SUCCESS);
    EXPECT_EQ(win::ansiToUtf8(stored), accented);
}

// A damaged machine settings file is named, with what is wrong with it, rather than "cannot
// store"; repaired, the same run stores its setting.
TEST_F(QvDeskEndToEndTest, SetupNamesADamagedMachineSettingsFile)
{
    const std::string setup = std::string(QVDESK_BIN_DIR) + "/qvdesk-setup";
    const std::string hive = win::hiveFilePath(win::HiveId::LocalMachine);
    std::filesystem::create_directories(std::filesystem::path(hive).parent_path());
    {
        std::ofstream damaged(hive, std::ios::binary);
        damaged << "[Software\\Velmora\r\nnot a setting at all\r\n";
    }
    const std::string cache = home_.file("cache");
    // Its messages come on the error output, read here as its output.
    qvtest::ChildProcess refused("/bin/sh", {"-c", "\"$0\" --cache-dir \"$1\" 2>&1", setup, cache});
    EXPECT_EQ(refused.readLine(), "qvdesk-setup: cannot store \"CacheRes\": the settings file " +
                                      hive + " is damaged: line 1 cannot be read");
    EXPECT_EQ(refused.finish(), 1);

    std::filesystem::remove(hive);
    qvtest::ChildProcess stored(setup, {"--cache-dir", cache});
    EXPECT_EQ(stored.finish(), 0);
}

// A server is registered under the program's machine key, which --setup-dir or --cache-dir
// makes: on fresh settings without it, --server says so, and registers once it is there.
TEST_F(QvDeskEndToEndTest, SetupSaysWhyAServerCannotBeRegisteredWithoutTheProgramsKey)
{
    ASSERT_NO_FATAL_FAILURE(registerQvLink(false));
    const std::string setup = std::string(QVDESK_BIN_DIR) + "/qvdesk-setup";
    // Its messages come on the error output, read here as its output.
    qvtest::ChildProcess refused("/bin/sh",
                                 {"-c", "\"$0\" --server DEMO localhost 7001 7002 2>&1", setup});
    EXPECT_EQ(refused.readLine(),
              "qvdesk-setup: cannot register the server DEMO: the machine settings hold no key "
              "Software\\Velmora\\QVDESK32 to register it under (--setup-dir or --cache-dir "
              "makes it)");
    EXPECT_EQ(refused.finish(), 1);

    qvtest::ChildProcess stored(setup, {"--cache-dir", home_.file("cache"), "--server", "DEMO",
                                        "localhost", "7001", "7002"});
    EXPECT_EQ(stored.finish(), 0);
    win::RegKey entry;
    std::string name;
    ASSERT_EQ(
        entry.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32\\ServerConfig\\Server1"),
        win::ERROR_SUCCESS);
    EXPECT_EQ(entry.getString("ServerName", name), win::ERROR_SUCCESS);
    EXPECT_EQ(name, "DEMO");

    // Run again, the name registered gets the address and ports given, and adds nothing.
    for (const char* run : {"first", "again"}) {
        qvtest::ChildProcess again(setup, {"--server", "DEMO", "10.0.0.7", "7101", "7102"});
        EXPECT_EQ(again.finish(), 0) << run;
    }
    win::RegKey moved;
    std::string address;
    win::DWORD logon = 0;
    win::DWORD report = 0;
    ASSERT_EQ(
        moved.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32\\ServerConfig\\Server1"),
        win::ERROR_SUCCESS);
    EXPECT_EQ(moved.getString("ServerAddress", address), win::ERROR_SUCCESS);
    EXPECT_EQ(address, "10.0.0.7");
    EXPECT_EQ(moved.getDword("LgnPort", logon), win::ERROR_SUCCESS);
    EXPECT_EQ(moved.getDword("RSPort", report), win::ERROR_SUCCESS);
    EXPECT_EQ(logon, 7101u);
    EXPECT_EQ(report, 7102u);
    win::RegKey second;
    EXPECT_NE(
        second.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32\\ServerConfig\\Server2"),
        win::ERROR_SUCCESS);
}

// A registration the machine settings file does not take says why: QvLink's own box, which
// qvdesk-setup prints, names the file and the refusal. Here the file may be read, not written.
TEST_F(QvDeskEndToEndTest, SetupSaysWhyARegistrationCannotBeWritten)
{
    namespace fs = std::filesystem;
    ASSERT_NO_FATAL_FAILURE(registerQvLink(true));
    const std::string hive = win::hiveFilePath(win::HiveId::LocalMachine);
    using P = fs::perms;
    const P readable = P::owner_read | P::group_read | P::others_read;
    const P passable = P::owner_exec | P::group_exec | P::others_exec;
    fs::permissions(registry_.path(), readable | passable);
    for (const auto& file : fs::directory_iterator(registry_.path()))
        fs::permissions(file.path(), readable);
    std::vector<std::string> command{std::string(QVDESK_BIN_DIR) + "/qvdesk-setup",
                                     "--server",
                                     "DEMO",
                                     "localhost",
                                     "7001",
                                     "7002"};
    // Root writes anyway: the run is made as the unprivileged user "nobody".
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no way to run as another user";
        command.insert(command.begin(),
                       {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    std::vector<std::string> args{"-c", "\"$0\" \"$@\" 2>&1"};
    args.insert(args.end(), command.begin(), command.end());
    // Its messages come on the error output, read here as its output.
    qvtest::ChildProcess refused("/bin/sh", args);
    const std::string first = refused.readLine();
    if (first == "qvdesk-setup: QvLink's Client is not registered")
        GTEST_SKIP() << "the unprivileged user cannot load the library";
    EXPECT_EQ(first, "qvdesk-setup: Cannot create key ServerConfig: the settings file " + hive +
                         " cannot be written: access denied");
    EXPECT_EQ(refused.readLine(), "qvdesk-setup: cannot register the server DEMO");
    EXPECT_EQ(refused.finish(), 1);
    fs::permissions(registry_.path(), P::owner_all);
    for (const auto& file : fs::directory_iterator(registry_.path()))
        fs::permissions(file.path(), P::owner_read | P::owner_write);
}

// A server's name or address the code page lacks would be stored with "?" in its place:
// qvdesk-setup refuses it as the registration dialog does, and stores a text typed in
// decomposed form composed. Four runs at once each store their registration.
TEST_F(QvDeskEndToEndTest, SetupChecksWhatItRegistersAndLosesNoRegistration)
{
    ASSERT_NO_FATAL_FAILURE(registerQvLink(true));
    const std::string setup = std::string(QVDESK_BIN_DIR) + "/qvdesk-setup";
    const struct {
        const char* name;
        const char* address;
        int exit;
    } runs[] = {
        {"\xc5\x81\xc3\x93"
         "D\xc5\xb9",
         "10.0.0.1", 1},                 // a capital L with stroke leads
        {"LODZ", "10.0.0.\xc5\xbc", 1},  // a z with dot above ends it
        {"CAFE\xcc\x81", "10.0.0.2", 0}, // E and a combining acute
    };
    for (const auto& run : runs) {
        qvtest::ChildProcess child(setup, {"--server", run.name, run.address, "5559", "5557"});
        EXPECT_EQ(child.finish(), run.exit) << run.name << " " << run.address;
    }
    const auto stored = [] {
        std::vector<std::string> names;
        win::RegKey config;
        if (config.open(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QVDESK32\\ServerConfig") !=
            win::ERROR_SUCCESS)
            return names;
        std::vector<std::string> keys;
        (void)config.subKeyNames(keys);
        for (const std::string& key : keys) {
            win::RegKey entry;
            std::string name;
            if (entry.open(config.get(), key) == win::ERROR_SUCCESS &&
                entry.getString("ServerName", name) == win::ERROR_SUCCESS)
                names.push_back(name);
        }
        return names;
    };
    EXPECT_EQ(stored(), std::vector<std::string>{"CAF\xc9"});

    std::vector<std::unique_ptr<qvtest::ChildProcess>> writers;
    for (int i = 0; i < 4; ++i)
        writers.push_back(std::make_unique<qvtest::ChildProcess>(
            setup, std::vector<std::string>{"--server", "W" + std::to_string(i), "10.0.0.9", "5559",
                                            "5557"}));
    for (const auto& writer : writers)
        EXPECT_EQ(writer->finish(), 0);
    std::vector<std::string> names = stored();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CAF\xc9", "W0", "W1", "W2", "W3"}));
}

TEST_F(QvDeskLogonTest, ALockedUserIsRefusedAndAnExpiredPasswordIsChangedAtTheLogon)
{
    // Lower-case keys enter capitals: the demo users' ids and passwords are typed as is.
    ASSERT_NE(focus("Log On"), 0u);
    logOn("locked", "locked1");
    dismiss("User Id Error");

    // The dialog stays open with the user id kept and the password emptied.
    ASSERT_NE(focus("Log On"), 0u);
    typist_->key(kKeyA, kKeyControl);
    logOn("expired", "old1");
    dismiss("Password has expired");

    // The dialog has grown the new-password rows, and the focus is in the first of them.
    ASSERT_NE(focus("Log On"), 0u);
    typist_->text("fresh1");
    typist_->key(kKeyTab);
    typist_->text("fresh1");
    typist_->key(kKeyReturn);
    EXPECT_TRUE(qvtest::waitFor([&] { return x11::findWindowByTitle(*x_, "Log On") == 0; }))
        << "the logon with the new password did not succeed";

    // A user (level 3) gets no import profiles and no security nodes.
    expectLastNodes("User Profiles", "Custom Indexes");
    EXPECT_EQ(closeMainWindow(), 0) << "qvdesk and the run end when the window closes";
    // The user id of the logon is offered next time; the password is stored nowhere.
    const std::string hive = userHive();
    EXPECT_NE(hive.find("\"Userid\"=\"EXPIRED\""), std::string::npos) << hive;
    EXPECT_EQ(hive.find("FRESH1"), std::string::npos);
    EXPECT_EQ(hive.find("OLD1"), std::string::npos);
}

TEST_F(QvDeskLogonTest, AnAdministratorGetsTheSecurityNodes)
{
    ASSERT_NE(focus("Log On"), 0u);
    logOn("admin", "admin1");
    EXPECT_TRUE(qvtest::waitFor([&] { return x11::findWindowByTitle(*x_, "Log On") == 0; }))
        << "the administrator's logon did not succeed";
    expectLastNodes("Security Groups", "Command Security");
    EXPECT_EQ(closeMainWindow(), 0);
}

} // namespace
