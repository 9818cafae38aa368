// Print List on a recording printer: rows a page holds, page breaks without a page of header
// alone, columns cut, padded and right-aligned by kind, selected-only kinds, kinds without
// a layout, the root's header, Cancel, and a job that cannot start.
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"
#include "testing/FullDisk.h"
#include "testing/PdfTools.h"
#include "testing/PipeReader.h"
#include "testing/QtPrinters.h"
#include "testing/RecordingPrinter.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace desk::test {
namespace {

// A printable area 15000 twips high at 96 DPI.
constexpr int kPageHeightPixels = 1000;

struct Output {
    int x = 0; // pixels
    int y = 0;
    QString text;
};

class PrintListTest : public CatalogueTest {
protected:
    PrintListTest() { script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(3); }

    // Prints the list as it is, OK in the printer dialog; the text output of each page of
    // this job.
    std::vector<std::vector<Output>> print()
    {
        commonDialogs_->respond(ui::CommonDialogKind::Printer,
                                [](ui::CommonDialogData&) { return true; });
        window_->printList().Run();
        std::vector<std::vector<Output>> pages;
        static const QRegularExpression textOut(QStringLiteral("^TextOut (-?\\d+),(-?\\d+) (.*)$"));
        const auto& calls = printer_.context().calls();
        for (; seen_ < calls.size(); ++seen_) {
            const QString line = QString::fromStdString(calls[seen_]);
            if (line == QLatin1String("StartPage")) pages.emplace_back();
            const auto match = textOut.match(line);
            if (match.hasMatch() && !pages.empty())
                pages.back().push_back(
                    {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3)});
        }
        return pages;
    }
    // The server lists `count` report profiles, R001 and on.
    void listProfiles(int count)
    {
        script_->profiles.clear();
        for (int i = 1; i <= count; ++i)
            script_->profiles.push_back({QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')),
                                         QStringLiteral("Profile %1").arg(i)});
    }
    // The line height and the width of "X", in twips, as the job measured them.
    static double h()
    {
        return std::nearbyint(ui::currentPrinter().textHeight(QStringLiteral("X")));
    }
    static double w()
    {
        return std::nearbyint(ui::currentPrinter().textWidth(QStringLiteral("X")));
    }
    static int pixels(double twips) { return static_cast<int>(std::lround(twips / 15)); }

    // The rows of a page: what prints from 7.5h down.
    static std::vector<Output> rowsOf(const std::vector<Output>& page)
    {
        std::vector<Output> rows;
        for (const Output& out : page)
            if (out.y >= pixels(7.5 * h()) && !out.text.startsWith(QLatin1String("Page ")))
                rows.push_back(out);
        return rows;
    }
    static QStringList textsOf(const std::vector<Output>& outputs)
    {
        QStringList texts;
        for (const Output& out : outputs)
            texts << out.text;
        return texts;
    }
    static bool has(const std::vector<Output>& page, const QString& text)
    {
        for (const Output& out : page)
            if (out.text == text) return true;
        return false;
    }

    std::size_t seen_ = 0; // the calls of earlier jobs
    qvtest::RecordingPrinter printer_{gdi::RecordingOptions{QSize(816, kPageHeightPixels), 96}};
};

TEST_F(PrintListTest, APageHoldsLimitPlusOneRowsAndAnExactFillEndsOnItsPage)
{
    for (const int count : {45, 46, 90}) {
        SCOPED_TRACE(count);
        listProfiles(count);
        logOn(1);
        click(section("All Reports"));
        const auto pages = print();
        ASSERT_EQ(h(), 270) << "the listing's font at 96 DPI";
        ASSERT_EQ(pages.size(), count == 45 ? 1u : 2u);
        EXPECT_EQ(rowsOf(pages[0]).size(), 2u * 45) << "two columns a row";
        if (pages.size() == 2) {
            EXPECT_EQ(rowsOf(pages[1]).size(), 2u * (count - 45));
            // The second page starts again below its header.
            EXPECT_EQ(rowsOf(pages[1]).front().y, pixels(7.5 * h()));
        }
        for (std::size_t p = 0; p < pages.size(); ++p)
            EXPECT_TRUE(has(pages[p], QStringLiteral("Page %1").arg(p + 1)));
        EXPECT_EQ(printer_.context().calls().back(), "EndDoc");
    }
}

