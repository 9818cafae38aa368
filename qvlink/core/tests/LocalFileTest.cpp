// A local file sent in chunks (an import, a form overlay): its last chunk is read only while
// the file is as it was opened, so a file another program is still writing is never sent
// complete at a size it no longer has.
#include "qvlink/core/transport/LocalFile.h"
#include "platform/win/UserPath.h"
#include "testing/PlantedLinks.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvlink {
namespace {

TEST(LocalFile, TheLastChunkOfAFileChangedSinceItWasOpenedIsNotRead)
{
    qvtest::TempDir dir;
    const struct {
        const char* what;
        void (*change)(const std::string& path);
        bool lastRead;
    } cases[] = {
        {"left alone", nullptr, true},
        {"grown",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << "more";
         },
         false},
        {"shrunk", [](const std::string& path) { std::filesystem::resize_file(path, 5); }, false},
        {"rewritten in place",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << 'Z';
             std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                        std::chrono::seconds(2));
         },
         false},
        // Another file of the same size, its time set to the first one's, renamed over it:
        // what the user finds afterwards is not what was sent.
        {"replaced by one of the same size and time",
         [](const std::string& path) {
             const std::string other = path + ".new";
             std::ofstream(other, std::ios::binary) << std::string(20, 'y');
             std::filesystem::last_write_time(other, std::filesystem::last_write_time(path));
             std::filesystem::rename(other, path);
         },
         false},
        // Written in place and its time put back, as a copy that keeps times does.
        {"rewritten in place with its time put back",
         [](const std::string& path) {
             const auto written = std::filesystem::last_write_time(path);
             std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << 'Z';
             std::filesystem::last_write_time(path, written);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("in.txt", std::string(20, 'x'));
        auto file = LocalFile::open(path);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), 20u);
        std::string chunk;
        ASSERT_TRUE(file->read(0, 10, chunk)) << "a chunk before the last";
        EXPECT_EQ(chunk, std::string(10, 'x'));
        if (c.change) c.change(path);
        EXPECT_EQ(file->read(10, 10, chunk), c.lastRead);
        EXPECT_EQ(file->failureStatus(), c.lastRead ? kLocalFileUnreadable : kLocalFileChanged);
        EXPECT_EQ(file->changed(), !c.lastRead);
    }
}

// A name that holds no ordinary file is refused, and at once: a pipe (one another program
// made, or renamed over the file after it was checked) would hold the open until a writer
// came, with the user's window waiting; a folder or a device has no size to send.
TEST(LocalFile, ANameThatHoldsNoOrdinaryFileIsRefusedWithoutWaiting)
{
    qvtest::TempDir dir;
    const std::string pipe = dir.path() + "/pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() + "/folder.txt");
    for (const std::string& path :
         {pipe, dir.path() + "/folder.txt", std::string("/dev/null"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        auto opening =
            std::async(std::launch::async, [&] { return LocalFile::open(path).has_value(); });
        // Generous, for a loaded machine: an open that is refused takes no time at all.
        const bool came = opening.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // A writer lets an open still waiting on the pipe go on, so the test ends either way.
        if (!came) ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        EXPECT_TRUE(came) << "the open waited for a writer";
        EXPECT_FALSE(opening.get()) << "opened as a file to send";
    }
}

// Another user makes a folder of a shared path, or the file itself, a link into the user's own
// folder: an import of the shared name sends nothing, where it sent a file only the user may
// read. The same links made by the user are followed.
TEST(LocalFile, ALinkAnotherUserPlantedAtAnyPartIsNotSent)
{
    for (const qvtest::LinkPlace& place : qvtest::kLinkPlaces) {
        SCOPED_TRACE(place.where);
        qvtest::TempDir dir;
        qvtest::plantLinks(dir);
        const std::string name = dir.file(place.name);
        {
            const win::LinksTakenAsAnotherUsers planted(::geteuid());
            LocalFileRefusal why = LocalFileRefusal::None;
            EXPECT_FALSE(LocalFile::open(name, &why).has_value());
            EXPECT_EQ(why, LocalFileRefusal::OthersLink);
        }
        auto own = LocalFile::open(name);
        ASSERT_TRUE(own.has_value()) << "the user's own link was not followed";
        std::string bytes;
        EXPECT_TRUE(own->read(0, 100, bytes));
        EXPECT_EQ(bytes, qvtest::kOwnContents);
    }
}

} // namespace
} // namespace qvlink
