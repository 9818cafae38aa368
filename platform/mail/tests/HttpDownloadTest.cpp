// Downloads against a loopback HTTP server: only complete files appear, nothing but
// http and https is fetched, and failures say which kind they are.
#include "platform/mail/HttpDownload.h"
#include "platform/win/Errors.h"
#include "testing/HttpFileServer.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace mail {
namespace {

std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class HttpDownloadTest : public qvtest::TempDirTest {
protected:
    qvtest::HttpFileServer http;

    // Serves `body` with `status` and expects the download to fail naming it, leaving no file.
    void expectHttpError(int status, const std::string& body)
    {
        http.serve("/s.pdf", body, status);
        const DownloadResult result = downloadToFile(http.origin() + "/s.pdf", dir.file("s.pdf"));
        EXPECT_EQ(result.outcome, DownloadOutcome::HttpError) << status;
        EXPECT_EQ(result.httpStatus, status);
        EXPECT_TRUE(filesIn(dir.path()).empty()) << status;
    }
};

TEST_F(HttpDownloadTest, CompleteFileReplacesTargetAndLeavesNoPartialFile)
{
    std::string body(100000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    http.serve("/Reports/Mail/r1.pdf", body);
    dir.write("r1.pdf", "old");
    const DownloadResult result =
        downloadToFile(http.origin() + "/Reports/Mail/r1.pdf", dir.file("r1.pdf"));
    EXPECT_EQ(result.outcome, DownloadOutcome::Retrieved);
    EXPECT_TRUE(result.fileCreated);
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(dir.read("r1.pdf"), body);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"r1.pdf"});
}

// The download is written beside the file under a temporary name of its own: for a name
// of 248 to 255 bytes that name passed the 255 a folder takes.
TEST_F(HttpDownloadTest, AFileOfTheLongestNameIsWritten)
{
    http.serve("/Reports/Mail/long.pdf", "PDF BYTES");
    for (const std::size_t length : {std::size_t{248}, std::size_t{255}}) {
        const std::string name = std::string(length - 4, 'd') + ".pdf";
        const DownloadResult result =
            downloadToFile(http.origin() + "/Reports/Mail/long.pdf", dir.file(name));
        EXPECT_EQ(result.outcome, DownloadOutcome::Retrieved) << length;
        EXPECT_EQ(dir.read(name), "PDF BYTES") << length;
    }
    EXPECT_EQ(filesIn(dir.path()).size(), 2u) << "no temporary left";
}

TEST_F(HttpDownloadTest, EmptyBodyCreatesNoFile)
{
    http.serve("/empty.pdf", "");
    const DownloadResult result = downloadToFile(http.origin() + "/empty.pdf", dir.file("e.pdf"));
    EXPECT_EQ(result.outcome, DownloadOutcome::Retrieved);
    EXPECT_FALSE(result.fileCreated);
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST_F(HttpDownloadTest, StatusFourHundredAndAboveIsAnError)
{
    for (int status : {400, 404, 500})
        expectHttpError(status, "an error page");
}

// Only a whole 200 answer is the file: a redirection without a Location or with several
// choices brings the server's page, and 206 a part of the file; each is a failure that
// names its status and leaves no file.
TEST_F(HttpDownloadTest, AnyAnswerButAWhole200IsAnError)
{
    for (int status : {206, 300, 302, 203, 399})
        expectHttpError(status, status == 206 ? "PDF" : "<html>a page, not the report</html>");
}

TEST_F(HttpDownloadTest, OnlyHttpAndHttpsAreFetched)
{
    const std::string secret = dir.write("secret.txt", "local data");
    for (const std::string& url :
         std::vector<std::string>{"file://" + secret, "FILE://" + secret, "ftp://127.0.0.1/x",
                                  "gopher://127.0.0.1/x", secret}) {
        EXPECT_EQ(downloadToFile(url, dir.file("copy.txt")).outcome, DownloadOutcome::Refused)
            << url;
    }
    EXPECT_FALSE(dir.exists("copy.txt"));
    EXPECT_TRUE(isHttpUrl("HTTPS://host/x"));
}

// A file above the size limit is refused whether the server announces its length or not,
// and leaves nothing behind; one at the limit is fetched.
TEST_F(HttpDownloadTest, AFileAboveTheSizeLimitIsRefusedAndLeavesNothing)
{
    const std::string body(5000, 'x');
    http.serve("/announced.pdf", body);
    // A server that sends the body without a length, closing the connection at its end.
    qvtest::LoopbackServer unannounced([&](qvtest::LoopbackConnection& c) {
        std::string head;
        if (!c.readUntil("\r\n\r\n", head)) return;
        c.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    });
    const std::string unannouncedUrl =
        "http://127.0.0.1:" + std::to_string(unannounced.port()) + "/unannounced.pdf";
    const struct {
        std::string url;
        std::uint64_t maxBytes;
        DownloadOutcome outcome;
    } cases[] = {
        {http.origin() + "/announced.pdf", 4999, DownloadOutcome::TooLarge},
        {unannouncedUrl, 4999, DownloadOutcome::TooLarge},
        {http.origin() + "/announced.pdf", 5000, DownloadOutcome::Retrieved},
        {unannouncedUrl, 5000, DownloadOutcome::Retrieved},
        {unannouncedUrl, 0, DownloadOutcome::Retrieved}, // no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " limit " + std::to_string(c.maxBytes));
        DownloadLimits limits;
        limits.maxBytes = c.maxBytes;
        const DownloadResult result = downloadToFile(c.url, dir.file("r.pdf"), limits);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == DownloadOutcome::Retrieved) {
            EXPECT_EQ(dir.read("r.pdf"), body);
            std::filesystem::remove(dir.file("r.pdf"));
        }
        EXPECT_TRUE(filesIn(dir.path()).empty());
    }
}