TEST_F(PrintListTest, TheHeaderNamesServerUserPathAndTitles)
{
    logOn(1);
    click(section("All Reports"));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_TRUE(has(page, QStringLiteral("Quivra")));
    EXPECT_TRUE(has(page, QStringLiteral("Server: SERVER1  Userid: ADMIN")));
    EXPECT_TRUE(has(page, QStringLiteral("Listing from: SERVER1\\All Reports")));
    EXPECT_TRUE(has(page, QStringLiteral("Page 1")));
    const auto date = std::find_if(page.begin(), page.end(), [](const Output& out) {
        return out.text.startsWith(QLatin1String("Date: "));
    });
    ASSERT_NE(date, page.end());
    EXPECT_EQ(date->y, pixels(2.5 * h()));
    // The date ends inside the frame's right line, a character before it.
    const double frameRight = ui::currentPrinter().scaleWidth() - 100;
    EXPECT_LE(date->x + pixels(static_cast<double>(date->text.size()) * w()),
              pixels(frameRight - w()))
        << date->text.toStdString();
    EXPECT_GT(date->x, pixels(frameRight / 2)) << "at the right of the header";
    // Titles at 5.5h, fitted to their columns; the rows below at w and 11w.
    std::vector<Output> titles;
    for (const Output& out : page)
        if (out.y == pixels(5.5 * h())) titles.push_back(out);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].x, pixels(w()));
    EXPECT_EQ(titles[1].x, pixels(11 * w()));
    EXPECT_EQ(titles[0].text.size(), 8);
    EXPECT_EQ(titles[1].text.size(), 20);
    const auto rows = rowsOf(page);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].text, QStringLiteral("GLEDGER "));
    EXPECT_EQ(rows[1].text, QStringLiteral("General ledger      "));
    EXPECT_EQ(rows[1].x, pixels(11 * w()));
    EXPECT_EQ(rows[1].y, rows[0].y);
    EXPECT_EQ(rows[2].y, rows[0].y + pixels(h()));
}

TEST_F(PrintListTest, VersionColumnsAreTrimmedCutPaddedAndRightAligned)
{
    logOn(3);
    section("All Reports")->setExpanded(true);
    click(child(section("All Reports"), QStringLiteral("PAYROLL")));
    ui::ListItem* row = window_->List().item(1);
    ASSERT_NE(row, nullptr);
    row->setText(0, QStringLiteral("  2024-01-05 08:30:00 and more  "));
    row->setSubItem(1, QStringLiteral("  INFO ONE  "));
    row->setSubItem(2, QStringLiteral("A second info field"));
    row->setSubItem(3, QStringLiteral("42"));
    row->setSubItem(4, QStringLiteral("123456789012"));
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = rowsOf(pages[0]);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(textsOf({rows.begin(), rows.begin() + 5}),
              (QStringList{"2024-01-05 08:30:00", "INFO ONE    ", "A second inf", "        42",
                           "1234567890"}));
    const int xs[] = {1, 22, 36, 50, 62};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(rows[c].x, pixels(xs[c] * w())) << c;
    // The titles over the versions, the last two right-aligned.
    std::vector<Output> titles;
    for (const Output& out : pages[0])
        if (out.y == pixels(5.5 * h())) titles.push_back(out);
    EXPECT_EQ(textsOf(titles), (QStringList{"Catalog Date & Time", "Info Field 1", "Info Field 2",
                                            "      Size", "   Version"}));
}

