// A program's own folder below a shared cache directory: what it deletes is its own and
// that of programs that have ended, never a running program's nor anything of the user's.
#include "platform/win/ProgramCacheFolder.h"

#include "testing/OtherCacheProgram.h"
#include "testing/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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
