// A program's own folder below a shared cache directory: what it deletes is its own and
// that of programs that have ended, never a running program's nor anything of the user's.
#include "platform/win/ProgramCacheFolder.h"

#include "testing/Eventually.h"
#include "testing/OtherCacheProgram.h"
#include "testing/TempDir.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace win;
using qvtest::OtherCacheProgram;

namespace {

namespace fs = std::filesystem;

TEST(ProgramCacheFolder, IsOneFolderOfThisProgramMadeOnceAndForTheUserAlone)
{
    qvtest::TempDir cache;
    const auto folder = programCacheFolder(cache.path());
    ASSERT_TRUE(folder);
    EXPECT_EQ(fs::path(*folder).parent_path(), fs::path(cache.path()));
    EXPECT_EQ(programCacheFolder(cache.path() + "/"), folder) << "the same directory";
    EXPECT_EQ(fs::status(*folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // Removed at the end, and made anew when asked for again.
    removeProgramCacheFolder(cache.path());
    EXPECT_FALSE(fs::exists(*folder));
    const auto again = programCacheFolder(cache.path());
    ASSERT_TRUE(again);
    EXPECT_NE(again, folder);
    removeProgramCacheFolder(cache.path());

    EXPECT_FALSE(programCacheFolder(cache.file("missing")));
    EXPECT_FALSE(programCacheFolder(""));
}

TEST(ProgramCacheFolder, CleaningTakesOnlyTheFoldersOfEndedPrograms)
{
    qvtest::TempDir cache;
    // The user's own files and folders, one of them named like ours but without the lock.
    for (const char* own : {"report.pdf", "REPORT.PDF", "qvcache.mine/letter.pdf", "docs/a.pdf"})
        cache.write(own, "%PDF");
    OtherCacheProgram running(cache.path());
    OtherCacheProgram ended(cache.path());
    ASSERT_FALSE(running.folder().empty());
    ASSERT_FALSE(ended.folder().empty());
    ended.finish();
    const auto own = programCacheFolder(cache.path());
    ASSERT_TRUE(own);
    std::ofstream(*own + "/mine.pdf") << "%PDF";

    removeEndedProgramFolders(cache.path());

    EXPECT_FALSE(fs::exists(ended.folder()));
    EXPECT_TRUE(fs::exists(running.folder() + "/r1.pdf")) << "a running program's file stays";
    EXPECT_TRUE(fs::exists(*own + "/mine.pdf")) << "so does this program's";
    for (const char* kept : {"report.pdf", "REPORT.PDF", "qvcache.mine/letter.pdf", "docs/a.pdf"})
        EXPECT_TRUE(cache.exists(kept)) << kept;

    // Its program ended, the other folder goes at the next cleaning.
    const std::string other = running.folder();
    running.finish();
    removeEndedProgramFolders(cache.path());
    EXPECT_FALSE(fs::exists(other));
    removeProgramCacheFolder(cache.path());
    EXPECT_FALSE(fs::exists(*own));
    EXPECT_TRUE(cache.exists("report.pdf"));
}

} // namespace

namespace {

// A program that makes its folder, puts a file in it and ends: normally (exit) or as if
// killed (_exit, no exit handlers). Its folder's path, told through a pipe.
std::string folderOfAProgramThatEnds(const std::string& cache, bool normally)
{
    int toParent[2];
    if (::pipe(toParent) != 0) return {};
    std::fflush(nullptr); // the child's exit flushes nothing twice
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(toParent[0]);
        const auto folder = programCacheFolder(cache);
        if (folder) std::ofstream(*folder + "/r1.pdf") << "%PDF";
        const std::string said = folder.value_or("");
        [[maybe_unused]] const auto written = ::write(toParent[1], said.data(), said.size());
        ::close(toParent[1]);
        if (normally) std::exit(0);
        ::_exit(0);
    }
    ::close(toParent[1]);
    std::string folder;
    char c;
    while (pid > 0 && ::read(toParent[0], &c, 1) == 1)
        folder += c;
    ::close(toParent[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return folder;
}

} // namespace

// Any program that ends takes its folder with it, not qvdesk alone; one killed leaves it to
// the next cleaning.
TEST(ProgramCacheFolder, AProgramThatEndsTakesItsFolderWithIt)
{
    qvtest::TempDir cache;
    const std::string ended = folderOfAProgramThatEnds(cache.path(), true);
    ASSERT_FALSE(ended.empty());
    EXPECT_FALSE(fs::exists(ended));
    const std::string killed = folderOfAProgramThatEnds(cache.path(), false);
    ASSERT_FALSE(killed.empty());
    EXPECT_TRUE(fs::exists(killed + "/r1.pdf"));
    removeEndedProgramFolders(cache.path());
    EXPECT_FALSE(fs::exists(killed));
}

namespace {

// Opens every FIFO below `folder` for writing, so that a reader blocked on one goes on.
void releaseFifos(const std::string& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (fs::is_fifo(it->symlink_status())) {
            if (const int fd = ::open(it->path().c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        }
}

} // namespace

// A cache directory others share (a "CacheRes" of /tmp): a folder named like a program's,
// planted there with a pipe for its lock file or for its record of hand-overs, holds no
// start of the program; and another user's folder is never this program's to open or take.
TEST(ProgramCacheFolder, AFolderPlantedInASharedCacheDirectoryNeitherHoldsNorMisleadsTheSweep)
{
    qvtest::TempDir cache;
    const std::string pipeLock = cache.file("qvcache.pipeLk");
    const std::string pipeRecord = cache.file("qvcache.pipeRc");
    const std::string others = cache.file("qvcache.others");
    ASSERT_TRUE(fs::create_directory(pipeLock));
    ASSERT_EQ(::mkfifo((pipeLock + "/.qvcache.lock").c_str(), 0600), 0);
    ASSERT_TRUE(fs::create_directory(pipeRecord));
    std::ofstream(pipeRecord + "/.qvcache.lock").flush();
    ASSERT_EQ(::mkfifo((pipeRecord + "/.handed-to").c_str(), 0600), 0);
    ASSERT_TRUE(fs::create_directory(others));
    std::ofstream(others + "/.qvcache.lock").flush();
    std::ofstream(others + "/their.pdf") << "%PDF";
    constexpr uid_t kSomeoneElse = 65534;
    const bool ownedByOthers =
        ::geteuid() == 0 && ::chown(others.c_str(), kSomeoneElse, kSomeoneElse) == 0 &&
        ::chown((others + "/.qvcache.lock").c_str(), kSomeoneElse, kSomeoneElse) == 0;

    std::atomic<bool> swept = false;
    std::thread sweep([&] {
        removeEndedProgramFolders(cache.path());
        swept = true;
    });
    EXPECT_TRUE(qvtest::eventually([&] { return swept.load(); }))
        << "the sweep waits on a pipe planted in the cache directory";
    // A sweep caught on a pipe is let go, so that the test ends.
    EXPECT_TRUE(qvtest::eventually([&] {
        releaseFifos(cache.path());
        return swept.load();
    }));
    sweep.join();
    if (ownedByOthers) {
        EXPECT_TRUE(fs::exists(others + "/their.pdf")) << "another user's folder was taken";
    }
}
