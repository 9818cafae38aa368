#include "unhook/UninstallHook.h"

#include "platform/ui/MessageBox.h"
#include "platform/win/Socket.h"
#include "testing/QtApp.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

const char* const kWarning =
    "The Quivra Client uninstall procedure will uninstall the following:\n"
    "          - All the registry entries for the client.\n"
    "          - All the executables and programs used by the client.\n\n"
    "Quivra client will not work on this machine as well as on any other workstation that "
    "uses these files.\n\n"
    "Are you sure you want to continue? (Click OK to continue, Cancel to exit from the "
    "uninstall).";

const char* const kCompleted =
    "The Quivra Client uninstall procedure has completed successfully.\n\n"
    "Note: Quivra Client uninstall may not remove the following items:\n\n"
    "   - Resource files created since the installation\n"
    "   - CacheRes directory- if any cached resources exist.\n"
    "You will need to manually remove these components to complete the uninstall.";

// Makes one of the hook's calls in a host process of its own with `environment`: what the
// host printed once it ended normally, or nothing. Bounded, so that a hook that hangs fails
// the test instead of holding it.
std::optional<std::string> hostCall(const QProcessEnvironment& environment, const char* call)
{
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(QVUNHOOK_CALL),
               {QStringLiteral(QVUNHOOK_LIBRARY), QString::fromLatin1(call)});
    if (!host.waitForFinished(120000)) {
        ADD_FAILURE() << call << " did not return";
        host.kill();
        (void)host.waitForFinished(-1);
        return std::nullopt;
    }
    if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
        ADD_FAILURE() << call << " ended its host";
        return std::nullopt;
    }
    return host.readAllStandardOutput().toStdString();
}

// The hook as an uninstaller sees it: loaded by path, the calls found by name.
struct LoadedHook {
    LoadedHook() : library(dlopen(QVUNHOOK_LIBRARY, RTLD_NOW | RTLD_LOCAL))
    {
        if (library == nullptr) return;
        initialize = reinterpret_cast<unhook::HookFunction>(dlsym(library, "UninstInitialize"));
        uninitialize = reinterpret_cast<unhook::HookFunction>(dlsym(library, "UninstUnInitialize"));
    }
    ~LoadedHook()
    {
        if (library != nullptr) dlclose(library);
    }
    void* library;
    unhook::HookFunction initialize = nullptr;
    unhook::HookFunction uninitialize = nullptr;
};

TEST(UninstallHook, WarningAnswersZeroOnlyForOk)
{
    qvtest::qtApp();
    LoadedHook hook;
    ASSERT_NE(hook.initialize, nullptr);
    struct Case {
        std::int32_t answer;
        std::int32_t expected;
        std::int32_t unused1;
        std::int32_t unused2;
    };
    for (const Case& c : {Case{ui::vbOK, 0, 0, 0}, Case{ui::vbCancel, -1, 0, 0},
                          Case{ui::vbOK, 0, -1, 123456}, Case{ui::vbCancel, -1, 7, -7}}) {
        ui::ScopedService<ui::MessageBoxService> boxes(
            std::make_shared<qvtest::ScriptedMessageBoxes>());
        auto& scripted = static_cast<qvtest::ScriptedMessageBoxes&>(*boxes);
        scripted.answer(c.answer);
        EXPECT_EQ(hook.initialize(0, c.unused1, c.unused2), c.expected);
        ASSERT_EQ(scripted.boxes().size(), 1u);
        EXPECT_EQ(scripted.boxes()[0].text.toStdString(), kWarning);
        EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Quivra Client uninstall"));
        EXPECT_EQ(scripted.boxes()[0].style, 0x31);
    }
}

TEST(UninstallHook, NoticeAlwaysAnswersZero)
{
    qvtest::qtApp();
    LoadedHook hook;
    ASSERT_NE(hook.uninitialize, nullptr);
    ui::ScopedService<ui::MessageBoxService> boxes(
        std::make_shared<qvtest::ScriptedMessageBoxes>());
    auto& scripted = static_cast<qvtest::ScriptedMessageBoxes&>(*boxes);
    scripted.answer(ui::vbOK);
    EXPECT_EQ(hook.uninitialize(0, 99, -99), 0);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].text.toStdString(), kCompleted);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Quivra Client uninstall"));
    EXPECT_EQ(scripted.boxes()[0].style, 0x40);
}

