// The box about a file the user named says why it was refused, and where a run that could not
// put its file in place kept what it wrote, once.
#include "desk/common/FileFailure.h"

#include "platform/win/Errors.h"
#include "platform/win/FileErrorText.h"
#include "platform/win/UserPath.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(FileFailure, TheBoxSaysWhyAndWhereTheNewContentsAreKeptOnce)
{
    (void)win::takeKeptCopy();
    EXPECT_EQ(withFileError(QStringLiteral("Export failed"), win::ERROR_ACCESS_DENIED),
              QStringLiteral("Export failed"));
    win::noteKeptCopy("/home/user/notes.txt.new");
    const QString text = withFileError(QStringLiteral("Export failed"), win::ERROR_FILE_INVALID);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Export failed\r\n\r\nAnother file was put under")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("\r\n\r\nWhat was written is kept in /home/user/notes.txt.new.")))
        << text.toStdString();
    EXPECT_EQ(withFileError(QStringLiteral("Export failed"), win::ERROR_DISK_FULL),
              QStringLiteral("Export failed"))
        << "a kept copy told twice";
}

} // namespace
} // namespace desk
