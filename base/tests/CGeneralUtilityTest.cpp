/*
 * Exercises CGeneralUtility on real things where it can, such as a temporary directory, a started
 * program and running threads, and through replaceable hooks elsewhere: scripted message boxes, a
 * message log sink and a directory browser. The setters of the sink and the browser return the
 * previous hook, which the tests put back before they end. Version resources have no such undo, so
 * the values set here stay in the process's table.
 */
#include "base/CGeneralUtility.h"
#include "base/ProgramResources.h"

#include "platform/ui/ListView.h"
#include "platform/ui/Service.h"
#include "platform/win/LastError.h"
#include "testing/Eventually.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/TempDir.h"
#include "testing/ThreadState.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvbase::CGeneralUtility;

class UtilityDirTest : public qvtest::TempDirTest {};

// Brings ParseDirectoryLevels into public reach, so the test can call it without an object.
struct Levels : CGeneralUtility {
    using CGeneralUtility::ParseDirectoryLevels;
};

TEST(CGeneralUtility, ParseDirectoryLevels)
{
    struct Case {
        const char* path;
        int result;
        std::vector<std::string> levels;
    };
    // The result equals the number of slashes, and the levels come innermost first. A trailing
    // slash adds an empty innermost level, so "/A/B/" gives 3 where "/A/B" gives 2; a bare name
    // has no level.
    for (const Case& c :
         {Case{"/A/B", 2, {"B", "A"}}, Case{"/A/B/", 3, {"", "B", "A"}}, Case{"name", 0, {}}}) {
        std::vector<std::string> levels;
        EXPECT_EQ(Levels::ParseDirectoryLevels(c.path, levels), c.result) << c.path;
        EXPECT_EQ(levels, c.levels) << c.path;
    }
}

TEST_F(UtilityDirTest, VerifyAllDirectoriesNeverMakesTheLastPart)
{
    CGeneralUtility utility;
    utility.VerifyAllDirectories(dir.path() + "/A/B/log.txt");
    EXPECT_EQ(utility.DirectoryExists(dir.path() + "/A/B"), 1);
    EXPECT_FALSE(dir.exists("A/B/log.txt"));
    // What follows the last slash is taken for a file name and not made. Here that part is empty,
    // so D is made as well.
    utility.VerifyAllDirectories(dir.path() + "/C/D/");
    EXPECT_EQ(utility.DirectoryExists(dir.path() + "/C/D"), 1);
    dir.write("A/B/log.txt", "x");
    // A file passes VerifyFileName and fails DirectoryExists, and a directory fails
    // VerifyFileName: neither check accepts mere existence.
    EXPECT_EQ(utility.VerifyFileName(dir.file("A/B/log.txt")), 1);
    EXPECT_EQ(utility.VerifyFileName(dir.file("A/B")), 0);
    EXPECT_EQ(utility.DirectoryExists(dir.file("A/B/log.txt")), 0);
    // One level only: the parent must exist.
    EXPECT_EQ(utility.EstablishDirectory(dir.file("E/F")), 0);
    EXPECT_EQ(utility.EstablishDirectory(dir.file("E")), 1);
    // A directory that is already there counts as success.
    EXPECT_EQ(utility.EstablishDirectory(dir.file("E")), 1);
}

TEST(CGeneralUtility, ErrorTexts)
{
    EXPECT_EQ(CGeneralUtility::GetLastErrorText(2), "No such file or directory (0x2)");
    // A number without a text gives an empty string, not a placeholder; the same holds for the
    // socket texts below.
    EXPECT_EQ(CGeneralUtility::GetLastErrorText(0x7fffffff), "");
    EXPECT_EQ(CGeneralUtility::SocketErrorText(10054), "Connection reset by peer");
    EXPECT_EQ(CGeneralUtility::SocketErrorText(10061), "Connection refused");
    EXPECT_EQ(CGeneralUtility::SocketErrorText(10055), "");
}

