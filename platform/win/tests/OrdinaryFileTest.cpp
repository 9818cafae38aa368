// Only an ordinary file is opened to be read: a pipe, a device or a folder under the name is
// refused at once, never waited on.
#include "platform/win/OrdinaryFile.h"
#include "platform/win/UserPath.h"
#include "testing/InChild.h"
#include "testing/LeaseHolder.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(OrdinaryFile, ANameThatHoldsNoOrdinaryFileIsRefusedWithoutWaiting)
{
    qvtest::TempDir dir;
    const std::string pipe = dir.path() + "/pipe.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() + "/folder.bmp");
    for (const std::string& path : {pipe, dir.path() + "/folder.bmp", std::string("/dev/null"),
                                    dir.path() + "/missing.bmp"}) {
        SCOPED_TRACE(path);
        auto opening = std::async(std::launch::async,
                                  [&] { return static_cast<bool>(win::openOrdinaryFile(path)); });
        // Generous, for a loaded machine: a refused open takes no time at all.
        const bool came = opening.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // A writer lets an open still waiting on the pipe go on, so the test ends either way.
        if (!came) ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        EXPECT_TRUE(came) << "the open waited for a writer";
        EXPECT_FALSE(opening.get()) << "opened as a file";
    }
}

// An ordinary file is opened as any other read would open it, and told what it is.
TEST(OrdinaryFile, AnOrdinaryFileIsOpenedForBlockingReadsWithItsSize)
{
    qvtest::TempDir dir;
    const std::string path = dir.write("in.bmp", "BM picture");
    struct stat info {};
    const win::UniqueFd fd = win::openOrdinaryFile(path, &info);
    ASSERT_TRUE(fd);
    EXPECT_EQ(info.st_size, 10);
    EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
    char bytes[16] = {};
    EXPECT_EQ(::read(fd.get(), bytes, sizeof bytes), 10);
    EXPECT_EQ(std::string(bytes, 10), "BM picture");
}

// A file server on this machine holds a lease on the file: an open that does not wait is
// refused with "try again", where a reading open makes the holder give it back and goes on.
// Such a picture or file to import is an ordinary file and is opened.
TEST(OrdinaryFile, AFileAServerHoldsALeaseOnIsOpenedOnceTheServerGivesItBack)
{
    qvtest::TempDir dir;
    const std::string path = dir.write("leased.bmp", "BM picture");
    const qvtest::LeaseHolder server(path, qvtest::LeaseHolder::Kind::Write);
    if (!server.held()) GTEST_SKIP() << "no leases on this file system";
    struct stat info {};
    const win::UniqueFd fd = win::openOrdinaryFile(path, &info);
    ASSERT_TRUE(fd) << "refused: " << errno;
    EXPECT_EQ(info.st_size, 10);
}

// Where there is no process file system to reopen a name through (a sandbox or container
// without one), a file a server holds a lease on is opened all the same once the server gives
// it back, by either opener, as where there is one.
TEST(OrdinaryFile, AFileAServerHoldsALeaseOnIsOpenedAlsoWithoutAProcessFileSystem)
{
    qvtest::TempDir dir;
    const std::string read = dir.write("leased.bmp", "BM picture");
    const std::string appended = dir.write("leased.csv", "a;b");
    const qvtest::LeaseHolder readServer(read, qvtest::LeaseHolder::Kind::Write);
    const qvtest::LeaseHolder appendServer(appended, qvtest::LeaseHolder::Kind::Write);
    if (!readServer.held() || !appendServer.held()) GTEST_SKIP() << "no leases on this file system";
    const int status = qvtest::inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            return 77;
        if (!win::openOrdinaryFile(read)) return 1;
        win::UserPath name;
        if (name.resolve(appended) != 0 || !name.open(O_WRONLY | O_APPEND)) return 2;
        return 0;
    });
    if (status == 77) GTEST_SKIP() << "no file systems of its own for a process here";
    EXPECT_NE(status, 1) << "the file to read was refused";
    EXPECT_NE(status, 2) << "the file to append to was refused";
    EXPECT_EQ(status, 0);
}

} // namespace
