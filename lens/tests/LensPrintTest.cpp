// Printing to PDF files and reading them back with the PDF text tools: page ranges, the
// rows of long pages continued on further sheets, cancelling from the page event, the
// page shown before coming back without page events, and notes after printing.
#include "lens/tests/LensTestSupport.h"
#include "lens/tests/PageRangeCases.h"

#include "platform/gdi/Document.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/win/CodePage.h"
#include "platform/win/UserPath.h"
#include "testing/PdfTools.h"
#include "testing/PipeReader.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lens {
namespace {

using test::HostedLens;

constexpr int kLinesPerPage = 100;

std::u16string pageText(int page)
{
    std::u16string text;
    for (int line = 1; line <= kLinesPerPage; ++line) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "PAGE %d LINE %03d\r\n", page, line);
        text += std::u16string(buffer, buffer + std::strlen(buffer));
    }
    return text;
}

class LensPrinting : public ::testing::Test {
protected:
    LensPrinting()
    {
        for (int page = 1; page <= 4; ++page)
            lens.version->pages.push_back(pageText(page));
        lens.open();
        std::int32_t status = -1;
        lens.control->GoToPage(2, &status);
        path = QString::fromStdString(dir.path()) + QStringLiteral("/out.pdf");
        dc = gdi::createPdfDC(path);
        // The host chooses the font to print with.
        gdi::LOGFONT font;
        font.lfFaceName = "Courier New";
        font.lfHeight = -gdi::MulDiv(10, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY), 72);
        hostFont = gdi::CreateFontIndirect(font);
        gdi::SelectObject(dc, hostFont);
        lens.log->clear();
    }
    ~LensPrinting() override
    {
        gdi::DeleteDC(dc);
        gdi::DeleteObject(hostFont);
    }

    std::int32_t printReport(const std::u16string& range, bool fit = false)
    {
        std::int32_t result = 99;
        EXPECT_EQ(lens.control->PrintReport(dc, fit ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                                            com::Bstr(u"").get(), com::Bstr(range).get(), 0,
                                            nullptr, &result),
                  win::S_OK);
        return result;
    }

    // How often each page's lines were printed: every line of a printed page once.
    std::vector<int> printedPages() const
    {
        const QString text = qvtest::pdfText(path);
        std::vector<int> pages;
        for (int page = 1; page <= static_cast<int>(lens.version->pages.size()); ++page) {
            int whole = 0;
            for (int line = 1; line <= kLinesPerPage; ++line) {
                const QString wanted =
                    QStringLiteral("PAGE %1 LINE %2").arg(page).arg(line, 3, 10, QChar('0'));
                const int times = static_cast<int>(text.count(wanted));
                EXPECT_LE(times, 1) << wanted.toStdString();
                whole += times;
            }
            if (whole == 0) continue;
            EXPECT_EQ(whole, kLinesPerPage) << "page " << page << " lost rows";
            pages.push_back(page);
        }
        return pages;
    }

    // The pages the run printed, as its page events told them.
    std::vector<int> announcedPages() const
    {
        std::vector<int> pages;
        for (const std::string& entry : *lens.log)
            if (entry.rfind("PrintingPage ", 0) == 0) pages.push_back(std::stoi(entry.substr(13)));
        return pages;
    }

    // Prints page 2 on `onDc` into `target` (empty: the device), by PrintReport's range or
    // as the page shown by PrintPage; the run's result.
    std::int32_t printPageTwo(gdi::HDC onDc, bool wholeReport, const com::Bstr& target)
    {
        std::int32_t result = 99;
        if (wholeReport)
            EXPECT_EQ(lens.control->PrintReport(onDc, com::VARIANT_FALSE, target.get(),
                                                com::Bstr(u"2").get(), 0, nullptr, &result),
                      win::S_OK);
        else
            EXPECT_EQ(lens.control->PrintPage(onDc, com::VARIANT_FALSE, target.get(), &result),
                      win::S_OK);
        return result;
    }
    static constexpr struct {
        const char* what;
        bool wholeReport;
    } kPrintWays[] = {{"PrintPage", false}, {"PrintReport", true}};

    HostedLens lens;
    qvtest::TempDir dir;
    QString path;
    gdi::HDC dc = 0;
    gdi::HGDIOBJ hostFont = 0;
};

