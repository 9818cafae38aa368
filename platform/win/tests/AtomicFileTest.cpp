#include "platform/win/AtomicFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "testing/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace win;

namespace {
std::size_t entries(const std::string& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}
} // namespace

TEST(AtomicFile, ReplacesTheTargetWhole)
{
    qvtest::TempDir dir;
    const std::string p = dir.write("hive.reg", "old");
    ASSERT_TRUE(writeFileAtomically(p, "new contents"));
    EXPECT_EQ(dir.read("hive.reg"), "new contents");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, UncommittedWriterLeavesTargetAndNoTemporary)
{
    qvtest::TempDir dir;
    const std::string p = dir.write("hive.reg", "old");
    {
        AtomicFileWriter w(p);
        ASSERT_TRUE(w.ok());
        ASSERT_TRUE(w.write("half"));
        EXPECT_TRUE(std::filesystem::exists(w.tempPath()));
    }
    EXPECT_EQ(dir.read("hive.reg"), "old");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, MissingDirectoryFailsWithLastError)
{
    qvtest::TempDir dir;
    SetLastError(0);
    EXPECT_FALSE(writeFileAtomically(dir.file("no/such/file"), "x"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    std::string out;
    EXPECT_FALSE(readWholeFile(dir.file("missing"), out));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
