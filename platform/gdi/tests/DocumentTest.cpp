// Print documents: the order of calls, the recording context's pages and log, and PDF
// files written whole or not at all.
#include "platform/gdi/tests/Canvas.h"

#include "platform/gdi/Document.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Text.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/UserPath.h"
#include "testing/PdfTools.h"
#include "testing/PipeReader.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi::test {
namespace {

using Calls = std::vector<std::string>;

// Gives each test a fresh recording context with pages of 200 by 100 pixels. dc must stay declared
// above recording, whose initialiser looks the context up by that handle.
class RecordingTest : public ::testing::Test {
protected:
    // Removes the handle; the shared pointer in recording is destroyed after this body has run.
    ~RecordingTest() override { DeleteDC(dc); }
    HDC dc = createRecordingDC(RecordingOptions{QSize(200, 100), 96});
    std::shared_ptr<RecordingContext> recording = recordingContext(dc);
};

TEST_F(RecordingTest, KeepsOneImagePerPageAndLogsTheCalls)
{
    ASSERT_TRUE(recording);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 200);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);

    // Besides returning false, the refused texts must leave no line in the log compared below.
    EXPECT_FALSE(TextOut(dc, 0, 0, "early")) << "nothing is drawn outside a page";
    ASSERT_GT(StartDoc(dc, DOCINFO{"PAYROLL:12", ""}), 0);
    EXPECT_FALSE(TextOut(dc, 0, 0, "between"));
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_TRUE(TextOut(dc, 5, 0, "ONE"));
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    // Shapes are not logged, so the second page shows as StartPage directly followed by EndPage,
    // and only its pixels prove that the rectangle was drawn.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);

    EXPECT_EQ(recording->calls(), (Calls{"StartDoc PAYROLL:12", "StartPage", "TextOut 5,0 ONE",
                                         "EndPage", "StartPage", "EndPage", "EndDoc"}));
    ASSERT_EQ(recording->pages().size(), 2u);
    EXPECT_EQ(recording->pages()[0].size(), QSize(200, 100));
    EXPECT_EQ(recording->pages()[1].pixel(5, 5), qRgb(0, 0, 0));
    // The only drawing on this page is text at the top, so this pixel still has the white that
    // openPage fills in.
    EXPECT_TRUE(isWhite(recording->pages()[0], 5, 50));
}

TEST_F(RecordingTest, RefusesCallsOutOfOrderAndLogsAnAbort)
{
    struct Step {
        const char* name;
        int (*call)(HDC);
    };
    // The four calls share one signature, so a table of function pointers runs the same check on
    // each.
    for (const Step& step : {Step{"StartPage", StartPage}, Step{"EndPage", EndPage},
                             Step{"EndDoc", EndDoc}, Step{"AbortDoc", AbortDoc}}) {
        // Cleared in each round, so that an error left by the previous call cannot pass for this
        // one's.
        win::SetLastError(0);
        EXPECT_EQ(step.call(dc), SP_ERROR) << step.name << " outside a document";
        EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER) << step.name;
    }
    // The empty name leaves two spaces before the arrow in the log line. The recording context
    // only logs the path and writes no file.
    ASSERT_GT(StartDoc(dc, DOCINFO{"", "/tmp/out.pdf"}), 0);
    EXPECT_EQ(StartDoc(dc, DOCINFO{"again", ""}), SP_ERROR);
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "a page is open";
    // Aborting with a page still open is allowed, and the log then goes from StartPage to AbortDoc
    // with no EndPage.
    ASSERT_GT(AbortDoc(dc), 0);
    EXPECT_EQ(EndDoc(dc), SP_ERROR) << "the aborted document is gone";

    recording->failNextStartDoc(win::ERROR_CANCELLED);
    EXPECT_EQ(StartDoc(dc, DOCINFO{"x", ""}), SP_ERROR);
    EXPECT_EQ(win::GetLastError(), win::ERROR_CANCELLED);

    // Calls refused for their order leave no line, because they do not get as far as the context's
    // hooks. The StartDoc failure set by the test hook does, since openDocument itself logs it.
    EXPECT_EQ(recording->calls(),
              (Calls{"StartDoc  -> /tmp/out.pdf", "StartPage", "AbortDoc", "StartDoc failed"}));
    EXPECT_EQ(StartDoc(CreateCompatibleDC(0), DOCINFO{}), SP_ERROR) << "no documents on memory";
}

