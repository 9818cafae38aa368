// The one rule for a file the user named and a run replaces: what stands at the name
// before, what the run writes and how it ends, and what stands there after.
#include "platform/win/ReplacedFile.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/FileErrorText.h"
#include "testing/InChild.h"
#include "testing/LeaseHolder.h"
#include "testing/PipeReader.h"
#include "testing/SwappedInFile.h"
#include "testing/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace win;

namespace {

bool writeTo(const ReplacedFile& file, const std::string& bytes)
{
    return writeWhole(file.fd(), bytes) == 0;
}

mode_t permissionBits(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::size_t filesIn(const std::string& dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

} // namespace

// Two runs into a file not there yet: the second is refused while the first is written, as
// for a file that stands, rather than both going on and the later one dropping what the first
// put in place; once the first is over, the file is free again.
TEST(ReplacedFile, ASecondRunIntoANewFileIsRefusedWhileTheFirstIsWritten)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("new.pdf");
    ReplacedFile first;
    ASSERT_EQ(first.open(path), 0u);
    ASSERT_TRUE(writeTo(first, "FIRST"));
    ReplacedFile second;
    EXPECT_EQ(second.open(path), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(first.commit(), 0u);
    EXPECT_EQ(dir.read("new.pdf"), "FIRST");
    EXPECT_EQ(second.open(path), 0u) << "free again once the first run is over";
    second.abandon();
    EXPECT_EQ(dir.read("new.pdf"), "FIRST");
}

// A program this one starts while a run is being written (a viewer, a mail program, started
// from another window meanwhile) lives on after the run: the file the run put in place is the
// user's to write again at once, not held by that program until it ends.
TEST(ReplacedFile, AProgramStartedDuringARunLeavesTheFileFreeForTheNextRun)
{
    qvtest::TempDir dir;
    const std::string path = dir.write("report.pdf", "OLD");
    ReplacedFile run;
    ASSERT_EQ(run.open(path), 0u);
    ASSERT_TRUE(writeTo(run, "NEW"));

    // The started program waits for its input to end.
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    ASSERT_EQ(posix_spawn_file_actions_init(&actions), 0);
    ASSERT_EQ(posix_spawn_file_actions_adddup2(&actions, input[0], 0), 0);
    pid_t started = 0;
    char cat[] = "cat";
    char* argv[] = {cat, nullptr};
    char* envp[] = {nullptr};
    const int spawned = ::posix_spawnp(&started, "cat", &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ASSERT_EQ(spawned, 0);

    EXPECT_EQ(run.commit(), 0u);
    ReplacedFile next;
    EXPECT_EQ(next.open(path), 0u) << "held by the program started during the first run";
    next.abandon();

    ::close(input[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(started, &status, 0), started);
    EXPECT_EQ(dir.read("report.pdf"), "NEW");
}

// Every way a run can meet a regular file or its absence: the contents, mode and links
// after a commit, and nothing changed (nothing left beside it) after an abandoned run.
TEST(ReplacedFile, ARegularFileKeepsItsModeAndLinksAndAFailedRunChangesNothing)
{
    {
        for (const bool commit : {true, false}) {
            const struct {
                const char* what;
                bool exists;
                mode_t mode;
                bool linked;
                bool throughSymlink;
            } cases[] = {
                {"new file", false, 0, false, false},
                {"existing 0664", true, 0664, false, false},
                {"existing 0600", true, 0600, false, false},
                {"existing 0640 with another hard link", true, 0640, true, false},
                {"through a symbolic link", true, 0664, false, true},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (commit ? ", committed" : ", abandoned"));
                qvtest::TempDir dir;
                const std::string file = dir.file("out.pdf");
                const std::string link = dir.file("link.pdf");
                if (c.exists) {
                    dir.write("out.pdf", "OLD");
                    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
                }
                if (c.linked) {
                    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
                }
                if (c.throughSymlink) {
                    ASSERT_EQ(::symlink("out.pdf", link.c_str()), 0);
                }
                const std::string named = c.throughSymlink ? link : file;
                const std::size_t before = filesIn(dir.path());
                {
                    ReplacedFile replaced;
                    ASSERT_EQ(replaced.open(named), 0u);
                    ASSERT_TRUE(writeTo(replaced, "NEW CONTENTS"));
                    if (commit) {
                        EXPECT_EQ(replaced.commit(), 0u);
                    } else {
                        replaced.abandon();
                    }
                }
                EXPECT_EQ(filesIn(dir.path()), commit && !c.exists ? before + 1 : before)
                    << "nothing of the run is left beside the file";
                if (!commit) {
                    EXPECT_EQ(dir.exists("out.pdf"), c.exists);
                    if (c.exists) {
                        EXPECT_EQ(dir.read("out.pdf"), "OLD");
                    }
                    continue;
                }
                EXPECT_EQ(dir.read("out.pdf"), "NEW CONTENTS");
                if (c.exists) {
                    EXPECT_EQ(permissionBits(file), c.mode);
                }
                if (c.linked) {
                    EXPECT_EQ(dir.read("link.pdf"), "NEW CONTENTS") << "still one file";
                }
                if (c.throughSymlink) {
                    struct stat info {};
                    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
                    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
                }
            }
        }
    }
}

// A pipe, read or not, and a device (reached through a link of the user's) are refused at
// once: a reader that never reads would hold the run, and the window, for ever.
TEST(ReplacedFile, APipeOrADeviceIsRefusedAtOnce)
{
    qvtest::TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = dir.file("device");
    ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    {
        ReplacedFile replaced;
        EXPECT_EQ(replaced.open(pipe), ERROR_BAD_FILE_TYPE) << "a pipe nobody reads";
        EXPECT_EQ(replaced.open(device), ERROR_BAD_FILE_TYPE) << "a device";
    }
    qvtest::PipeReader reader(pipe);
    ASSERT_TRUE(reader.open());
    {
        ReplacedFile replaced;
        EXPECT_EQ(replaced.open(pipe), ERROR_BAD_FILE_TYPE) << "a pipe that is read";
        EXPECT_EQ(replaceFileWith(pipe, "P"), ERROR_BAD_FILE_TYPE);
    }
    EXPECT_EQ(reader.stop(), "");
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
    EXPECT_EQ(filesIn(dir.path()), 2u);
}

TEST(ReplacedFile, RefusesADirectoryAReadOnlyFileAndASecondRun)
{
    qvtest::TempDir dir;
    const std::string readOnly = dir.write("readonly.pdf", "KEEP");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string busy = dir.write("busy.pdf", "FIRST");
    const struct {
        std::string path;
        DWORD error;
    } cases[] = {
        {dir.path(), ERROR_ACCESS_DENIED},
        {readOnly, ERROR_ACCESS_DENIED},
        {"", ERROR_PATH_NOT_FOUND},
        {dir.file("no/such/dir.pdf"), ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        ReplacedFile replaced;
        EXPECT_EQ(replaced.open(c.path), c.error) << c.path;
    }
    EXPECT_EQ(dir.read("readonly.pdf"), "KEEP");

    ReplacedFile first;
    ASSERT_EQ(first.open(busy), 0u);
    ReplacedFile second;
    EXPECT_EQ(second.open(busy), ERROR_SHARING_VIOLATION);
    first.abandon();
    EXPECT_EQ(second.open(busy), 0u) << "free again once the first run is over";
}

// A program killed while it printed into a file leaves the temporary it wrote: the next run
// on that file takes it away, with no other program's that is still writing, so that the
// hidden copies of killed runs do not pile up beside the user's file.
TEST(ReplacedFile, ARunTakesAwayWhatAKilledRunOnTheSameFileLeft)
{
    qvtest::TempDir dir;
    const std::string existing = dir.write("report.pdf", "BEFORE");
    const std::string fresh = dir.file("fresh.pdf");
    // A child that opens a run on `target`, writes part of it and waits to be killed.
    const auto killedWriter = [](const std::string& target, bool kill) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ReplacedFile run;
            if (run.open(target) != 0 || ::write(run.fd(), "HALF", 4) != 4) ::_exit(1);
            if (::write(ready[1], "x", 1) != 1) ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        if (kill) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        return child;
    };
    (void)killedWriter(existing, true);
    (void)killedWriter(fresh, true);
    const pid_t live = killedWriter(dir.file("live.pdf"), false);
    ASSERT_EQ(filesIn(dir.path()), 4u) << "report.pdf and three temporaries";

    for (const std::string& target : {existing, fresh}) {
        ReplacedFile run;
        ASSERT_EQ(run.open(target), 0u) << target;
        ASSERT_EQ(::write(run.fd(), "AFTER", 5), 5);
        EXPECT_EQ(run.commit(), 0u);
    }
    EXPECT_EQ(dir.read("report.pdf"), "AFTER");
    EXPECT_EQ(dir.read("fresh.pdf"), "AFTER");
    EXPECT_EQ(filesIn(dir.path()), 3u) << "the killed runs' temporaries stay beside the files";
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
}

// A program whose process numbers are not this one's (on another machine that writes to the
// same shared folder, or in a sandbox of its own) sees no process under a running writer's
// number: a run of it on the same file leaves that writer's temporary all the same, and the
// writer's run ends as it would have.
TEST(ReplacedFile, ARunElsewhereLeavesTheTemporaryOfARunningWriterWhoseNumberItCannotSee)
{
    qvtest::TempDir dir;
    const std::string target = dir.file("shared.pdf");
    ReplacedFile writing;
    ASSERT_EQ(writing.open(target), 0u);
    ASSERT_EQ(::write(writing.fd(), "MINE", 4), 4);

    const pid_t elsewhere = ::fork();
    ASSERT_NE(elsewhere, -1);
    if (elsewhere == 0) {
        // Exit 77: no process numbers of its own can be had here.
        if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
        const pid_t run = ::fork();
        if (run == 0) {
            // What a run on the file sweeps before it writes (the run itself is refused while
            // the file is being written).
            removeEndedWritersTemporaries(target);
            ReplacedFile other;
            ::_exit(other.open(target) == ERROR_SHARING_VIOLATION ? 0 : 1);
        }
        int status = 0;
        ::waitpid(run, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(elsewhere, &status, 0), elsewhere);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no process numbers of another machine here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(writing.commit(), 0u) << "the running writer's temporary was taken away";
    EXPECT_EQ(dir.read("shared.pdf"), "MINE");
}

// A file of another user's that the user may not write, in a folder the user may write (a
// shared folder): a run into it is refused as a write into the file would be, and the file
// stays its owner's, where the run put a file of the user's in its place.
TEST(ReplacedFile, AFileTheUserMayNotWriteIsRefusedInAFolderTheUserMayWrite)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser acts as another user here";
    qvtest::TempDir dir;
    const std::string theirs = dir.write("theirs.pdf", "THEIRS");
    ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const int status = qvtest::inChildAsAnotherUser([&theirs] {
        ReplacedFile run;
        const DWORD error = run.open(theirs);
        if (error == 0 && ::write(run.fd(), "MINE", 4) == 4) (void)run.commit();
        return error == ERROR_ACCESS_DENIED ? 0 : 1;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(status, 0) << "not refused";
    EXPECT_EQ(dir.read("theirs.pdf"), "THEIRS");
}

// A temporary of another user's beside the file, in a shared folder, whose writer's number
// this program cannot ask about (a writer on another machine): it is that user's, and a run
// of this user's leaves it.
TEST(ReplacedFile, ARunLeavesAnotherUsersTemporaryWhateverItsNumberSays)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser acts as another user here";
    qvtest::TempDir dir;
    const std::string target = dir.file("shared.pdf");
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string theirs =
        dir.write("." + std::string("shared.pdf.") + std::to_string(ended) + ".a1B2c3", "THEIRS");
    ASSERT_EQ(::chmod(theirs.c_str(), 0600), 0);
    ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const int status = qvtest::inChildAsAnotherUser([&target] {
        ReplacedFile run;
        return run.open(target) == 0 ? 0 : 1;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(theirs)) << "another user's temporary was taken away";
}

// A file a file server on this machine holds a lease on is held by a run all the same: a second
// run on it while the first writes is refused, where both went on and the last put in place
// dropped the first's.
TEST(ReplacedFile, ASecondRunIsRefusedOnAFileAServerHoldsALeaseOn)
{
    qvtest::TempDir dir;
    const std::string leased = dir.write("leased.pdf", "BEFORE");
    const qvtest::LeaseHolder server(leased, qvtest::LeaseHolder::Kind::Write);
    if (!server.held()) GTEST_SKIP() << "no leases on this file system";
    ReplacedFile first;
    ASSERT_EQ(first.open(leased), 0u);
    ReplacedFile second;
    EXPECT_EQ(second.open(leased), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

// A file of another user's that the user may write (0666, in a folder open to all that is not
// sticky), reached by its name or through a link of the user's: a run is refused, and the
// file stays its owner's as it was, where a rename took it from its owner and a copy into it
// could leave it cut by a disk that filled.
TEST(ReplacedFile, AnotherUsersFileIsNeitherReplacedNorRewritten)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes files of another user's";
    qvtest::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string theirs = dir.write("theirs.txt", "THEIRS");
    ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    const std::string link = dir.file("report.txt");
    ASSERT_EQ(::symlink(theirs.c_str(), link.c_str()), 0);
    for (const std::string& name : {theirs, link}) {
        ReplacedFile run;
        EXPECT_EQ(run.open(name), ERROR_ACCESS_DENIED) << name;
        struct stat info {};
        ASSERT_EQ(::stat(theirs.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 4242u) << name;
        EXPECT_EQ(dir.read("theirs.txt"), "THEIRS") << name;
    }
    struct stat info {};
    EXPECT_TRUE(::lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_EQ(filesIn(dir.path()), 2u) << "no temporary left beside the file";
}

// A file with a second hard link, rewritten while the disk fills up between the temporary and
// the copy: the copy's room is reserved first, so the run fails with the old contents whole
// (where the file was left cut part way), and the new contents are kept beside the file,
// under a name the box gives.
TEST(ReplacedFile, ADiskThatFillsBeforeTheCopyLeavesALinkedFileWholeAndKeepsTheNewContents)
{
    qvtest::TempDir dir;
    const std::string old(409600, 'o');
    const std::string fresh(563200, 'n');
    const std::string file = dir.write("linked.txt", old);
    ASSERT_EQ(::link(file.c_str(), dir.file("other-name.txt").c_str()), 0);
    (void)takeKeptCopy();
    ReplacedFile run;
    ASSERT_EQ(run.open(file), 0u);
    {
        // Room for the temporary and a little more: not for the file's new length.
        const DiskRoomForTests disk(static_cast<std::int64_t>(fresh.size()) + 73728);
        ASSERT_TRUE(writeTo(run, fresh));
        EXPECT_EQ(run.commit(), ERROR_DISK_FULL);
    }
    EXPECT_EQ(dir.read("linked.txt"), old) << "the old contents were touched";
    EXPECT_EQ(dir.read("other-name.txt"), old);
    ASSERT_FALSE(run.keptAt().empty()) << "the new contents were dropped";
    EXPECT_EQ(run.keptAt(), dir.file("linked.txt.new"));
    std::string kept;
    ASSERT_TRUE(dir.exists("linked.txt.new"));
    EXPECT_EQ(dir.read("linked.txt.new"), fresh);
    EXPECT_EQ(takeKeptCopy(), dir.file("linked.txt.new")) << "the box is not told where";
}

// A copy that fails part way after the room was had (a write error of the disk): the new
// contents are kept beside the file all the same, and the box says where.
TEST(ReplacedFile, ACopyThatFailsPartWayKeepsTheNewContentsBesideTheFile)
{
    qvtest::TempDir dir;
    const std::string file = dir.write("linked.txt", std::string(1000, 'o'));
    ASSERT_EQ(::link(file.c_str(), dir.file("other-name.txt").c_str()), 0);
    (void)takeKeptCopy();
    ReplacedFile run;
    ASSERT_EQ(run.open(file), 0u);
    ASSERT_TRUE(writeTo(run, std::string(3000, 'n')));
    {
        // The temporary is written; the disk then takes the reservation and half the copy.
        const DiskRoomForTests disk(2000 + 1500);
        EXPECT_EQ(run.commit(), ERROR_DISK_FULL);
    }
    EXPECT_EQ(dir.read("linked.txt.new"), std::string(3000, 'n'));
    EXPECT_EQ(takeKeptCopy(), dir.file("linked.txt.new"));
}

// A file with holes takes room where the copy fills them, also when its new contents are
// shorter than its length: a disk that fills then fails before the old contents are touched,
// where the copy stopped part way through them.
TEST(ReplacedFile, ADiskThatFillsBeforeTheCopyLeavesAFileWithHolesWhole)
{
    qvtest::TempDir dir;
    const std::string file = dir.file("sparse.dat");
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 1000000), 0);
        ASSERT_EQ(::close(fd), 0);
    }
    const std::string old(1000000, '\0');
    ASSERT_EQ(dir.read("sparse.dat"), old);
    ASSERT_EQ(::link(file.c_str(), dir.file("other-name.dat").c_str()), 0);
    (void)takeKeptCopy();
    ReplacedFile run;
    ASSERT_EQ(run.open(file), 0u);
    const std::string fresh(500000, 'n');
    ASSERT_TRUE(writeTo(run, fresh));
    {
        // The temporary is written; the disk has room for a fifth of the new contents.
        const DiskRoomForTests disk(100000);
        EXPECT_EQ(run.commit(), ERROR_DISK_FULL);
    }
    EXPECT_TRUE(dir.read("sparse.dat") == old) << "the old contents were touched";
    EXPECT_EQ(dir.read("sparse.dat.new"), fresh);
}

// Another user swaps a link in for the file the run writes before the run ends: the commit
// compares what the name holds with the file held since the start, writes through nothing,
// and keeps the run's contents beside it.
TEST(ReplacedFile, ALinkSwappedInBeforeTheCommitIsNotWrittenThrough)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a file with hard links" : "a file of one name");
        qvtest::TempDir dir;
        const std::string mine = dir.write("mine.txt", "MINE");
        const std::string target = dir.write("export.txt", "BEFORE");
        if (linked) {
            ASSERT_EQ(::link(target.c_str(), dir.file("second.txt").c_str()), 0);
        }
        ReplacedFile run;
        ASSERT_EQ(run.open(target), 0u);
        ASSERT_TRUE(writeTo(run, "EXPORTED"));
        ASSERT_EQ(::unlink(target.c_str()), 0);
        ASSERT_EQ(::symlink(mine.c_str(), target.c_str()), 0);
        EXPECT_EQ(run.commit(), ERROR_FILE_INVALID);
        EXPECT_EQ(dir.read("mine.txt"), "MINE") << "written through the link swapped in";
        struct stat info {};
        ASSERT_EQ(::lstat(target.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link swapped in was replaced";
        EXPECT_EQ(dir.read("export.txt.new"), "EXPORTED");
        (void)takeKeptCopy();
    }
}

// Another user puts a file of theirs under the name between the walk and the open: the checks
// read the file opened, so the run is refused as for a file of another user's, and that file
// is neither replaced (taking its permission bits) nor written into through its other name.
TEST(ReplacedFile, AFileSwappedInBeforeTheOpenIsJudgedAsOpened)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes files of another user's";
    for (const qvtest::SwappedIn kind : qvtest::kSwappedInKinds) {
        SCOPED_TRACE(qvtest::describe(kind));
        qvtest::TempDir dir;
        const std::string target = dir.write("export.txt", "BEFORE\n");
        const qvtest::SwappedInFile swapped(dir, kind, target);
        ReplacedFile run;
        const DWORD opened = run.open(target);
        EXPECT_EQ(opened, ERROR_ACCESS_DENIED);
        if (opened == 0) {
            ASSERT_TRUE(writeTo(run, "EXPORTED\n"));
            (void)run.commit();
        }
        swapped.expectUnchanged();
    }
}