// A server that sends a byte now and then never stalls, yet the whole transfer has its
// limit: the download ends as timed out and leaves nothing.
TEST_F(HttpDownloadTest, ATransferThatNeverEndsIsCutAtItsTotalLimit)
{
    std::atomic<int> sent{0};
    qvtest::LoopbackServer trickle([&](qvtest::LoopbackConnection& c) {
        std::string head;
        if (!c.readUntil("\r\n\r\n", head)) return;
        if (!c.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        // Bounded, so that a client that never gives up still ends the test.
        for (int i = 0; i < 600 && c.write("x"); ++i) {
            ++sent;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    DownloadLimits limits;
    limits.totalSeconds = 1;
    const DownloadResult result =
        downloadToFile("http://127.0.0.1:" + std::to_string(trickle.port()) + "/slow.pdf",
                       dir.file("s.pdf"), limits);
    EXPECT_EQ(result.outcome, DownloadOutcome::TimedOut);
    EXPECT_LT(sent.load(), 600) << "the client waited for the whole trickle";
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

// The URL is made of the caller's server name, meta path and attachment path: a line break
// in any of them would end the request line and add a header. Such a URL is never sent.
TEST_F(HttpDownloadTest, AUrlWithALineBreakIsNeverSent)
{
    http.serve("/Mail/r1.pdf", "PDF");
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        const std::string url =
            http.origin() + "/Mail/r1.pdf" + lineBreak + "X-Injected: yes" + lineBreak;
        const DownloadResult result = downloadToFile(url, dir.file("r1.pdf"));
        EXPECT_NE(result.outcome, DownloadOutcome::Retrieved);
    }
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST_F(HttpDownloadTest, NoServerIsATransferError)
{
    std::string origin;
    {
        qvtest::HttpFileServer gone;
        origin = gone.origin();
    }
    const DownloadResult result = downloadToFile(origin + "/r.pdf", dir.file("r.pdf"));
    EXPECT_EQ(result.outcome, DownloadOutcome::TransferError);
    EXPECT_FALSE(result.message.empty());
}

TEST_F(HttpDownloadTest, FileThatCannotBeCreatedIsAFileError)
{
    http.serve("/r.pdf", "data");
    const DownloadResult result =
        downloadToFile(http.origin() + "/r.pdf", dir.file("missing-dir/r.pdf"));
    EXPECT_EQ(result.outcome, DownloadOutcome::FileError);
    EXPECT_TRUE(result.whileCreating);
    EXPECT_EQ(result.fileError, win::ERROR_FILE_NOT_FOUND);
}

} // namespace
} // namespace mail