// The real box, offscreen: Esc dismisses it as Cancel does, Enter takes OK.
TEST(UninstallHook, RealBoxEscapeCancelsAndEnterAccepts)
{
    qvtest::qtApp();
    LoadedHook hook;
    ASSERT_NE(hook.initialize, nullptr);
    ui::ScopedService<ui::MessageBoxService> realBoxes(nullptr);
    for (const auto& [key, expected] :
         {std::pair{Qt::Key_Escape, -1}, std::pair{Qt::Key_Return, 0}}) {
        QString seenCaption;
        QTimer::singleShot(0, [&seenCaption, key = key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenCaption = box->windowTitle();
            QTest::keyClick(box, key);
        });
        EXPECT_EQ(hook.initialize(0, 0, 0), expected);
        EXPECT_EQ(seenCaption, QStringLiteral("Quivra Client uninstall"));
    }
}

// An uninstaller run where no box can be shown is stopped, as by Cancel.
TEST(UninstallHook, RunnerWithoutDisplayStops)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess runner;
    runner.setProcessEnvironment(environment);
    runner.start(QStringLiteral(QVUNHOOK_RUN), {QStringLiteral(QVUNHOOK_LIBRARY)});
    ASSERT_TRUE(runner.waitForFinished(120000));
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(runner.exitCode(), 1);
    EXPECT_EQ(runner.readAllStandardOutput().toStdString(), "UninstInitialize -1\n");
}

// A platform named, or a Wayland session named, whose display does not answer: the hook
// answers as when no box can be shown and its host goes on. So does a platform that shows
// nothing a user could answer.
TEST(UninstallHook, PlatformWithoutAnAnsweringDisplayNeverEndsTheHost)
{
    struct Case {
        const char* platform; // QT_QPA_PLATFORM; null: unset
        const char* wayland;  // WAYLAND_DISPLAY; null: unset
    };
    const Case cases[] = {
        {"xcb", nullptr},
        {"xcb:nograb", nullptr},
        {"wayland", "qvunhook-no-compositor"},
        {"wayland;xcb", "qvunhook-no-compositor"},
        {nullptr, "qvunhook-no-compositor"},
        {"offscreen", nullptr},
    };
    const QString noServer = QStringLiteral(":31999"); // no X server listens there
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "-") + " " +
                     (c.wayland ? c.wayland : "-"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), noServer);
        for (const auto& [name, value] :
             {std::pair{"QT_QPA_PLATFORM", c.platform}, std::pair{"WAYLAND_DISPLAY", c.wayland}}) {
            if (value)
                environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            else
                environment.remove(QString::fromLatin1(name));
        }
        for (const auto& [call, expected] :
             {std::pair{"UninstInitialize", -1}, std::pair{"UninstUnInitialize", 0}})
            EXPECT_EQ(hostCall(environment, call),
                      std::string(call) + " " + std::to_string(expected) + "\n");
    }
}

// A display that takes the connection and then never answers (a forwarded connection whose
// far end is gone): the hook's display check gives up within its limit and the hook
// answers as when no box can be shown. The host runs in a process of its own, bounded, so
// that a hook that hangs fails the test instead of holding it.
TEST(UninstallHook, DisplayThatNeverAnswersIsGivenUpInTime)
{
    // An X display over TCP is port 6000 plus its number; the listener accepts
    // connections into its queue and never reads or writes.
    win::Socket silent;
    int number = 0;
    for (int n = 150; n < 400 && number == 0; ++n)
        if (silent.listen("127.0.0.1", static_cast<std::uint16_t>(6000 + n), 8)) number = n;
    ASSERT_NE(number, 0) << "no free display port";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:%1").arg(number));
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [call, expected] :
         {std::pair{"UninstInitialize", -1}, std::pair{"UninstUnInitialize", 0}})
        EXPECT_EQ(hostCall(environment, call),
                  std::string(call) + " " + std::to_string(expected) + "\n");
}

} // namespace
