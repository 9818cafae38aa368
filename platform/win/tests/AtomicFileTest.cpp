#include "platform/win/AtomicFile.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/ReplacedFile.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "testing/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A disk that fills while the new contents are written leaves the file as it was and no
// temporary behind, and says the disk is full; the write fails at the byte the room ends at.
TEST(AtomicFile, ADiskThatFillsPartWayLeavesTheFileWholeAndNoTemporary)
{
    qvtest::TempDir dir;
    const std::string p = dir.write("hive.reg", "old contents");
    for (const std::int64_t room : {0, 1, 7, 11}) {
        SCOPED_TRACE(room);
        SetLastError(0);
        {
            const DiskRoomForTests disk(room);
            EXPECT_FALSE(writeFileAtomically(p, "the new contents, longer"));
        }
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
        EXPECT_EQ(dir.read("hive.reg"), "old contents");
        EXPECT_EQ(entries(dir.path()), 1u);
    }
    ASSERT_TRUE(writeFileAtomically(p, "the new contents, longer"));
    EXPECT_EQ(dir.read("hive.reg"), "the new contents, longer");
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

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A process id that has just ended: a child that exited at once and was reaped.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// A file handed to one caller alone takes a name only where none stands, never replacing
// another's file; a name taken meanwhile leaves the data for the next one.
TEST(AtomicFile, ANewFileNeverReplacesAnother)
{
    qvtest::TempDir dir;
    dir.write("a.pdf", "another's");
    AtomicFileWriter w(dir.file("a.pdf"), FileAccess::OwnerOnly);
    ASSERT_TRUE(w.write("mine"));
    EXPECT_EQ(w.commitNew(dir.file("a.pdf")), NewFile::Taken);
    EXPECT_EQ(w.commitNew(dir.file("a_1.pdf")), NewFile::Made);
    EXPECT_EQ(w.target(), dir.file("a_1.pdf"));
    EXPECT_EQ(dir.read("a.pdf"), "another's");
    EXPECT_EQ(dir.read("a_1.pdf"), "mine");
    EXPECT_EQ(modeOf(dir.file("a_1.pdf")), 0600u) << "the user's alone";
    EXPECT_EQ(entries(dir.path()), 2u) << "no temporary is left";
}

// A temporary is named for the program writing it, so that one left by a program that
// ended can go without touching one a running program is still writing.
TEST(AtomicFile, OnlyTemporariesOfEndedProgramsAreRemoved)
{
    qvtest::TempDir dir;
    const std::string ended = ".r.pdf." + std::to_string(endedProcess()) + ".Ab12Cd";
    const std::string running = ".r.pdf.1.Xy34Zw"; // process 1 runs as long as the system
    dir.write(ended, "cut off");
    dir.write(running, "in progress");
    dir.write(".settings", "a hidden file of another kind");
    dir.write("r.pdf", "a finished file");
    AtomicFileWriter own(dir.file("r.pdf"));
    ASSERT_TRUE(own.write("being written"));
    removeStaleTemporaries(dir.path());
    EXPECT_FALSE(dir.exists(ended));
    EXPECT_TRUE(dir.exists(running));
    EXPECT_TRUE(dir.exists(".settings"));
    EXPECT_TRUE(dir.exists("r.pdf"));
    EXPECT_TRUE(std::filesystem::exists(own.tempPath())) << "this program's own stays";
    EXPECT_TRUE(own.commit());
    EXPECT_EQ(dir.read("r.pdf"), "being written");
}

// Only the temporaries of the one target go: a target whose name begins with that one's
// (settings.old beside settings) has writers of its own, which may be writing this moment.
TEST(AtomicFile, LeftTemporariesAreThoseOfTheTargetAlone)
{
    qvtest::TempDir dir;
    const std::string own = ".settings." + std::to_string(endedProcess()) + ".Ab12Cd";
    const std::string older = ".settings.Ef56Gh"; // as writers named them before
    const std::string other = ".settings.old.1.Xy34Zw";
    for (const std::string& name : {own, older, other})
        dir.write(name, "left");
    removeLeftTemporaries(dir.file("settings"));
    EXPECT_FALSE(dir.exists(own));
    EXPECT_FALSE(dir.exists(older));
    EXPECT_TRUE(dir.exists(other)) << "settings.old's writer holds another lock";
}