TEST_F(LensPrinting, RangesPrintTheRightPagesEachOnceWithNoRowLost)
{
    for (const test::RangeCase& c : test::rangeCases()) {
        lens.version->pages.clear();
        for (int page = 1; page <= c.pageCount; ++page)
            lens.version->pages.push_back(pageText(page));
        QFile::remove(path);
        lens.log->clear();
        lens.version->seenTo = c.seenTo;

        const std::string what = win::utf16ToUtf8(c.range) + " of " + std::to_string(c.pageCount);
        EXPECT_EQ(printReport(c.range), c.result) << what;
        EXPECT_EQ(announcedPages(), c.pages) << what;
        if (c.result != 0 || c.pages.empty()) {
            // An aborted document, or one without a page, leaves no file.
            EXPECT_FALSE(QFile::exists(path)) << what;
        } else {
            EXPECT_EQ(printedPages(), c.pages) << what;
            // 100 rows of 10 points take two letter sheets per page.
            EXPECT_EQ(qvtest::pdfPageCount(path), static_cast<int>(2 * c.pages.size())) << what;
        }
        // The page shown before is back, and no page event told of any of it.
        EXPECT_EQ(lens.pageNumber(), 2) << what;
        for (const std::string& entry : *lens.log)
            EXPECT_EQ(entry.rfind("PageChang", 0), std::string::npos) << what << ": " << entry;
        EXPECT_EQ(lens.log->front(), "StartedPrinting");
        EXPECT_EQ(lens.log->back(), "FinishedPrinting");
    }
}