TEST(CGeneralUtility, MessageLogEntryTakesTheLastErrorFirst)
{
    struct Entry {
        std::string source, first, text;
    };
    std::vector<Entry> entries;
    auto previous = qvbase::SetMessageLogSink(
        [&](const std::string& s, const std::string& f, const std::string& t) {
            entries.push_back({s, f, t});
        });
    // Set right before the call, because the entry's first line quotes the error that is current
    // at that moment. The empty source is replaced by "OM", giving "OM error: 5".
    win::SetLastError(5);
    CGeneralUtility().AddToMessageLog("", "Unknown command line parameter 'x'");
    CGeneralUtility().AddToMessageLog("QvMsg", "second");
    // Restored ahead of the ASSERT, which can leave the test early: the sink writes into a local
    // vector that later messages must not reach.
    qvbase::SetMessageLogSink(previous);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].source, "OM");
    EXPECT_EQ(entries[0].first, "OM error: 5");
    EXPECT_EQ(entries[0].text, "Unknown command line parameter 'x'");
    // Only the beginning is compared, as the test does not fix the last error for the second
    // entry.
    EXPECT_EQ(entries[1].first.rfind("QvMsg error: ", 0), 0u);
}

TEST_F(UtilityDirTest, StartProcessNamesTheProgramInItsError)
{
    CGeneralUtility utility;
    // The old text shows that a failure overwrites the string; the successful start further down
    // must empty it.
    std::string error = "old";
    EXPECT_EQ(utility.StartProcess(dir.path(), "missing", "-x", 0, &error), 0);
    EXPECT_EQ(error, "Error starting process 'missing': No such file or directory");
    const std::string probe = RUN_PROBE;
    const std::string record = dir.file("record");
    // No trailing "/" on the directory: the same program starts.
    EXPECT_EQ(utility.StartProcess(probe.substr(0, probe.rfind('/')),
                                   probe.substr(probe.rfind('/') + 1), record + " - 0", 0, &error),
              1);
    EXPECT_EQ(error, "");
}

TEST(CGeneralUtility, BoxesCarryTheProgramsTitleAndGiveTheAnswer)
{
    auto boxes = std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> installed(boxes);
    // The answers are used up in the order of the boxes: OK for the plain message, No and Yes for
    // the two questions.
    boxes->answer(ui::vbOK).answer(ui::vbNo).answer(ui::vbYes);
    CGeneralUtility utility;
    utility.Message("Unable to stop Service");
    EXPECT_EQ(utility.MessageYesNo("Stop all?"), ui::vbNo);
    EXPECT_EQ(utility.MessageYesNo("Caf\xe9?"), ui::vbYes);
    ASSERT_EQ(boxes->boxes().size(), 3u);
    EXPECT_EQ(boxes->boxes()[0].text, "Unable to stop Service");
    EXPECT_EQ(boxes->boxes()[0].style, ui::vbOKOnly);
    EXPECT_FALSE(boxes->boxes()[0].title.isEmpty());
    EXPECT_EQ(boxes->boxes()[1].style, ui::vbYesNo);
    // The single byte E9 must reach the box as the character U+00E9, which UTF-8 spells C3 A9.
    EXPECT_EQ(boxes->boxes()[2].text, QString::fromUtf8("Caf\xc3\xa9?")); // ANSI text
}

TEST(CGeneralUtility, SelectedItemIsTheFirstSelectedRow)
{
    ui::ListView list;
    CGeneralUtility utility;
    EXPECT_EQ(utility.GetSelectedItem(&list), -1);
    list.setMultiSelect(true);
    for (const char* key : {"a", "b", "c", "d"})
        list.add(key, key);
    EXPECT_EQ(utility.GetSelectedItem(&list), -1);
    // Row 4 is selected before row 2, so the answer follows the list's order and not the order of
    // selection. Items count from 1 here but the result counts from 0: item 2 gives 1.
    list.item(4)->setSelected(true);
    list.item(2)->setSelected(true);
    EXPECT_EQ(utility.GetSelectedItem(&list), 1);
}