TEST(PdfDocument, WritesEveryPageWithItsTextAndLeavesNothingWhenAborted)
{
    qvtest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("report.pdf"));
    const HDC dc = createPdfDC(path);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 1200);
    // Letter with quarter-inch margins: 8 x 10.5 inches printable.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 8 * 1200);
    // 10.5 inches at 1200 DPI are 12600 dots, written as ten whole inches and a half.
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 10 * 1200 + 600);
    // The quarter-inch margin: 1200 / 4 = 300.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 300);

    LOGFONT lf;
    lf.lfFaceName = "Courier New";
    // 12 * 1200 / 72 = 200. By the LOGFONT convention a negative height asks for the character
    // height and a positive one for the cell height.
    lf.lfHeight = -200; // 12 points at 1200 DPI
    Font font(lf);
    // Selected once, before the document starts, and used for all three pages.
    SelectObject(dc, font.get());
    ASSERT_GT(StartDoc(dc, DOCINFO{"report", ""}), 0);
    for (const char* text : {"FIRST PAGE", "SECOND PAGE", "THIRD PAGE"}) {
        ASSERT_GT(StartPage(dc), 0);
        // 600 dots are half an inch from the printable area's corner.
        EXPECT_TRUE(TextOut(dc, 600, 600, text));
        ASSERT_GT(EndPage(dc), 0);
    }
    EXPECT_FALSE(dir.exists("report.pdf")) << "the file appears only when the document ends";
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(qvtest::pdfPageCount(path), 3);
    const QString text = qvtest::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("FIRST PAGE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("THIRD PAGE")));

    // A document's own output file wins over the context's; an aborted one leaves none.
    const std::string other = dir.file("other.pdf");
    ASSERT_GT(StartDoc(dc, DOCINFO{"other", other}), 0);
    ASSERT_GT(StartPage(dc), 0);
    TextOut(dc, 0, 0, "ABORTED");
    ASSERT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(dir.exists("other.pdf"));
    EXPECT_EQ(qvtest::pdfPageCount(path), 3) << "the earlier file is untouched";

    // Cleared so that the code read below can only come from this StartDoc.
    win::SetLastError(0);
    EXPECT_EQ(StartDoc(dc, DOCINFO{"x", "/nonexistent/dir/x.pdf"}), SP_ERROR);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    DeleteDC(dc);
}

// The document is written beside its file under a temporary name of its own, renamed at
// its end: for a file name of 248 to 255 bytes that name passed the 255 a folder takes and
// the document could not start.
TEST(PdfDocument, AFileOfTheLongestNameIsWritten)
{
    qvtest::TempDir dir;
    const HDC dc = createPdfDC(QString::fromStdString(dir.file("context.pdf")));
    for (const std::size_t length : {std::size_t{247}, std::size_t{248}, std::size_t{255}}) {
        // Four bytes go to the extension, so the whole name has exactly the tested length: 251
        // letters and ".pdf" make 255.
        const std::string name = std::string(length - 4, 'p') + ".pdf";
        for (int time = 0; time < 2; ++time) { // a new file, then one replaced
            // Every document names its own output, so the context's default context.pdf is not
            // created.
            ASSERT_GT(StartDoc(dc, DOCINFO{"long", dir.file(name)}), 0) << length;
            ASSERT_GT(StartPage(dc), 0);
            EXPECT_TRUE(TextOut(dc, 600, 600, "LONG NAME"));
            ASSERT_GT(EndPage(dc), 0);
            ASSERT_GT(EndDoc(dc), 0) << length;
            EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(dir.file(name))), 1) << length;
        }
    }
    DeleteDC(dc);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    // Three names, each written twice, leave three entries; a leftover temporary or a context.pdf
    // would raise the count.
    EXPECT_EQ(entries, 3u) << "no temporary left";
}

