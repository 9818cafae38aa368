/*
 * Tests how chunked replies are put back together into a script or a file, and how the file
 * information reply is parsed. chunk() builds each reply as raw bytes. The first reply goes
 * straight to receiveScript or downloadToFile, and the later ones come through the callback of a
 * ReplyQueue, which fails once it is empty. Both receivers add up the data lengths against the
 * total announced in the first chunk, but they differ when that total is reached before the last
 * flag: the script is refused and the file is kept.
 */
#include "qvlink/core/transport/DownloadChunk.h"
#include "qvlink/core/transport/FileDownload.h"
#include "qvlink/core/transport/FileTransfer.h"
#include "qvlink/core/transport/ScriptDownload.h"
#include "testing/HexBytes.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sys/stat.h>

using qvtest::fromHex;
using qvtest::le32;

namespace {

// Chunks laid out by hand from the chunk table: header, first flag at 4, last flag at 5;
// first and last chunks put the total slot at 6 and their length at 14, data at 18;
// chunks in between put their length at 10, data at 14.
std::string chunk(bool first, bool last, std::uint32_t total, std::string_view data)
{
    // chunk(true, false, 8, "Sub") gives 02 a4 00 00, 01 00, 08 00 00 00, four zeros, 03 00 00 00
    // and then "Sub": 18 bytes before the data. With neither flag set the padding is left out and
    // 14 bytes come before it.
    std::string r = fromHex("02 a4 00 00");
    r += static_cast<char>(first ? 1 : 0);
    r += static_cast<char>(last ? 1 : 0);
    // A total passed for a chunk that is not the first is written as 0, so the reader has to
    // remember the one from the first chunk.
    r += le32(first ? total : 0);                 // 6-9
    if (first || last) r += std::string(4, '\0'); // 10-13 unused in this form
    r += le32(static_cast<std::uint32_t>(data.size()));
    r += data;
    return r;
}

// Hands out queued replies; an empty queue is a failed receive.
struct ReplyQueue {
    std::deque<std::string> replies;
    int received = 0;
    qvlink::NextDownloadReply next()
    {
        // The callback holds a pointer to this queue, so the queue must outlive it and must not be
        // moved while it is in use.
        return [this](std::string& reply) {
            // A failed receive returns before the counter moves, which is why the ReceiveFails
            // case expects 0 receives although one was tried.
            if (replies.empty()) return false;
            reply = replies.front();
            replies.pop_front();
            ++received;
            return true;
        };
    }
};

} // namespace

// The file information reply: Header, then creation, access and write times at 8, 16 and
// 24, the size (low, high) at 32, the name field at 40 and the page number at 294.
TEST(FileInformationReply, TakesTheFieldsTheReplyHolds)
{
    // Each half of each value has its own number from 1 to 8, so swapped halves or swapped times
    // show up. The header takes 8 bytes and the four values 32, which makes 40 in all.
    const std::string head = fromHex("02 6f 00 00 00000000") + fromHex("01000000 02000000") +
                             fromHex("03000000 04000000") + fromHex("05000000 06000000") +
                             fromHex("07000000 08000000");
    const auto times = qvlink::readFileInformation(head);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->times.creation.dwLowDateTime, 1u);
    EXPECT_EQ(times->times.lastAccess.dwHighDateTime, 4u);
    EXPECT_EQ(times->times.lastWrite.dwLowDateTime, 5u);
    // Low half 7 and high half 8 combine to 8 * 2^32 + 7.
    EXPECT_EQ(times->size, 0x0000000800000007u);
    EXPECT_EQ(times->nameField, "");
    EXPECT_EQ(times->pageNumber, 0u);
    // 39 bytes cut into the high half of the size. The reply needs its first 40 bytes, while the
    // name and the page number may be missing, as above.
    EXPECT_FALSE(qvlink::readFileInformation(head.substr(0, 39)));

    // The 11 characters of the name plus 243 zeros fill 254 bytes, so the page number lands at 40
    // + 254 = 294.
    std::string whole = head + "LEDFORM.bmp" + std::string(254 - 11, '\0') + le32(12);
    const auto all = qvlink::readFileInformation(whole);
    ASSERT_TRUE(all);
    // The name field keeps its zero padding, so a caller has to cut it at the first NUL. The
    // explicit length 12 makes the comparison include that NUL.
    EXPECT_EQ(all->nameField.substr(0, 12), std::string("LEDFORM.bmp\0", 12));
    EXPECT_EQ(all->nameField.size(), 254u);
    EXPECT_EQ(all->pageNumber, 12u);
}