// Under page level security the server refuses the step past the last page the user may
// see, which the page count does not: the end is confirmed by the server's last page for
// the user, and what the user may see is printed whole.
TEST_F(LensPrinting, AllPagesUnderPageLevelSecurityPrintThePagesTheUserMaySee)
{
    lens.version->pages.clear();
    for (int page = 1; page <= 25; ++page)
        lens.version->pages.push_back(pageText(page));
    lens.version->seenTo = 5;
    EXPECT_EQ(printReport(u""), 0);
    EXPECT_EQ(announcedPages(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(printedPages(), (std::vector<int>{1, 2, 3, 4, 5}));
    // A refusal before the last page the user may see is no end.
    lens.version->seenTo = 0;
    lens.version->pages.resize(4);
    lens.version->lostFrom = 3;
    QFile::remove(path);
    EXPECT_NE(printReport(u""), 0);
    EXPECT_FALSE(QFile::exists(path));
}

// A cancelled print is said as such, not as a failed one.
TEST_F(LensPrinting, CancelFromThePageEventAbortsAfterThatPage)
{
    lens.onPrintingPage = [this](std::int32_t) { lens.control->CancelPrinting(); };
    EXPECT_EQ(printReport(u"1-4"), kRunCancelled);
    EXPECT_FALSE(QFile::exists(path));
    const auto printing =
        std::count_if(lens.log->begin(), lens.log->end(),
                      [](const std::string& e) { return e.rfind("PrintingPage", 0) == 0; });
    EXPECT_EQ(printing, 1);
    EXPECT_EQ(lens.pageNumber(), 2);

    // PrintPage says so too.
    std::int32_t result = 99;
    ASSERT_EQ(lens.control->PrintPage(dc, com::VARIANT_FALSE, com::Bstr(u"").get(), &result),
              win::S_OK);
    EXPECT_EQ(result, kRunCancelled);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LensPrinting, PrintPageSendsTheShownPageToTheNamedFile)
{
    const QString named = QString::fromStdString(dir.path()) + QStringLiteral("/named.pdf");
    std::int32_t result = 99;
    ASSERT_EQ(lens.control->PrintPage(dc, com::VARIANT_FALSE,
                                      com::Bstr(named.toStdU16String()).get(), &result),
              win::S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFile::exists(path));
    path = named;
    EXPECT_EQ(printedPages(), std::vector<int>{2});
    EXPECT_EQ(*lens.log,
              (std::vector<std::string>{"StartedPrinting", "PrintingPage 2", "FinishedPrinting"}));
}

// A document whose end fails (its file named by an existing folder) printed nothing: both
// ways of printing say so rather than 0, and leave the folder as it was.
TEST_F(LensPrinting, ADocumentWhoseEndFailsIsNotReportedAsPrinted)
{
    const QString folder = QString::fromStdString(dir.path()) + QStringLiteral("/taken");
    ASSERT_TRUE(QDir().mkdir(folder));
    const com::Bstr target(folder.toStdU16String());
    for (const auto& c : kPrintWays) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(printPageTwo(dc, c.wholeReport, target), 0);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

// A page goes on over a second sheet; a printer that cannot start that sheet leaves the page
// cut short, which is no printed page: the document is dropped and the run fails. Once the
// printer takes its sheets again, the same print goes through.
TEST_F(LensPrinting, APageWhoseNextSheetCannotStartIsNotReportedAsPrinted)
{
    const gdi::HDC recording = gdi::createRecordingDC();
    const auto context = gdi::recordingContext(recording);
    constexpr win::DWORD kPrinterStopped = 1; // any error of the printer's
    for (const auto& c : kPrintWays) {
        SCOPED_TRACE(c.what);
        const auto print = [&] { return printPageTwo(recording, c.wholeReport, com::Bstr(u"")); };
        const auto failedSheets = [&] {
            return std::count(context->calls().begin(), context->calls().end(), "StartPage failed");
        };
        const auto before = failedSheets();
        context->failStartPageAfter(1, kPrinterStopped);
        EXPECT_NE(print(), 0);
        EXPECT_EQ(failedSheets(), before + 1);
        EXPECT_EQ(context->calls().back(), "AbortDoc") << "the cut page is not handed on";

        EXPECT_EQ(print(), 0);
        EXPECT_EQ(context->calls().back(), "EndDoc");
    }
    gdi::DeleteDC(recording);
}

TEST_F(LensPrinting, FitToPagePrintsEveryRowOnOneSheet)
{
    EXPECT_EQ(printReport(u"3", true), 0);
    EXPECT_EQ(printedPages(), std::vector<int>{3});
    EXPECT_EQ(qvtest::pdfPageCount(path), 1);
}

TEST_F(LensPrinting, AnIndexRunPrintsTheIndexPagesAndReportModeComesBack)
{
    lens.version->indexPages[2] = {fake::IndexPageSpec{u"INDEX PAGE ALPHA\r\n", 1, 350, {}},
                                   fake::IndexPageSpec{u"INDEX PAGE BETA\r\n", 3, 351, {}}};
    lens.version->indexDefinitions[2] = {{0, 1}};
    std::int32_t result = 99;
    ASSERT_EQ(lens.control->PrintReport(dc, com::VARIANT_FALSE, com::Bstr(u"").get(),
                                        com::Bstr(u"").get(), 2, nullptr, &result),
              win::S_OK);
    EXPECT_EQ(result, 0);
    const QString text = qvtest::pdfText(path);
    EXPECT_EQ(text.count(QStringLiteral("INDEX PAGE ALPHA")), 1);
    EXPECT_EQ(text.count(QStringLiteral("INDEX PAGE BETA")), 1);
    EXPECT_EQ(qvtest::pdfPageCount(path), 2);
    EXPECT_EQ(lens.pageNumber(), 2);
    EXPECT_EQ(lens.control->Document().IndexNumber(), 0);
}

TEST_F(LensPrinting, IndexCriteriaThatMatchNothingPrintNothingAndSaySo)
{
    lens.version->indexPages[2] = {fake::IndexPageSpec{u"INDEX PAGE ALPHA\r\n", 1, 350, {}}};
    lens.version->indexDefinitions[2] = {{0, 1}};
    const auto nothing = com::makeObject<fake::FakeCriteria>(false);
    std::int32_t result = 0;
    ASSERT_EQ(lens.control->PrintReport(dc, com::VARIANT_FALSE, com::Bstr(u"").get(),
                                        com::Bstr(u"").get(), 2, nothing.get(), &result),
              win::S_OK);
    EXPECT_NE(result, 0);
    EXPECT_TRUE(announcedPages().empty());
    EXPECT_EQ(std::count(lens.log->begin(), lens.log->end(), "GetFirstIndexPage"), 0);
    EXPECT_EQ(lens.pageNumber(), 2);
}

// The host does not follow a print run's pages: the index page it shows under its criteria
// is put back quietly, and its walk goes on from there.
TEST_F(LensPrinting, AFilteredIndexViewIsShownAgainAndItsWalkGoesOn)
{
    lens.version->indexPages[2] = {fake::IndexPageSpec{u"INDEX PAGE ALPHA\r\n", 21, 350, {}},
                                   fake::IndexPageSpec{u"INDEX PAGE BETA\r\n", 25, 351, {}},
                                   fake::IndexPageSpec{u"INDEX PAGE GAMMA\r\n", 28, 352, {}}};
    lens.version->indexDefinitions[2] = {{0, 1}};
    const auto criteria = com::makeObject<fake::FakeCriteria>(true);
    std::int32_t status = -1;
    lens.control->OpenIndex(2, &status);
    ASSERT_EQ(status, 0);
    lens.control->IndexSearch(criteria.get(), &status);
    ASSERT_EQ(status, 0);
    lens.control->GoToIndexPage(351, &status);
    ASSERT_EQ(status, 0);
    for (const std::u16string_view range : {u"1-2", u""}) {
        lens.log->clear();
        EXPECT_EQ(printReport(std::u16string(range)), 0);
        EXPECT_EQ(std::count_if(
                      lens.log->begin(), lens.log->end(),
                      [](const std::string& entry) { return entry.rfind("PageChang", 0) == 0; }),
                  0);
        EXPECT_EQ(lens.pageNumber(), 25);
        std::int32_t offset = 0;
        lens.control->get_IndexOffSet(&offset);
        EXPECT_EQ(offset, 351);
        EXPECT_EQ(lens.control->Document().IndexNumber(), 2);
    }
    // A note the host had waiting for the page goes to that page.
    lens.log->clear();
    ASSERT_EQ(lens.control->put_Annotation(com::Bstr(u"CHECKED").get()), win::S_OK);
    EXPECT_EQ(*lens.log, std::vector<std::string>{"IndexPage SaveAnnotation 25"});
    lens.control->NextPage(&status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lens.pageNumber(), 28) << "the page after the one shown, not the index's first";
}

// A page that cannot be fetched is no end of the pages: the document is abandoned, so no
// short print goes out, and the run says it failed.
TEST_F(LensPrinting, AFailedFetchSendsNoDocument)
{
    lens.version->indexPages[2] = {fake::IndexPageSpec{u"INDEX PAGE ALPHA\r\n", 1, 350, {}},
                                   fake::IndexPageSpec{u"INDEX PAGE BETA\r\n", 3, 351, {}}};
    lens.version->indexDefinitions[2] = {{0, 1}};
    const struct {
        const char* what;
        const char16_t* range;
        std::int32_t index;
        std::int32_t lostFrom;
        // A page refused after one was printed is said as such (kPageRefused), not as the
        // step's bare status.
        bool partWay;
    } cases[] = {
        {"every page, page 2 lost", u"", 0, 2, true},
        {"every page, page 4 lost", u"", 0, 4, true},
        {"every page, page 1 lost", u"", 0, 1, false},
        {"a range, page 3 lost", u"2-4", 0, 3, true},
        {"an index, its second page lost", u"", 2, 2, true},
        {"an index, its first page lost", u"", 2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        lens.version->lostFrom = c.lostFrom;
        lens.version->lost = false;
        std::int32_t result = 0;
        ASSERT_EQ(lens.control->PrintReport(dc, com::VARIANT_FALSE, com::Bstr(u"").get(),
                                            com::Bstr(c.range).get(), c.index, nullptr, &result),
                  win::S_OK);
        EXPECT_NE(result, 0);
        EXPECT_EQ(result == kPageRefused, c.partWay) << result;
        EXPECT_FALSE(QFile::exists(path)) << "a document was sent";
        EXPECT_EQ(lens.log->back(), "FinishedPrinting");
    }
    // With the connection back the same print goes out whole.
    lens.version->lostFrom = 0;
    lens.version->lost = false;
    std::int32_t status = -1;
    lens.control->GoToPage(2, &status);
    ASSERT_EQ(status, 0);
    QFile::remove(path);
    EXPECT_EQ(printReport(u""), 0);
    EXPECT_EQ(printedPages(), (std::vector<int>{1, 2, 3, 4}));
}

// A page count that cannot be told (-1, a version that no longer holds its report) confirms
// no end: the fetch that failed fails the print.
TEST_F(LensPrinting, AFailedFetchOfAVersionWithoutItsReportSendsNoDocument)
{
    lens.version->unboundWhenLost = true;
    for (const std::int32_t lostFrom : {1, 2, 4}) {
        SCOPED_TRACE("page " + std::to_string(lostFrom) + " lost");
        QFile::remove(path);
        lens.version->lostFrom = lostFrom;
        lens.version->lost = false;
        std::int32_t result = 0;
        ASSERT_EQ(lens.control->PrintReport(dc, com::VARIANT_FALSE, com::Bstr(u"").get(),
                                            com::Bstr(u"").get(), 0, nullptr, &result),
                  win::S_OK);
        EXPECT_NE(result, 0);
        EXPECT_EQ(result == kPageRefused, lostFrom > 1) << result;
        EXPECT_FALSE(QFile::exists(path)) << "a document was sent";
    }
    lens.version->lostFrom = 0;
    lens.version->lost = false;
    QFile::remove(path);
    EXPECT_EQ(printReport(u""), 0);
    EXPECT_EQ(printedPages(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LensPrinting, ANoteSavedAfterPrintingLandsOnTheShownPage)
{
    std::int32_t status = -1;
    lens.control->GoToPage(3, &status);
    EXPECT_EQ(printReport(u"1-5"), 0);
    EXPECT_EQ(lens.pageNumber(), 3);
    lens.log->clear();
    ASSERT_EQ(lens.control->put_Annotation(com::Bstr(u"CHECKED").get()), win::S_OK);
    EXPECT_EQ(*lens.log, std::vector<std::string>{"SaveAnnotation 3 CHECKED"});
}

// A page or a range printed to a file the user named replaces it by the rule exports
// follow: a pipe gets the document and stays a pipe, an existing file keeps its mode and
// its other hard link.
TEST_F(LensPrinting, PrintingToANamedFileKeepsWhatTheFileIs)
{
    const std::string shared = dir.file("shared.pdf");
    const std::string link = dir.file("other-name.pdf");
    std::FILE* old = std::fopen(shared.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("OLD", old);
    std::fclose(old);
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    ASSERT_EQ(::link(shared.c_str(), link.c_str()), 0);
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const bool range : {false, true}) {
        SCOPED_TRACE(range ? "PrintReport" : "PrintPage");
        const auto print = [&](const std::string& file) {
            std::int32_t result = 99;
            const com::Bstr name(win::utf8ToUtf16(file));
            EXPECT_EQ(range
                          ? lens.control->PrintReport(dc, com::VARIANT_FALSE, name.get(),
                                                      com::Bstr(u"1-2").get(), 0, nullptr, &result)
                          : lens.control->PrintPage(dc, com::VARIANT_FALSE, name.get(), &result),
                      win::S_OK);
            return result;
        };
        ASSERT_EQ(::unlink(link.c_str()), 0);
        ASSERT_EQ(::link(shared.c_str(), link.c_str()), 0);
        EXPECT_EQ(print(shared), 0);
        struct stat info {};
        ASSERT_EQ(::stat(shared.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
        EXPECT_EQ(info.st_nlink, 2u);
        EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(link)), range ? 4 : 2);

        // A pipe is refused at once, read or not: a reader that stalls held the print.
        qvtest::PipeReader reader(pipe);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(print(pipe), static_cast<std::int32_t>(win::ERROR_BAD_FILE_TYPE));
        EXPECT_EQ(reader.stop(), "");
        ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
    }
}

} // namespace
} // namespace lens
