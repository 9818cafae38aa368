#include "platform/win/FileMode.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cstddef>
#include <cstdlib>

using namespace win;

namespace {

// From here on the process is killed by any umask call: setting the mask, even for a
// moment, would give a file another thread creates meanwhile the wrong mode.
bool forbidUmask()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_umask, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

mode_t directoryModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

} // namespace

TEST(FileMode, TheMaskIsReadWithoutSettingIt)
{
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
        SCOPED_TRACE(mask);
        EXPECT_EXIT(
            {
                ::umask(mask);
                if (!forbidUmask()) std::exit(2);
                const bool right = processUmask() == mask && userFileMode() == (0666 & ~mask);
                std::exit(right ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(FileMode, AnOwnerOnlyDirectoryIsMadeWhateverTheMask)
{
    qvtest::TempDir dir;
    const mode_t previous = ::umask(0277);
    const bool made = makeOwnerOnlyDirectory(dir.file("cache"));
    ::umask(previous);
    ASSERT_TRUE(made);
    EXPECT_EQ(directoryModeOf(dir.file("cache")), 0700u);
    // One that is there is taken as it is; a file in its place is no directory.
    EXPECT_TRUE(makeOwnerOnlyDirectory(dir.file("cache")));
    dir.write("plain", "");
    EXPECT_FALSE(makeOwnerOnlyDirectory(dir.file("plain")));
    EXPECT_FALSE(makeOwnerOnlyDirectory(dir.file("no/such/parent")));
}