TEST(DownloadChunk, ReadsBothLayouts)
{
    // The bytes are typed out instead of coming from chunk(), so a mistake in that helper cannot
    // hide one in the parser.
    const std::string firstReply = fromHex("02 a4 00 00 01 00"
                                           "0a 00 00 00  00 00 00 00"
                                           "03 00 00 00  41 42 43");
    const auto first = qvlink::parseDownloadChunk(firstReply);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->first);
    EXPECT_FALSE(first->last);
    EXPECT_EQ(first->total, 10u);
    EXPECT_EQ(first->data, "ABC");

    // Without either flag the length sits at 10, directly after the four zero bytes, and the data
    // starts at 14.
    const std::string middleReply = fromHex("02 a4 00 00 00 00"
                                            "00 00 00 00"
                                            "02 00 00 00  44 45");
    const auto middle = qvlink::parseDownloadChunk(middleReply);
    ASSERT_TRUE(middle);
    EXPECT_FALSE(middle->first || middle->last);
    EXPECT_EQ(middle->data, "DE");
}

TEST(DownloadChunk, RefusesLengthBeyondTheBytesReceived)
{
    // The length says 6 but only 5 data bytes follow, and the total of 5 does not rescue it. The
    // second call ends before the last flag at offset 5.
    EXPECT_FALSE(qvlink::parseDownloadChunk(fromHex("02 a4 00 00 01 01"
                                                    "05 00 00 00  00 00 00 00"
                                                    "06 00 00 00  41 42 43 44 45")));
    EXPECT_FALSE(qvlink::parseDownloadChunk(fromHex("02 a4 00 00 01")));
}

struct ScriptCase {
    const char* name;
    std::vector<std::string> chunks;
    // nullopt means the script was refused, whatever the reason.
    std::optional<std::string> expected;
    int receives; // replies taken after the first
};

class ScriptChunks : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptChunks, AddUpToTheAnnouncedTotal)
{
    const ScriptCase& c = GetParam();
    ReplyQueue q;
    // The first chunk is passed directly and the others are queued, so a case needs at least one
    // chunk.
    q.replies.assign(c.chunks.begin() + 1, c.chunks.end());
    const auto script = qvlink::receiveScript(c.chunks.front(), q.next(), 1000);
    EXPECT_EQ(script, c.expected);
    EXPECT_EQ(q.received, c.receives);
}