TEST(CGeneralUtility, BrowseForDirectoryEndsTheChoiceWithASlash)
{
    std::string asked;
    QWidget owner;
    QWidget* seenOwner = nullptr;
    auto previous = qvbase::SetDirectoryBrowser([&](QWidget* o, const std::string& title) {
        asked = title;
        seenOwner = o;
        // A path comes back only if a title was passed, so a lost title would also fail the check
        // of the result.
        return std::string(asked.empty() ? "" : "/srv/reports");
    });
    CGeneralUtility utility;
    EXPECT_EQ(utility.BrowseForDirectory(&owner), "/srv/reports/");
    EXPECT_EQ(asked, "Select a Directory");
    EXPECT_EQ(seenOwner, &owner);
    // An empty choice must stay empty: with a slash added it would name the root directory.
    qvbase::SetDirectoryBrowser([](QWidget*, const std::string&) { return std::string(); });
    EXPECT_EQ(utility.BrowseForDirectory(nullptr), "");
    qvbase::SetDirectoryBrowser(previous);
}

TEST(CGeneralUtility, VersionInformationOfTheProgram)
{
    CGeneralUtility utility;
    // Checked before anything is set, because the table is shared by the whole process and keeps
    // its values.
    EXPECT_EQ(utility.GetProductVersion(), "");
    qvbase::SetVersionResource("ProductVersion", "4.2.0.17");
    qvbase::SetVersionResource("CompanyName", "Velmora");
    EXPECT_EQ(utility.GetProductVersion(), "4.2.0.17");
    EXPECT_EQ(utility.GetVersionInfo("CompanyName"), "Velmora");
    EXPECT_EQ(utility.GetVersionInfo("FileDescription"), "");
}

TEST(CGeneralUtility, ThreadWaits)
{
    CGeneralUtility utility;
    // Workers that run until they are let go.
    const auto held = [](std::atomic<bool>& go) { return [&go] { go.wait(false); }; };
    // The value changes before the notification; a worker woken while it is still false would go
    // back to waiting.
    const auto letGo = [](std::atomic<bool>& go) {
        go = true;
        go.notify_all();
    };
    std::atomic<bool> release{false};
    auto worker = qvbase::CWorkerThread::Begin(held(release));
    // A time of 0 only looks: the worker is still held, so the answer is 0. A null thread gives 0
    // as well.
    EXPECT_EQ(utility.WaitForThread(worker.get(), 0), 0);
    EXPECT_EQ(utility.WaitForThread(nullptr, 100), 0);
    letGo(release);
    utility.WaitForThreadEnd(worker.get());
    EXPECT_TRUE(worker->HasEnded());
    EXPECT_EQ(utility.WaitForThread(worker.get(), 0), 1);

    // A negative time waits as long as the thread runs: it is let go only once this thread
    // waits for it.
    std::atomic<bool> later{false};
    auto slow = qvbase::CWorkerThread::Begin(held(later));
    // The capture's initialiser runs on the test's thread and so takes that thread's id; called in
    // the body, it would give the opener's own.
    std::thread opener([&, waiting = qvtest::currentThreadId()] {
        // EXPECT rather than ASSERT, so that letGo runs even when this fails. Otherwise the worker
        // would never end, nor would the unlimited wait below.
        EXPECT_TRUE(qvtest::eventually([&] { return qvtest::waitingOnAnotherThread(waiting); }));
        letGo(later);
    });
    EXPECT_EQ(utility.WaitForThread(slow.get(), -1), 1);
    EXPECT_TRUE(slow->HasEnded());
    // Joined before `later` goes out of scope, since the opener uses it by reference; destroying a
    // thread that was not joined would end the program.
    opener.join();
}

} // namespace
