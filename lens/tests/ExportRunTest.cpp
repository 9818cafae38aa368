// Exporting pages into a file through the control: the shown page appended, whole versions
// with form feeds, the confirmation dialog's Yes, No, Yes to All and Cancel, templates with
// their heading line, and the failures: a read-only target, a full disk, an index that
// cannot be opened, no version at all.
#include "lens/ExportConfirmDlg.h"
#include "lens/ExportFile.h"
#include "lens/tests/FieldFrameBuilders.h"
#include "lens/tests/LensTestSupport.h"
#include "lens/tests/PageRangeCases.h"

#include "platform/com/Bstr.h"
#include "platform/ui/ModalDialog.h"
#include "platform/win/CodePage.h"
#include "platform/win/Errors.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"
#include "testing/FullDisk.h"
#include "testing/LeaseHolder.h"
#include "testing/ScriptedDialogs.h"
#include "testing/SwappedInFile.h"
#include "testing/TempDir.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace lens {
namespace {

using test::HostedLens;

// A user who answers the confirmation dialogs in turn.
class Answers {
public:
    explicit Answers(std::vector<int> ids)
    {
        for (const int id : ids) {
            dialogs_->respond([this, id](QDialog& dialog) {
                ++asked;
                if (auto* button = dialog.findChild<QPushButton*>(QString::number(id)))
                    button->click();
                else
                    dialog.reject();
                return dialog.result();
            });
        }
    }
    int asked = 0;

private:
    std::shared_ptr<qvtest::ScriptedModalDialogs> dialogs_ =
        std::make_shared<qvtest::ScriptedModalDialogs>();
    ui::ScopedService<ui::ModalDialogRunner> installed_{dialogs_};
};

constexpr int Yes = CExportConfirmDlg::kYes;
constexpr int No = CExportConfirmDlg::kNo;
constexpr int All = CExportConfirmDlg::kYesToAll;
constexpr int Cancel = CExportConfirmDlg::kCancel;

class Exporting : public ::testing::Test {
protected:
    Exporting()
    {
        lens.version->pages = {u"PAGE 1\r\n", u"PAGE 2\r\n", u"PAGE 3\r\n",
                               u"PAGE 4\r\n", u"PAGE 5\r\n", u"PAGE 6\r\n"};
        lens.window()->show();
        lens.open();
        std::int32_t status = 0;
        lens.control->GoToPage(4, &status);
        lens.log->clear();
    }

    std::int32_t exportReport(const std::string& file, std::u16string range, bool autoExport,
                              bool overwrite = true, com::IDispatch* exportTemplate = nullptr,
                              std::int32_t index = 0, com::IDispatch* criteria = nullptr)
    {
        std::int32_t result = -99;
        EXPECT_EQ(lens.control->ExportReport(
                      com::Bstr(win::utf8ToUtf16(file)).get(),
                      overwrite ? com::VARIANT_TRUE : com::VARIANT_FALSE, com::Bstr(range).get(),
                      index, criteria, exportTemplate,
                      autoExport ? com::VARIANT_TRUE : com::VARIANT_FALSE, &result),
                  win::S_OK);
        return result;
    }

    std::int32_t exportPage(const std::string& file, bool overwrite,
                            com::IDispatch* exportTemplate = nullptr)
    {
        return exportPageOf(lens, file, overwrite, exportTemplate);
    }

    static std::int32_t exportPageOf(HostedLens& on, const std::string& file, bool overwrite,
                                     com::IDispatch* exportTemplate = nullptr)
    {
        std::int32_t result = -99;
        EXPECT_EQ(on.control->ExportPage(com::Bstr(win::utf8ToUtf16(file)).get(),
                                         overwrite ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                                         exportTemplate, &result),
                  win::S_OK);
        return result;
    }

    static std::string contents(const std::string& file)
    {
        std::string out;
        EXPECT_TRUE(win::readWholeFile(file, out)) << file;
        return out;
    }