// ExactTotalOverThree adds 3 + 3 + 2 bytes to reach 8 and takes two replies after the first.
// TotalAboveTheLimit announces 1001 bytes against the limit of 1000 given in the test body and is
// refused before another receive. StopsAtAnEmbeddedNul receives all 5 announced bytes, yet the
// result ends at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ScriptChunks,
    ::testing::Values(
        ScriptCase{"SingleChunk", {chunk(true, true, 5, "Sub A")}, "Sub A", 0},
        ScriptCase{"ExactTotalOverThree",
                   {chunk(true, false, 8, "Sub"), chunk(false, false, 0, " Ma"),
                    chunk(false, true, 0, "in")},
                   "Sub Main",
                   2},
        // The last chunk would end beyond the total: not copied, the script is short.
        ScriptCase{"OverLongChunk",
                   {chunk(true, false, 6, "abc"), chunk(false, true, 0, "defg")},
                   std::nullopt,
                   1},
        ScriptCase{"OverLongFirstChunk", {chunk(true, true, 2, "abc")}, std::nullopt, 0},
        // Every byte arrived before the last flag: the extra reply is read, not used.
        ScriptCase{"EarlyTotal",
                   {chunk(true, false, 3, "abc"), chunk(false, true, 0, "")},
                   std::nullopt,
                   1},
        ScriptCase{"ShortOfTheTotal",
                   {chunk(true, false, 8, "abc"), chunk(false, true, 0, "de")},
                   std::nullopt,
                   1},
        ScriptCase{"ReceiveFails", {chunk(true, false, 8, "abc")}, std::nullopt, 0},
        ScriptCase{"FirstReplyNotAFirstChunk", {chunk(false, true, 0, "abc")}, std::nullopt, 0},
        ScriptCase{"SecondFirstChunk",
                   {chunk(true, false, 6, "abc"), chunk(true, true, 3, "def")},
                   std::nullopt,
                   1},
        ScriptCase{"TotalAboveTheLimit",
                   {chunk(true, true, 1001, std::string(1001, 'x'))},
                   std::nullopt,
                   0},
        ScriptCase{
            "StopsAtAnEmbeddedNul", {chunk(true, true, 5, std::string("ab\0cd", 5))}, "ab", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLimit, DefaultsToFourMebibytes)
{
    EXPECT_EQ(qvlink::kDefaultScriptLimit, 4u * 1024u * 1024u);
}

class FileDownloadTest : public qvtest::TempDirTest {
protected:
    std::string cache() const { return dir.file("cache"); }
    std::string target() const { return dir.file("cache/form.bmp"); }
    // The write time is 10,000,000 ticks of 100 ns, one second, after the access time, so mixing
    // up the two shows even on a file system that stores whole seconds.
    static qvlink::DownloadFileTimes times()
    {
        qvlink::DownloadFileTimes t{};
        t.creation = win::fileTimeFromTicks(132000000000000000ull);
        t.lastAccess = t.creation;
        t.lastWrite = win::fileTimeFromTicks(132000000010000000ull);
        return t;
    }
};

TEST_F(FileDownloadTest, WritesChunksAndAppliesTheServersAccessAndWriteTimes)
{
    ReplyQueue q;
    // With the first chunk the lengths are 3 + 3 + 2, exactly the announced 8.
    q.replies = {chunk(false, false, 0, "DEF"), chunk(false, true, 0, "GH")};
    ASSERT_TRUE(
        qvlink::downloadToFile(chunk(true, false, 8, "ABC"), q.next(), cache(), target(), times()));
    // Before the file is read, which moves its access time.
    struct stat st {};
    ASSERT_EQ(::stat(target().c_str(), &st), 0);
    EXPECT_EQ(win::toFileTime(st.st_atim), times().lastAccess);
    EXPECT_EQ(win::fileWriteTime(target()), times().lastWrite);
    EXPECT_EQ(dir.read("cache/form.bmp"), "ABCDEFGH");
}

TEST_F(FileDownloadTest, FailureLeavesNoPartialFileAndKeepsTheOldOne)
{
    dir.write("cache/form.bmp", "old");
    ReplyQueue q; // the second receive fails
    EXPECT_FALSE(
        qvlink::downloadToFile(chunk(true, false, 8, "ABC"), q.next(), cache(), target(), times()));
    EXPECT_EQ(dir.read("cache/form.bmp"), "old");
    // One directory entry means that the old file is alone: whatever was written for the failed
    // download is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileDownloadTest, RefusesAChunkBeyondTheTotal)
{
    // 3 + 4 bytes would pass the total of 5. No file was there before, so none may be there
    // afterwards.
    ReplyQueue q;
    q.replies = {chunk(false, true, 0, "DEFG")};
    EXPECT_FALSE(
        qvlink::downloadToFile(chunk(true, false, 5, "ABC"), q.next(), cache(), target(), times()));
    EXPECT_FALSE(dir.exists("cache/form.bmp"));
}

TEST_F(FileDownloadTest, EarlyTotalEndsTheDownloadWithTheFileInPlace)
{
    // The first chunk already holds all 3 bytes but lacks the last flag. The same sequence makes
    // receiveScript return nullopt.
    ReplyQueue q;
    q.replies = {chunk(false, true, 0, "")};
    EXPECT_TRUE(
        qvlink::downloadToFile(chunk(true, false, 3, "ABC"), q.next(), cache(), target(), times()));
    EXPECT_EQ(dir.read("cache/form.bmp"), "ABC");
}