TEST(PdfDocument, AFinishedFileHasTheModeOfANewFileOfTheUser)
{
    qvtest::TempDir dir;
    // Two masks show that the mode follows the umask and is not a fixed value: 022 gives 0644 and
    // 002 gives 0664.
    for (const mode_t mask : {mode_t{022}, mode_t{002}}) {
        // The umask belongs to the whole process, so the old one is kept and put back after the
        // document is finished.
        const mode_t previous = ::umask(mask);
        // The mask is printed in decimal, so the files are mode18.pdf and mode2.pdf, and each
        // round creates a new file.
        const std::string file = dir.file("mode" + std::to_string(mask) + ".pdf");
        const HDC dc = createPdfDC(QString::fromStdString(file));
        ASSERT_GT(StartDoc(dc, DOCINFO{"mode", ""}), 0);
        ASSERT_GT(StartPage(dc), 0);
        ASSERT_GT(EndPage(dc), 0);
        ASSERT_GT(EndDoc(dc), 0);
        DeleteDC(dc);
        ::umask(previous);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    }
}

// A document sent to a file the user named follows the rule of every such file: a pipe, read
// or not, is refused at once and stays a pipe, an existing file keeps its mode and its other
// hard link, and an aborted document changes nothing.
TEST(PdfDocument, AFileTheUserNamedKeepsWhatItIs)
{
    qvtest::TempDir dir;
    // Prints one page to the given output and then ends or aborts the document; true means that
    // every step succeeded. The first failing step skips the rest, but the context is deleted
    // either way.
    const auto print = [](const std::string& output, bool finish) {
        // The default path lies in a folder that does not exist, so printing succeeds only if the
        // document's own output is used.
        const HDC dc = createPdfDC(QStringLiteral("/nonexistent/default.pdf"));
        bool ok = StartDoc(dc, DOCINFO{"named", output}) > 0 && StartPage(dc) > 0 &&
                  TextOut(dc, 600, 600, "NAMED FILE") && EndPage(dc) > 0;
        ok = ok && (finish ? EndDoc(dc) > 0 : AbortDoc(dc) > 0);
        DeleteDC(dc);
        return ok;
    };

    const std::string shared = dir.write("shared.pdf", "OLD");
    const std::string link = dir.file("other-name.pdf");
    // Set with chmod because the umask does not apply to it. Under the common mask 022 a newly
    // created file would have 0644, so 0664 shows that the old mode was kept.
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    ASSERT_EQ(::link(shared.c_str(), link.c_str()), 0);
    // The abort runs first, while the file still holds its old content to compare with.
    ASSERT_TRUE(print(shared, false));
    EXPECT_EQ(dir.read("shared.pdf"), "OLD") << "an aborted document changes nothing";
    ASSERT_TRUE(print(shared, true));
    struct stat info {};
    ASSERT_EQ(::stat(shared.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    // Renaming a new file over this name would leave a link count of 1. Two links, and the page
    // found through the other name, show that the existing file was written into.
    EXPECT_EQ(info.st_nlink, 2u) << "the other name still names the file";
    EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(link)), 1);

    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    win::SetLastError(0);
    // An ordinary blocking open of a pipe for writing waits for a reader, so the refusal must come
    // without such a wait. Only some error is required here; the exact code is checked once a
    // reader exists.
    EXPECT_FALSE(print(pipe, true)) << "nobody reads the pipe";
    EXPECT_NE(win::GetLastError(), 0u);
    qvtest::PipeReader reader(pipe);
    ASSERT_TRUE(reader.open());
    win::SetLastError(0);
    EXPECT_FALSE(print(pipe, true)) << "a pipe that is read";
    EXPECT_EQ(win::GetLastError(), win::ERROR_BAD_FILE_TYPE);
    // The refusal has to come before any byte is sent, so the reader must end up with nothing.
    EXPECT_EQ(reader.stop(), "") << "the reader got something";
    // lstat looks at the name itself, so a pipe replaced by a file or a link would be noticed.
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
}

} // namespace
} // namespace gdi::test