    static void write(const std::string& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::size_t count(const std::string& prefix) const
    {
        return static_cast<std::size_t>(
            std::count_if(lens.log->begin(), lens.log->end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    qvtest::TempDir dir;
    HostedLens lens;
};

TEST_F(Exporting, ThePageIsAppendedWithoutASeparator)
{
    const std::string file = dir.file("out.txt");
    write(file, "BEFORE\r\n");
    EXPECT_EQ(exportPage(file, false), 0);
    EXPECT_EQ(contents(file), "BEFORE\r\nPAGE 4\r\n");
    EXPECT_EQ(exportPage(file, true), 0);
    EXPECT_EQ(contents(file), "PAGE 4\r\n");
    EXPECT_EQ(*lens.log,
              (fake::Log{"StartedExport", "FinishedExport", "StartedExport", "FinishedExport"}));
}

TEST_F(Exporting, AWholeVersionGetsFormFeedsBetweenPagesAndNoPageEvents)
{
    const std::string file = dir.file("all.txt");
    EXPECT_EQ(exportReport(file, u"", true), 0);
    EXPECT_EQ(contents(file),
              "PAGE 1\r\n\fPAGE 2\r\n\fPAGE 3\r\n\fPAGE 4\r\n\fPAGE 5\r\n\fPAGE 6\r\n");
    EXPECT_EQ(count("PageChanged"), 0u);
    EXPECT_EQ(lens.log->front(), "StartedExport");
    EXPECT_EQ(lens.log->back(), "FinishedExport");
    // What was shown is shown again.
    EXPECT_EQ(lens.pageNumber(), 4);
}

// Under page level security the step past the last page the user may see is refused: the
// export holds what the user may see, as the server's last page for the user confirms.
TEST_F(Exporting, AllPagesUnderPageLevelSecurityExportThePagesTheUserMaySee)
{
    lens.version->seenTo = 5;
    const std::string file = dir.file("seen.txt");
    EXPECT_EQ(exportReport(file, u"", true), 0);
    EXPECT_EQ(contents(file), "PAGE 1\r\n\fPAGE 2\r\n\fPAGE 3\r\n\fPAGE 4\r\n\fPAGE 5\r\n");
    EXPECT_EQ(lens.pageNumber(), 4);
}

// Each page follows its form feed whatever it holds: nothing, text beyond ASCII in the code
// page (a character it lacks as "?"), or plain text.
TEST_F(Exporting, EveryPageFollowsItsFormFeedWhateverItHolds)
{
    lens.version->pages = {u"A\r\n", u"", u"CAF\u00C9 \U0001F600\r\n", u"D\r\n"};
    const std::string file = dir.file("all.txt");
    EXPECT_EQ(exportReport(file, u"", true), 0);
    EXPECT_EQ(contents(file), "A\r\n\f\fCAF\xC9 ?\r\n\fD\r\n");
}

// A page object that offers its own bytes (as QvLink's do) is exported as those bytes and
// shown as the text its Data property gives, every byte of the code page included; an object
// whose offer fails is read by its Data property. Either way the file is the same.
TEST_F(Exporting, APageIsTheSameInTheFileAndOnScreenFromItsOwnBytesOrItsData)
{
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += static_cast<char>(b);
    const std::vector<std::string> bytes = {"A\r\n", every, "", "CAF\xC9\r\n"};
    lens.version->pages.clear();
    for (const std::string& page : bytes)
        lens.version->pages.push_back(win::ansiToUtf16(page));
    const std::string expected = "A\r\n\f" + every + "\f\fCAF\xC9\r\n";

    const std::string byData = dir.file("data.txt");
    EXPECT_EQ(exportReport(byData, u"", true), 0);
    EXPECT_EQ(contents(byData), expected);

    lens.version->pageBytes = bytes;
    const std::string inPlace = dir.file("inplace.txt");
    EXPECT_EQ(exportReport(inPlace, u"", true), 0);
    EXPECT_EQ(contents(inPlace), expected);
    for (std::int32_t n = 1; n <= 4; ++n) {
        std::int32_t status = -1;
        lens.control->GoToPage(n, &status);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(lens.control->Document().PageText(),
                  lens.version->pages[static_cast<std::size_t>(n - 1)])
            << "page " << n;
    }
}

// A run shows page after page without measuring them; the page shown again after it is
// measured as itself, not as the last page exported.
TEST_F(Exporting, ThePageShownAgainAfterAWholeVersionIsMeasuredAsItself)
{
    lens.version->pages = {u"A\r\n", u"LINE ONE\r\nLINE TWO\r\n", u"X\r\nY\r\nZZZZZZZZZZZZ\r\n"};
    std::int32_t status = -1;
    lens.control->GoToPage(2, &status);
    ASSERT_EQ(status, 0);
    const CQvLensDoc& shown = lens.control->Document();
    EXPECT_EQ(shown.LineCount(), 2);
    EXPECT_EQ(shown.LongestLine(), 8);
    for (const bool autoExport : {true, false}) {
        SCOPED_TRACE(autoExport ? "quietly" : "with events");
        // An interactive run asks once, Yes to All.
        Answers answers(autoExport ? std::vector<int>{} : std::vector<int>{All});
        EXPECT_EQ(exportReport(dir.file("all.txt"), u"", autoExport), 0);
        EXPECT_EQ(answers.asked, autoExport ? 0 : 1);
        EXPECT_EQ(contents(dir.file("all.txt")),
                  "A\r\n\fLINE ONE\r\nLINE TWO\r\n\fX\r\nY\r\nZZZZZZZZZZZZ\r\n");
        EXPECT_EQ(lens.pageNumber(), 2);
        EXPECT_EQ(shown.LineCount(), 2);
        EXPECT_EQ(shown.LongestLine(), 8);
    }
}

// A range exports the pages it prints; a range that stops at a part without a first page
// fails, and the file keeps what it held, as the print of it sends nothing.
TEST_F(Exporting, RangesExportThePagesTheyPrint)
{
    const std::string file = dir.file("ranges.txt");
    for (const test::RangeCase& c : test::rangeCases()) {
        lens.version->pages.clear();
        for (int page = 1; page <= c.pageCount; ++page)
            lens.version->pages.push_back(
                u"PAGE " + std::u16string(1, static_cast<char16_t>(u'0' + page)) + u"\r\n");
        lens.version->seenTo = c.seenTo;
        const std::string what = win::utf16ToUtf8(c.range) + " of " + std::to_string(c.pageCount);
        write(file, "USER'S FILE");
        const std::int32_t expected = c.result;
        EXPECT_EQ(exportReport(file, c.range, true), expected) << what;
        if (expected != 0) {
            EXPECT_EQ(contents(file), "USER'S FILE") << what;
            EXPECT_EQ(lens.pageNumber(), 4) << what;
            continue;
        }
        std::vector<int> exported;
        const std::string written = contents(file);
        for (std::size_t at = written.find("PAGE "); at != std::string::npos;
             at = written.find("PAGE ", at + 1))
            exported.push_back(written[at + 5] - '0');
        EXPECT_EQ(exported, c.pages) << what;
        EXPECT_EQ(lens.pageNumber(), 4) << what;
    }
}

// A range of which no page lies in the version, or a version without pages, has nothing to
// write: the run fails and the user's file stays as it was, overwritten or appended to,
// interactive or not. Declining every page is the user's choice and writes the file.
TEST_F(Exporting, ARangeThatNamesNoPageOfTheVersionKeepsTheFileAndFails)
{
    const struct {
        const char16_t* range;
        int pageCount;
    } cases[] = {{u"8,3", 4}, {u"5-3", 4}, {u"9-12", 4}, {u"", 0}, {u"1-3", 0}};
    const std::string file = dir.file("kept.txt");
    for (const auto& c : cases) {
        lens.version->pages.clear();
        for (int page = 1; page <= c.pageCount; ++page)
            lens.version->pages.push_back(
                u"PAGE " + std::u16string(1, static_cast<char16_t>(u'0' + page)) + u"\r\n");
        for (const bool overwrite : {true, false})
            for (const bool autoExport : {true, false}) {
                SCOPED_TRACE(win::utf16ToUtf8(c.range) + " of " + std::to_string(c.pageCount) +
                             (overwrite ? ", overwrite" : ", append") +
                             (autoExport ? "" : ", interactive"));
                write(file, "USER'S FILE");
                EXPECT_EQ(exportReport(file, c.range, autoExport, overwrite),
                          static_cast<std::int32_t>(win::ERROR_HANDLE_EOF));
                EXPECT_EQ(contents(file), "USER'S FILE");
            }
    }
}

TEST_F(Exporting, AFormFeedStandsOnlyBetweenTwoWrittenPages)
{
    const struct {
        const char16_t* range;
        std::vector<int> answers;
        const char* written;
    } cases[] = {
        {u"1-3", {No, Yes, Yes}, "PAGE 2\r\n\fPAGE 3\r\n"},
        {u"1-2,5-6", {Yes, Yes, No, Yes}, "PAGE 1\r\n\fPAGE 2\r\n\fPAGE 6\r\n"},
        {u"1,3,5", {No, No, Yes}, "PAGE 5\r\n"},
    };
    for (const auto& c : cases) {
        const std::string range = win::utf16ToUtf8(c.range);
        SCOPED_TRACE(range);
        const Answers answers(c.answers);
        const std::string file = dir.file("range.txt");
        lens.log->clear();
        EXPECT_EQ(exportReport(file, c.range, false), 0);
        EXPECT_EQ(contents(file), c.written);
        EXPECT_EQ(answers.asked, static_cast<int>(c.answers.size()));
        // Each page was shown to the user before the question, and page 4 again afterwards.
        EXPECT_EQ(count("PageChanged"), c.answers.size() + 1);
        EXPECT_EQ(lens.log->at(lens.log->size() - 2), "PageChanged 4");
    }
}

TEST_F(Exporting, OverwritingThroughASymbolicLinkWritesTheFileItNames)
{
    const std::string real = dir.file("real.txt");
    write(real, "OLD\r\n");
    const std::string link = dir.file("link.txt");
    ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
    const std::string chain = dir.file("chain.txt");
    ASSERT_EQ(::symlink(link.c_str(), chain.c_str()), 0);
    for (const std::string& path : {link, chain}) {
        write(real, "OLD\r\n");
        EXPECT_EQ(exportPage(path, true), 0) << path;
        EXPECT_EQ(contents(real), "PAGE 4\r\n") << path;
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << path << " is still a link";
    }
    // A link to a file not there yet makes the file.
    const std::string dangling = dir.file("dangling.txt");
    ASSERT_EQ(::symlink("made.txt", dangling.c_str()), 0);
    EXPECT_EQ(exportReport(dangling, u"1-2", true), 0);
    EXPECT_EQ(contents(dir.file("made.txt")), "PAGE 1\r\n\fPAGE 2\r\n");
}

// The replacement is written beside the file under a temporary name of its own: for a name
// of 248 to 255 bytes that name passed the 255 a folder takes, and the overwrite failed.
TEST_F(Exporting, AnOverwriteOfTheLongestFileNameSucceeds)
{
    for (const std::size_t length : {std::size_t{247}, std::size_t{248}, std::size_t{255}}) {
        const std::string file = dir.file(std::string(length - 4, 'e') + ".txt");
        write(file, "OLD\r\n");
        EXPECT_EQ(exportPage(file, true), 0) << length;
        EXPECT_EQ(contents(file), "PAGE 4\r\n") << length;
        // A new file of that name too.
        ASSERT_EQ(::unlink(file.c_str()), 0);
        EXPECT_EQ(exportReport(file, u"1-2", true), 0) << length;
        EXPECT_EQ(contents(file), "PAGE 1\r\n\fPAGE 2\r\n") << length;
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 3u) << "no temporary left";
}

TEST_F(Exporting, IndexCriteriaThatMatchNothingExportNothing)
{
    fake::IndexPageSpec hit;
    hit.text = u"INDEXED A\r\n";
    hit.number = 2;
    lens.version->indexPages[3] = {hit};
    const auto nothing = com::makeObject<fake::FakeCriteria>(false);
    const std::string file = dir.file("nothing.txt");
    write(file, "USER'S FILE");
    EXPECT_NE(exportReport(file, u"", true, true, nullptr, 3, nothing.get()), 0);
    EXPECT_EQ(contents(file), "USER'S FILE");
    EXPECT_EQ(count("GetFirstIndexPage"), 0u);
    EXPECT_EQ(lens.pageNumber(), 4);
    // Criteria that match export the index's pages.
    const auto matching = com::makeObject<fake::FakeCriteria>(true);
    EXPECT_EQ(exportReport(file, u"", true, true, nullptr, 3, matching.get()), 0);
    EXPECT_EQ(contents(file), "INDEXED A\r\n");
}

TEST_F(Exporting, YesToAllStopsAskingForTheRestOfTheRange)
{
    const Answers answers({All});
    const std::string file = dir.file("parts.txt");
    EXPECT_EQ(exportReport(file, u"1-2,5-6", false), 0);
    EXPECT_EQ(contents(file), "PAGE 1\r\n\fPAGE 2\r\n\fPAGE 5\r\n\fPAGE 6\r\n");
    EXPECT_EQ(answers.asked, 1);
}

// A Cancel anywhere in the run abandons it as a failure does: the user's file stays as it
// was, byte for byte, whether it was there before or not, and the host hears it was
// cancelled. A file cut at the page the user stopped on passed for the export.
TEST_F(Exporting, CancelLeavesTheUsersFileAsItWasAndSaysCancelled)
{
    const struct {
        const char* what;
        const char16_t* range;
        std::vector<int> answers;
        int cancelOnPage; // the host's CancelExport as this page is shown; 0 for none
    } cases[] = {
        {"Cancel on the first page", u"", {Cancel}, 0},
        {"Cancel on the third page", u"", {Yes, Yes, Cancel}, 0},
        {"Cancel in a range", u"2-5", {Yes, No, Cancel}, 0},
        {"the host's Cancel between questions", u"1-4", {Yes}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool existed : {true, false}) {
            const std::string file = dir.file(existed ? "user.txt" : "new.txt");
            if (existed) write(file, std::string("USER'S\0FILE\f", 12));
            lens.onPageChanged = [this, &c](std::int32_t page) {
                if (page == c.cancelOnPage) lens.control->CancelExport();
            };
            const Answers answers(c.answers);
            lens.log->clear();
            EXPECT_EQ(exportReport(file, c.range, false), kRunCancelled);
            if (existed)
                EXPECT_EQ(contents(file), std::string("USER'S\0FILE\f", 12));
            else
                EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_EQ(answers.asked, static_cast<int>(c.answers.size()));
            // The page shown before the run is shown again.
            EXPECT_EQ(lens.pageNumber(), 4);
            lens.onPageChanged = nullptr;
        }
    }
    // An automatic run the host cancels is abandoned too.
    const std::string file = dir.file("auto.txt");
    write(file, "OLD");
    lens.onPageChanged = nullptr;
    lens.control->CancelExport();
    // A new run starts uncancelled.
    EXPECT_EQ(exportReport(file, u"1-2", true), 0);
    EXPECT_EQ(contents(file), "PAGE 1\r\n\fPAGE 2\r\n");
}

// A user who said No to every page chose nothing: the file is neither made nor emptied.
TEST_F(Exporting, NoToEveryPageWritesNothing)
{
    for (const char16_t* range : {u"", u"2-3"}) {
        const std::string file = dir.file("declined.txt");
        write(file, "USER'S FILE");
        const Answers answers(std::u16string_view(range).empty()
                                  ? std::vector<int>{No, No, No, No, No, No}
                                  : std::vector<int>{No, No});
        EXPECT_EQ(exportReport(file, range, false), kNothingChosen);
        EXPECT_EQ(contents(file), "USER'S FILE");
        const std::string fresh = dir.file("fresh.txt");
        const Answers again(std::vector<int>{No, No, No, No, No, No});
        EXPECT_EQ(exportReport(fresh, u"", false), kNothingChosen);
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }
}

TEST_F(Exporting, NoVersionCreatesNoFile)
{
    HostedLens empty;
    const std::string file = dir.file("never.txt");
    std::int32_t result = -99;
    empty.control->ExportReport(com::Bstr(win::utf8ToUtf16(file)).get(), com::VARIANT_TRUE,
                                com::Bstr(u"").get(), 0, nullptr, nullptr, com::VARIANT_TRUE,
                                &result);
    EXPECT_EQ(result, 0);
    struct stat info {};
    EXPECT_NE(::stat(file.c_str(), &info), 0);
}

TEST_F(Exporting, AReadOnlyTargetIsAnError)
{
    const std::string file = dir.file("readonly.txt");
    write(file, "KEEP");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(exportReport(file, u"", true), static_cast<std::int32_t>(win::ERROR_ACCESS_DENIED));
    EXPECT_EQ(exportPage(file, false), static_cast<std::int32_t>(win::ERROR_ACCESS_DENIED));
    EXPECT_EQ(contents(file), "KEEP");
    EXPECT_NE(exportPage(dir.file("no/such/dir.txt"), true), 0);
}

TEST_F(Exporting, AFullDiskIsNoSuccessAndAnOverwrittenFileStaysAsItWas)
{
    // A device that is always full is no file to append to.
    EXPECT_EQ(exportPage("/dev/full", false), static_cast<std::int32_t>(win::ERROR_BAD_FILE_TYPE));

    // Files may grow to 20 bytes only: the third page fails to be written.
    const std::string file = dir.file("big.txt");
    write(file, "PREVIOUS");
    qvtest::DiskFillsUp full(20);
    ASSERT_TRUE(full.active());
    const std::int32_t result = exportReport(file, u"", true);
    full.lift();
    EXPECT_NE(result, 0);
    EXPECT_EQ(contents(file), "PREVIOUS");
    // The run stopped at the failed write.
    EXPECT_EQ(count("GetNextpage"), 2u);
}

// A run that fails keeps the user's file as it was, overwritten or appended to, and makes
// none where there was none; the page shown before comes back.
TEST_F(Exporting, AFailedRunLeavesTheFileAsItWas)
{
    fake::IndexPageSpec hit;
    hit.text = u"INDEXED A\r\n";
    hit.number = 2;
    fake::IndexPageSpec other = hit;
    other.text = u"INDEXED B\r\n";
    other.offset = 1;
    const auto nothing = com::makeObject<fake::FakeCriteria>(false);
    const struct {
        const char* what;
        std::u16string range;
        std::int32_t index;
        com::IDispatch* criteria;
        std::int32_t lostFrom;
        // A page refused after the run reached one is said as such (kPageRefused).
        bool partWay;
    } cases[] = {
        {"whole version, fetch of page 3 fails", u"", 0, nullptr, 3, true},
        {"whole version, fetch of page 2 fails", u"", 0, nullptr, 2, true},
        {"range, fetch of page 2 fails", u"1-4", 0, nullptr, 2, true},
        {"index run, fetch of its second page fails", u"", 3, nullptr, 2, true},
        {"index run, fetch of its first page fails", u"", 3, nullptr, 1, false},
        {"criteria that match nothing", u"", 3, nothing.get(), 0, false},
        {"an index that cannot be opened", u"", 7, nullptr, 0, false},
        {"a range part without a first page", u"2,x", 0, nullptr, 0, false},
    };
    const std::string file = dir.file("kept.txt");
    for (const auto& c : cases) {
        for (const bool overwrite : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (overwrite ? ", overwrite" : ", append"));
            lens.version->indexPages[3] = {hit, other};
            lens.version->lostFrom = c.lostFrom;
            lens.version->lost = false;
            write(file, "USER'S FILE");
            ::chmod(file.c_str(), 0640);
            const std::int32_t result =
                exportReport(file, c.range, true, overwrite, nullptr, c.index, c.criteria);
            EXPECT_NE(result, 0);
            EXPECT_EQ(result == kPageRefused, c.partWay) << result;
            EXPECT_EQ(contents(file), "USER'S FILE");
            struct stat info {};
            ASSERT_EQ(::stat(file.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0640u);

            const std::string fresh = dir.file("fresh.txt");
            lens.version->lost = false;
            EXPECT_NE(exportReport(fresh, c.range, true, overwrite, nullptr, c.index, c.criteria),
                      0);
            EXPECT_NE(::stat(fresh.c_str(), &info), 0) << "a failed run made the file";
            // Nothing of the run is left beside the file.
            std::size_t left = 0;
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                if (entry.path().filename().string().rfind(".kept", 0) == 0) ++left;
            EXPECT_EQ(left, 0u);
        }
    }
    // Once the connection is back the same export replaces the file.
    lens.version->lostFrom = 0;
    lens.version->lost = false;
    EXPECT_EQ(exportReport(file, u"1-2", true), 0);
    EXPECT_EQ(contents(file), "PAGE 1\r\n\fPAGE 2\r\n");
}

// A page count that cannot be told (-1, a version that no longer holds its report) confirms
// no end: the fetch that failed fails the run, at the first page, midway or at the last.
TEST_F(Exporting, AFailedFetchOfAVersionWithoutItsReportKeepsTheFile)
{
    lens.version->unboundWhenLost = true;
    const std::string file = dir.file("kept.txt");
    for (const std::int32_t lostFrom : {1, 3, 6}) {
        for (const bool overwrite : {true, false}) {
            SCOPED_TRACE("page " + std::to_string(lostFrom) + " lost, " +
                         (overwrite ? "overwrite" : "append"));
            write(file, "USER'S FILE");
            lens.version->lostFrom = lostFrom;
            lens.version->lost = false;
            EXPECT_NE(exportReport(file, u"", true, overwrite), 0);
            EXPECT_EQ(contents(file), "USER'S FILE");
        }
    }
    lens.version->lostFrom = 0;
    lens.version->lost = false;
    EXPECT_EQ(exportReport(file, u"", true), 0);
    EXPECT_EQ(contents(file),
              "PAGE 1\r\n\fPAGE 2\r\n\fPAGE 3\r\n\fPAGE 4\r\n\fPAGE 5\r\n\fPAGE 6\r\n");
}

// Two controls exporting to one file at once: while one run has it, the other is refused,
// so that neither run's bytes vanish under the other (an append cut back by a failed run,
// or written to a file an overwrite has replaced). Once the run ends the file is free again.
TEST_F(Exporting, AFileAnotherRunIsWritingIsRefusedUntilThatRunEnds)
{
    HostedLens other;
    other.version->pages = {u"OTHER 1\r\n", u"OTHER 2\r\n"};
    other.window()->show();
    other.open();
    std::int32_t shown = -1;
    other.control->GoToPage(1, &shown);
    ASSERT_EQ(shown, 0);
    const auto exportOther = [&](const std::string& file, bool overwrite) {
        return exportPageOf(other, file, overwrite);
    };
    const struct {
        bool overwrite;
        bool otherOverwrites;
        std::int32_t lostFrom; // 0: the first run ends well
        const char* after;     // the file once the first run has ended
    } cases[] = {
        {false, false, 3, "USER'S FILE"},
        {false, false, 0, "USER'S FILEPAGE 1\r\n\fPAGE 2\r\n\fPAGE 3\r\n"},
        {false, true, 0, "USER'S FILEPAGE 1\r\n\fPAGE 2\r\n\fPAGE 3\r\n"},
        {true, false, 0, "PAGE 1\r\n\fPAGE 2\r\n\fPAGE 3\r\n"},
        {true, true, 3, "USER'S FILE"},
        {true, false, 3, "USER'S FILE"},
    };
    const std::string file = dir.file("shared.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.overwrite ? "overwrite" : "append") + " against " +
                     (c.otherOverwrites ? "overwrite" : "append") +
                     (c.lostFrom != 0 ? ", failing" : ", ending well"));
        write(file, "USER'S FILE");
        lens.version->lostFrom = 0;
        lens.version->lost = false;
        std::int32_t status = -1;
        lens.control->GoToPage(4, &status);
        ASSERT_EQ(status, 0);
        lens.version->lostFrom = c.lostFrom;
        std::int32_t otherResult = -99;
        int tried = 0;
        lens.onPageChanged = [&](std::int32_t page) {
            if (page != 2 || tried > 0) return;
            ++tried;
            otherResult = exportOther(file, c.otherOverwrites);
        };
        // A run that fails at page 3 is not asked about it.
        const Answers answers(c.lostFrom == 3 ? std::vector<int>{Yes, Yes}
                                              : std::vector<int>{Yes, Yes, Yes});
        const std::int32_t result = exportReport(file, u"1-3", false, c.overwrite);
        lens.onPageChanged = nullptr;
        ASSERT_EQ(tried, 1) << "the other control exported while the run had the file";
        EXPECT_EQ(otherResult, static_cast<std::int32_t>(win::ERROR_SHARING_VIOLATION));
        if (c.lostFrom != 0)
            EXPECT_NE(result, 0);
        else
            EXPECT_EQ(result, 0);
        EXPECT_EQ(contents(file), c.after);
        // The file is free again: the other control's export goes through.
        EXPECT_EQ(exportOther(file, false), 0);
        EXPECT_EQ(contents(file), std::string(c.after) + "OTHER 1\r\n");
    }
}

// A pipe, read or not, and a device are refused at once, overwrite or append: a reader that
// stalls held the window's thread for ever, with no Cancel.
TEST_F(Exporting, APipeOrADeviceIsRefusedAtOnce)
{
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = dir.file("device");
    ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "append");
        EXPECT_EQ(exportPage(pipe, overwrite), static_cast<std::int32_t>(win::ERROR_BAD_FILE_TYPE));
        // A reader that never reads, and a page larger than the pipe holds.
        const win::UniqueFd reader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        ASSERT_TRUE(reader);
        EXPECT_EQ(exportReport(pipe, u"1-3", overwrite),
                  static_cast<std::int32_t>(win::ERROR_BAD_FILE_TYPE));
        EXPECT_EQ(exportPage(device, overwrite),
                  static_cast<std::int32_t>(win::ERROR_BAD_FILE_TYPE));
        struct stat info {};
        ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
    }
}

// An overwrite keeps the file's permission bits, and its other hard links: they name the
// same file, with the new contents, as printing to a file does.
TEST_F(Exporting, AnOverwriteKeepsThePermissionBits)
{
    const std::string file = dir.file("shared.txt");
    for (const mode_t mode : {0664u, 0600u, 0644u, 0660u}) {
        write(file, "OLD\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_EQ(exportPage(file, true), 0);
        EXPECT_EQ(exportReport(file, u"4", true), 0);
        EXPECT_EQ(contents(file), "PAGE 4\r\n");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    }
    const std::string link = dir.file("other-name.txt");
    write(file, "OLD\r\n");
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    EXPECT_EQ(exportPage(file, true), 0);
    EXPECT_EQ(contents(file), "PAGE 4\r\n");
    EXPECT_EQ(contents(link), "PAGE 4\r\n");
}

TEST_F(Exporting, TemplateRecordsWithTheHeadingLineOnce)
{
    auto exportTemplate =
        test::exportTemplate({test::exportField(u"WHAT", 0, 0, 0, 4, 0, u"1"),
                              test::exportField(u"NUMBER", 1, 0, 5, 1, 17, u"0")});
    exportTemplate->longs[exporttemplate::ExportHeadings] = 1;
    const std::string file = dir.file("records.csv");
    write(file, "EARLIER\r\n");
    EXPECT_EQ(exportReport(file, u"2-3", true, false, exportTemplate.get()), 0);
    // No form feeds with a layout; the heading once at the start of the run. The number is a
    // page field: it reads the line's last character, which a detail field reads as blank.
    EXPECT_EQ(contents(file), "EARLIER\r\nWHAT,NUMBER\r\nPAGE,2\r\nPAGE,3\r\n");
    EXPECT_EQ(exportPage(file, true, exportTemplate.get()), 0);
    EXPECT_EQ(contents(file), "WHAT,NUMBER\r\nPAGE,4\r\n");
}

TEST_F(Exporting, AnIndexThatCannotBeOpenedEndsTheRunWithItsStatus)
{
    const std::string file = dir.file("index.txt");
    write(file, "USER'S FILE");
    EXPECT_EQ(exportReport(file, u"", true, true, nullptr, 7), 21);
    EXPECT_EQ(contents(file), "USER'S FILE");
    EXPECT_EQ(count("GetFirstPage"), 0u);
}

TEST_F(Exporting, AnIndexRunExportsItsPages)
{
    fake::IndexPageSpec hit;
    hit.text = u"INDEXED A\r\n";
    hit.number = 2;
    fake::IndexPageSpec other;
    other.text = u"INDEXED B\r\n";
    other.number = 5;
    lens.version->indexPages[3] = {hit, other};
    const Answers answers({Yes, Yes});
    const std::string file = dir.file("indexrun.txt");
    EXPECT_EQ(exportReport(file, u"", false, true, nullptr, 3), 0);
    EXPECT_EQ(contents(file), "INDEXED A\r\n\fINDEXED B\r\n");
    EXPECT_EQ(answers.asked, 2);
    EXPECT_EQ(lens.pageNumber(), 4);
}

} // namespace
} // namespace lens

namespace {

// An export appended to a file that a file server on this machine holds a lease on (a client
// of the share has it open): the run waits for the server to give the lease back, as any
// write into the file would, rather than being refused as "try again".
TEST(ExportFileLease, AnExportIsAppendedToAFileAServerHoldsALeaseOn)
{
    qvtest::TempDir dir;
    const std::string path = dir.write("leased.txt", "BEFORE\n");
    const qvtest::LeaseHolder server(path, qvtest::LeaseHolder::Kind::Read);
    if (!server.held()) GTEST_SKIP() << "no leases on this file system";
    lens::ExportFile file;
    ASSERT_EQ(file.open(path, false), 0u);
    ASSERT_EQ(file.write("AFTER\n"), 0u);
    ASSERT_EQ(file.close(), 0u);
    EXPECT_EQ(dir.read("leased.txt"), "BEFORE\nAFTER\n");
}

// An export appended to a file not there yet while an overwriting export of it is written: the
// append is refused as busy, rather than making the file that the overwrite then replaces,
// dropping what was appended; once the overwrite is over, the append goes on.
TEST(ExportFileRuns, AnAppendWaitsForAnOverwriteOfAFileNotThereYet)
{
    qvtest::TempDir dir;
    const std::string path = dir.file("new.txt");
    lens::ExportFile overwriting;
    ASSERT_EQ(overwriting.open(path, true), 0u);
    ASSERT_EQ(overwriting.write("FIRST\n"), 0u);
    lens::ExportFile appending;
    EXPECT_EQ(appending.open(path, false), win::ERROR_SHARING_VIOLATION);
    ASSERT_EQ(overwriting.close(), 0u);
    ASSERT_EQ(appending.open(path, false), 0u);
    ASSERT_EQ(appending.write("SECOND\n"), 0u);
    ASSERT_EQ(appending.close(), 0u);
    EXPECT_EQ(dir.read("new.txt"), "FIRST\nSECOND\n");
}

// Another user puts a file of theirs under the name between the walk and the open, for an
// append and an overwrite alike: the run is refused as for a file of another user's, and that
// file is neither appended to, written into, nor replaced.
TEST(ExportFileRuns, AFileSwappedInBeforeTheOpenIsJudgedAsOpened)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes files of another user's";
    for (const bool overwrite : {false, true}) {
        for (const qvtest::SwappedIn kind : qvtest::kSwappedInKinds) {
            SCOPED_TRACE(std::string(overwrite ? "overwrite, " : "append, ") +
                         qvtest::describe(kind));
            qvtest::TempDir dir;
            const std::string target = dir.write("export.txt", "BEFORE\n");
            const qvtest::SwappedInFile swapped(dir, kind, target);
            lens::ExportFile file;
            const win::DWORD opened = file.open(target, overwrite);
            EXPECT_EQ(opened, win::ERROR_ACCESS_DENIED);
            if (opened == 0) {
                EXPECT_EQ(file.write("EXPORTED\n"), 0u);
                (void)file.close();
            }
            swapped.expectUnchanged();
        }
    }
}

} // namespace