TEST_F(PrintListTest, SelectedOnlyKindsWithNothingSelectedPrintTheHeaderAlone)
{
    script_->users = {{"ADMIN", "Ada"}, {"CLERK", "Carl"}, {"DORA", "Dora"}};
    logOn(1);
    click(section("User Profiles"));
    clickRow(QStringLiteral("CLERK"));
    window_->List().item(3)->setSelected(true);
    auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(textsOf(rowsOf(pages[0])), (QStringList{"CLERK   ", "Carl                ",
                                                      "DORA    ", "Dora                "}));

    for (int i = 1; i <= window_->List().count(); ++i)
        window_->List().item(i)->setSelected(false);
    pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(rowsOf(pages[0]).empty());
    EXPECT_TRUE(has(pages[0], QStringLiteral("UserID  ")));
}

TEST_F(PrintListTest, AFullPageOfSelectedRowsEndsTheJobWhenOnlyUnselectedRowsFollow)
{
    script_->users.clear();
    for (int i = 1; i <= 46; ++i)
        script_->users.push_back({QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0')),
                                  QStringLiteral("User %1").arg(i)});
    logOn(1);
    click(section("User Profiles"));
    clickRow(QStringLiteral("U001"));
    for (int i = 1; i <= 45; ++i)
        window_->List().item(i)->setSelected(true);
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u) << "no page of header alone";
    EXPECT_EQ(rowsOf(pages[0]).size(), 2u * 45);
}

TEST_F(PrintListTest, AKindWithoutLayoutAndTheRootPrintNoRows)
{
    logOn(1);
    click(section("Security Groups"));
    auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(rowsOf(pages[0]).empty());
    for (const Output& out : pages[0])
        EXPECT_NE(out.y, pixels(5.5 * h())) << "no titles: " << out.text.toStdString();

    click(window_->state().mNetworkNode);
    pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], QStringLiteral("Listing from: ")));
    for (const Output& out : pages[0])
        EXPECT_FALSE(out.text.startsWith(QLatin1String("Server: "))) << "no current server";
    EXPECT_EQ(textsOf(rowsOf(pages[0])), QStringList{"SERVER1             "});
}

