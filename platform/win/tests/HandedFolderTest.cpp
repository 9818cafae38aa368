// A folder whose files were given to another program outlives the clean-ups for as long as
// that program runs: its receiver is known by its process id and start time, or by the
// session it leads once the launcher that started it has ended.
#include "platform/win/HandedFolder.h"
#include "platform/win/ProgramCacheFolder.h"

#include "testing/Eventually.h"
#include "testing/RunningChild.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace win;
using qvtest::RunningChild;

namespace {

namespace fs = std::filesystem;

TEST(HandedFolder, AFolderIsKeptWhileItsReceiverRuns)
{
    qvtest::TempDir dir;
    const std::string folder = dir.path();
    EXPECT_FALSE(keptAtOwnEnd(folder)) << "never handed over";
    EXPECT_FALSE(keptBySweep(folder));

    RunningChild receiver;
    ASSERT_GT(receiver.pid(), 0);
    recordHandOver(folder, receiver.pid());
    EXPECT_TRUE(keptAtOwnEnd(folder));
    EXPECT_TRUE(keptBySweep(folder));
    const auto record = fs::status(folder + "/.handed-to");
    EXPECT_EQ(record.permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    receiver.end();
    EXPECT_FALSE(keptAtOwnEnd(folder)) << "its receiver has ended";
    EXPECT_FALSE(keptBySweep(folder));
}

// A launcher that handed the files on and ended, not known or already ended when it was
// given them (it may have handed them to a program running before, outside its session):
// the program's own end leaves the folder, the next start's sweep takes it.
TEST(HandedFolder, AnUnknownReceiverLeavesTheFolderToTheNextSweep)
{
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    for (const pid_t receiver : {pid_t{0}, ended}) {
        SCOPED_TRACE(receiver);
        qvtest::TempDir dir;
        recordHandOver(dir.path(), receiver, receiver);
        EXPECT_TRUE(keptAtOwnEnd(dir.path()));
        EXPECT_FALSE(keptBySweep(dir.path()));
    }
}

// A hand-over that cannot be written down (the disk is full, the record's name is taken)
// still keeps the folder at the program's own end: the receiver runs and reads its file.
TEST(HandedFolder, AHandOverThatCannotBeRecordedStillKeepsTheFolderAtTheOwnEnd)
{
    qvtest::TempDir dir;
    ASSERT_TRUE(fs::create_directory(dir.path() + "/.handed-to"));
    RunningChild receiver;
    ASSERT_GT(receiver.pid(), 0);
    recordHandOver(dir.path() + "/", receiver.pid());
    EXPECT_TRUE(keptAtOwnEnd(dir.path())) << "the folder goes from under its receiver";
}

// A process id taken again by another program is not the receiver: its start time differs.
TEST(HandedFolder, AProcessIdTakenAgainIsNotTheReceiver)
{
    qvtest::TempDir dir;
    std::ofstream(dir.path() + "/.handed-to") << ::getpid() << " 1 0\n";
    EXPECT_FALSE(keptBySweep(dir.path()));
    EXPECT_FALSE(keptAtOwnEnd(dir.path()));
}

// An opener that led a session of its own started the reader and ended: the reader, still
// in that session, keeps the folder until it ends too.
TEST(HandedFolder, ASessionKeepsTheFolderAfterItsLeaderEnded)
{
    qvtest::TempDir dir;
    // The orphaned reader comes back to this process to be reaped, whoever runs the tests.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t opener = ::fork();
    ASSERT_GE(opener, 0);
    if (opener == 0) {
        ::setsid();
        if (::fork() == 0) { // the reader: runs until its pipe is closed
            ::close(fds[1]);
            char c;
            while (::read(fds[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::_exit(0);
    }
    ::close(fds[0]);
    ASSERT_EQ(::waitpid(opener, nullptr, 0), opener);
    recordHandOver(dir.path(), opener, opener);
    EXPECT_TRUE(keptBySweep(dir.path())) << "the reader still runs in the opener's session";
    EXPECT_TRUE(keptAtOwnEnd(dir.path()));
    ::close(fds[1]);
    // The reader ends and is reaped by whoever adopted it.
    EXPECT_TRUE(qvtest::eventually([&] {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return !keptBySweep(dir.path());
    }));
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// A session is the receiver's only while its id is not taken again: an opener that had
// ended by the hand-over, whose process id another program took since and leads a session
// of its own with (a terminal's shell, a service), does not keep the folder for as long as
// that program runs. A session whose leader was recorded running still counts.
TEST(HandedFolder, ASessionIdTakenAgainIsNotTheReceiversSession)
{
    RunningChild later(true); // leads a session with the id the ended opener had
    ASSERT_GT(later.pid(), 0);
    EXPECT_TRUE(qvtest::eventually([&] { return ::getsid(later.pid()) == later.pid(); }));
    {
        qvtest::TempDir dir;
        std::ofstream(dir.path() + "/.handed-to")
            << later.pid() << " 0 " << later.pid() << "\n"; // the opener had ended
        EXPECT_FALSE(keptBySweep(dir.path()))
            << "the session of another program with the ended opener's id kept the folder";
    }
    {
        qvtest::TempDir dir;
        recordHandOver(dir.path(), later.pid(), later.pid()); // the leader runs at the hand-over
        EXPECT_TRUE(keptBySweep(dir.path()));
    }
}

// The program's own folder below the cache directory, with a PDF given to a reader: the
// program's end leaves it, a later sweep takes it only once the reader has ended.
TEST(HandedFolder, TheProgramsCacheFolderOutlivesItsEndWhileAReaderHasAFile)
{
    qvtest::TempDir cache;
    const auto own = programCacheFolder(cache.path());
    ASSERT_TRUE(own);
    const std::string shown = *own + "/VERSION 12.pdf";
    std::ofstream(shown) << "%PDF";
    RunningChild reader;
    EXPECT_FALSE(handOverProgramCacheFile(cache.path(), cache.file("elsewhere.pdf"), reader.pid()))
        << "a file outside the program's folder is not its own";
    EXPECT_TRUE(handOverProgramCacheFile(cache.path(), shown, reader.pid()));

    removeProgramCacheFolder(cache.path()); // the program ends
    EXPECT_TRUE(fs::exists(shown)) << "the reader's file went with the program";
    removeEndedProgramFolders(cache.path()); // a later start
    EXPECT_TRUE(fs::exists(shown)) << "the sweep took the file of a running reader";

    reader.end();
    removeEndedProgramFolders(cache.path());
    EXPECT_FALSE(fs::exists(*own)) << "the reader has ended: the folder goes";
    EXPECT_NE(programCacheFolder(cache.path()), own) << "a new folder for the program";
    removeProgramCacheFolder(cache.path());
}

} // namespace
