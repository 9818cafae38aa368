// The one check that keeps the named objects' directory and the services' run directory
// to their user.
#include "platform/ipc/PrivateDirectory.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/UserPath.h"
#include "testing/PlantedLinks.h"
#include "testing/ScopedCurrentDirectory.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class PrivateDirectory : public qvtest::TempDirTest {};

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST_F(PrivateDirectory, AMissingDirectoryIsMadeForTheUserAlone)
{
    const std::string path = dir.file("objects");
    const mode_t previous = ::umask(0);
    const bool made = ipc::makePrivateDirectory(path);
    ::umask(previous);
    ASSERT_TRUE(made);
    EXPECT_EQ(modeOf(path), 0700u);
    EXPECT_TRUE(ipc::makePrivateDirectory(path)) << "an existing private directory is taken";
}

TEST_F(PrivateDirectory, ADirectoryOthersMayUseIsRefused)
{
    const std::string path = dir.file("objects");
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    for (const mode_t mode : {0750, 0705, 0701, 0770, 0710}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        win::SetLastError(0);
        EXPECT_FALSE(ipc::makePrivateDirectory(path));
        EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
        EXPECT_EQ(modeOf(path), mode) << "refused as it is, not repaired";
    }
}

// A folder on the way that another user's link stands for (the first part, one in the middle)
// is not where the private folder is made: the user's own folder behind the link stays as it
// was. The same links of the user's own are followed.
TEST_F(PrivateDirectory, AFolderOnTheWayThatIsAnotherUsersLinkIsNotUsed)
{
    qvtest::plantLinks(dir);
    const qvtest::ScopedCurrentDirectory in(dir.path());
    ASSERT_TRUE(in.entered());
    for (const char* folder : {"shared/a/b/objects", "public/reports/b/objects"}) {
        SCOPED_TRACE(folder);
        {
            const win::LinksTakenAsAnotherUsers planted(::geteuid());
            win::SetLastError(0);
            EXPECT_FALSE(ipc::makePrivateDirectory(folder));
            EXPECT_EQ(win::GetLastError(), win::ERROR_STOPPED_ON_SYMLINK);
        }
        EXPECT_FALSE(dir.exists("own/a/b/objects")) << "made through another user's link";
        EXPECT_TRUE(ipc::makePrivateDirectory(folder));
        EXPECT_TRUE(dir.exists("own/a/b/objects"));
        ASSERT_EQ(::rmdir(dir.file("own/a/b/objects").c_str()), 0);
    }
}

TEST_F(PrivateDirectory, WhatIsNotARealDirectoryIsRefused)
{
    const std::string target = dir.file("target");
    ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(ipc::makePrivateDirectory(link));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);

    const std::string file = dir.write("file", "");
    EXPECT_FALSE(ipc::makePrivateDirectory(file));
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);

    EXPECT_FALSE(ipc::makePrivateDirectory(dir.file("missing/objects")));
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

} // namespace