TEST_F(PrintListTest, CancelPrintsNothingAndAJobThatCannotStartSaysSo)
{
    logOn(1);
    click(section("All Reports"));
    commonDialogs_->cancel(ui::CommonDialogKind::Printer);
    window_->printList().Run();
    EXPECT_TRUE(printer_.context().calls().empty());
    EXPECT_TRUE(boxes_->boxes().empty());

    printer_.context().failNextStartDoc(5);
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(print().empty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Unable to start printing the list, rc = 5"));
}

// The printer that does not take the document at its end printed nothing: the user hears
// of it; the next job prints as usual.
TEST_F(PrintListTest, AJobWhoseEndFailsSaysSo)
{
    logOn(1);
    click(section("All Reports"));
    printer_.context().failNextEndDoc(112);
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(print().size(), 1u);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Unable to finish printing the list, rc = 112"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbExclamation);

    EXPECT_EQ(print().size(), 1u);
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}

// A list of two pages on a printer that cannot start the second sheet: the list is cut
// short, which is no printed list. The document is dropped, not handed on with its first
// page, and the user hears of it; once the printer takes its sheets, the list prints whole.
TEST_F(PrintListTest, AListWhoseNextSheetCannotStartIsReportedAndDropped)
{
    listProfiles(46);
    logOn(1);
    click(section("All Reports"));
    constexpr unsigned long kPrinterStopped = 1; // any error of the printer's
    printer_.context().failStartPageAfter(1, kPrinterStopped);
    boxes_->answer(ui::vbOK);
    (void)print();
    const auto& calls = printer_.context().calls();
    ASSERT_NE(std::find(calls.begin(), calls.end(), std::string("StartPage failed")), calls.end());
    EXPECT_EQ(calls.back(), "AbortDoc") << "the cut list was handed on as printed";
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "nothing was reported";
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Unable to finish printing the list, rc = 1"));

    EXPECT_EQ(print().size(), 2u);
    EXPECT_EQ(printer_.context().calls().back(), "EndDoc");
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}
// Print List as the program starts on a machine without a printer.
class PrintListToPdfTest : public CatalogueTest {
protected:
    qvtest::TempDir dir_;
};

TEST_F(PrintListToPdfTest, WithoutAPrinterTheListPrintsIntoThePdfFileChosenInTheDialog)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    ui::Printer& printer = ui::currentPrinter();
    ASSERT_EQ(printer.deviceName(), ui::pdfFilePrinterName());
    logOn(1);
    click(section("All Reports"));
    const QString chosen = QString::fromStdString(dir_.file("list.pdf"));
    commonDialogs_->respond(ui::CommonDialogKind::Printer, [&](ui::CommonDialogData& data) {
        EXPECT_TRUE(data.PrinterDefault);
        // The PDF-file printer is the one listed; the dialog names the file on it.
        EXPECT_EQ(ui::currentPrinter().deviceName(), ui::pdfFilePrinterName());
        ui::currentPrinter().qprinter()->setOutputFileName(chosen);
        return true;
    });
    window_->printList().Run();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(commonDialogs_->shown().size(), 1u) << "no second dialog for the file";
    EXPECT_EQ(qvtest::pdfPageCount(chosen), 1);
    // With QVDESK_SCREENSHOTS set the list is left there too, to look at as printed.
    if (const char* directory = std::getenv("QVDESK_SCREENSHOTS"))
        (void)QFile::copy(chosen, QString::fromLocal8Bit(directory) + QStringLiteral("/list.pdf"));
    const QString text = qvtest::pdfText(chosen);
    EXPECT_TRUE(text.contains("Listing from: SERVER1\\All Reports")) << text.toStdString();
    for (const char* row : {"GLEDGER", "General ledger", "PAYROLL", "Payroll register"})
        EXPECT_TRUE(text.contains(QLatin1String(row))) << row;

    // A file the user named keeps what it is: an existing file keeps its mode and its other
    // hard link; a pipe, read or not, is refused at once and stays a pipe.
    const std::string shared = dir_.file("shared.pdf");
    ASSERT_TRUE(QFile::copy(chosen, QString::fromStdString(shared)));
    ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
    ASSERT_EQ(::link(shared.c_str(), dir_.file("other-name.pdf").c_str()), 0);
    const std::string pipe = dir_.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& named : {shared, pipe}) {
        SCOPED_TRACE(named);
        commonDialogs_->respond(ui::CommonDialogKind::Printer, [&](ui::CommonDialogData&) {
            ui::currentPrinter().qprinter()->setOutputFileName(QString::fromStdString(named));
            return true;
        });
        qvtest::PipeReader reader(pipe);
        ASSERT_TRUE(reader.open());
        if (named == pipe) boxes_->answer(ui::vbOK);
        window_->printList().Run();
        const std::string read = reader.stop();
        struct stat info {};
        ASSERT_EQ(::lstat(named.c_str(), &info), 0);
        if (named == pipe) {
            ASSERT_EQ(boxes_->boxes().size(), 1u);
            EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
                QStringLiteral("Unable to start printing the list, rc = 222")))
                << boxes_->boxes()[0].text.toStdString();
            EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
            EXPECT_EQ(read, "");
        } else {
            EXPECT_TRUE(boxes_->boxes().empty());
            EXPECT_EQ(info.st_mode & 07777, 0664u);
            EXPECT_EQ(info.st_nlink, 2u);
            EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(dir_.file("other-name.pdf"))), 1);
        }
    }

    // Without a file named in the dialog the user is asked for one; a cancel there prints
    // nothing and says nothing.
    commonDialogs_->respond(ui::CommonDialogKind::Printer,
                            [](ui::CommonDialogData&) { return true; });
    commonDialogs_->cancel(ui::CommonDialogKind::Save);
    window_->printList().Run();
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "only the pipe's box";
    EXPECT_EQ(commonDialogs_->shown().back().kind, ui::CommonDialogKind::Save);
}

