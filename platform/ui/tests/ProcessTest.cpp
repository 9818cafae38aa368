// Programs start with argument lists: what would be shell syntax stays one argument.
#include "platform/ui/Process.h"
#include "testing/Eventually.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(Process, ArgumentsAreNeverReadByAShell)
{
    ScopedService<ProcessLauncher> real(nullptr); // start real programs
    qvtest::TempDir dir;
    const std::string name = "a;b $(touch pwned) 'c'.pdf";
    qint64 pid = 0;
    ASSERT_TRUE(
        startProgram(QStringLiteral("touch"), {QString::fromStdString(dir.file(name))}, &pid));
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(qvtest::eventually([&] { return dir.exists(name); }));
    EXPECT_FALSE(dir.exists("pwned"));
    EXPECT_FALSE(startProgram(QString(), {}));
    EXPECT_FALSE(startProgram(QString::fromStdString(dir.file("no-such-program")), {}));
}

} // namespace
} // namespace ui