// The PDF file named in the dialog cannot be written (the name is a folder's): the list is
// not printed, and the user is told as the job would start.
TEST_F(PrintListToPdfTest, AFileThatCannotBeWrittenAtTheEndSaysSo)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    logOn(1);
    click(section("All Reports"));
    const QString folder = QString::fromStdString(dir_.file("taken"));
    ASSERT_TRUE(QDir().mkdir(folder));
    commonDialogs_->respond(ui::CommonDialogKind::Printer, [&](ui::CommonDialogData&) {
        ui::currentPrinter().qprinter()->setOutputFileName(folder);
        return true;
    });
    boxes_->answer(ui::vbOK);
    window_->printList().Run();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
        QStringLiteral("Unable to start printing the list, rc = ")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList())
        << "no temporary file is left";
}

// The PDF file cannot take the whole document as it ends: the disk fills up, or the file
// named is a device that is always full. The list is not printed, the user is told, and
// the file stays as it was; once the cause is gone the same Print List prints. A device
// node named is written as it is and stays a device node.
TEST_F(PrintListToPdfTest, AFileTheDocumentCannotBeWrittenToAtTheEndSaysSoAndADeviceIsRefused)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    logOn(1);
    click(section("All Reports"));
    // `reported`: a box is expected, and answered.
    const auto printTo = [&](const std::string& named, bool reported) {
        commonDialogs_->respond(ui::CommonDialogKind::Printer, [named](ui::CommonDialogData&) {
            ui::currentPrinter().qprinter()->setOutputFileName(QString::fromStdString(named));
            return true;
        });
        if (reported) boxes_->answer(ui::vbOK);
        window_->printList().Run();
    };
    const QString notFinished = QStringLiteral("Unable to finish printing the list, rc = ");

    const std::string file = dir_.write("list.pdf", "PREVIOUS");
    {
        qvtest::DiskFillsUp full(2000);
        ASSERT_TRUE(full.active());
        printTo(file, true);
        full.lift();
        ASSERT_EQ(boxes_->boxes().size(), 1u) << "the user is told";
        EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(notFinished))
            << boxes_->boxes()[0].text.toStdString();
        EXPECT_EQ(dir_.read("list.pdf"), "PREVIOUS") << "the file stays as it was";
        EXPECT_EQ(QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files).size(), 1)
            << "no temporary is left";
    }
    printTo(file, false);
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "printed once the disk has room";
    EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(file)), 1);

    // A device (reached through a link of the user's), full or taking everything, is no
    // file to print into: the job does not start, and the device stays.
    std::size_t told = boxes_->boxes().size();
    for (const char* device : {"/dev/full", "/dev/null"}) {
        SCOPED_TRACE(device);
        const std::string link = dir_.file(std::string("device-") + (device + 5));
        ASSERT_EQ(::symlink(device, link.c_str()), 0);
        printTo(link, true);
        ASSERT_EQ(boxes_->boxes().size(), ++told);
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            QStringLiteral("Unable to start printing the list, rc = 222")))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_TRUE(qvtest::isCharacterDevice(device)) << "the device stays";
    }
}

// A character of two UTF-16 units is one column: a name is cut before it or after it,
// never through it, and padding counts it once.
TEST(PrintListFit, ACharacterOfTwoUnitsIsOneColumnAndNeverCut)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString text;
        int width;
        bool right;
        QString fitted;
    } cases[] = {
        {"AB" + emoji + "CD", 3, false, "AB" + emoji},
        {"ABC" + emoji, 3, false, "ABC"},
        {"AB" + emoji, 4, false, "AB" + emoji + " "},
        {"AB" + emoji, 4, true, " AB" + emoji},
        {emoji + emoji, 1, false, emoji},
        {"ABCDE", 3, false, "ABC"},
        {"AB", 3, true, " AB"},
    };
    for (const auto& c : cases) {
        PrintList::Column column;
        column.width = c.width;
        column.rightAligned = c.right;
        EXPECT_EQ(PrintList::Fit(c.text, column), c.fitted) << c.text.toStdString();
    }
}

} // namespace
} // namespace desk::test
