// Page printing: the Print dialog's checks and what it answers, printing through the
// registered viewer on a recording printer and into PDF files read back, and the PDF-file
// printer of a machine without a printer.
#include "desk/common/PageNotShownAgain.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmPrintReport.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Printer.h"
#include "testing/NoPdfFilePrinter.h"
#include "testing/PdfTools.h"
#include "testing/QtPrinters.h"
#include "testing/RecordingPrinter.h"
#include "testing/TempDir.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>

#include <algorithm>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace desk::test {
namespace {

// The pages a recording printer was given, each as the first line printed on it.
std::vector<std::string> printedFirstLines(const gdi::RecordingContext& context)
{
    // StartPage arms pageStarted, and the first TextOut after it that holds "PAGE " is taken and
    // disarms it, so later lines of the same page are passed over. A page without such a text adds
    // no entry, which means the result can be shorter than the number of pages.
    std::vector<std::string> lines;
    bool pageStarted = false;
    for (const std::string& call : context.calls()) {
        if (call == "StartPage") pageStarted = true;
        const std::size_t text = call.find("PAGE ");
        // rfind with position 0 can match only at the start of the call, so this is a prefix test.
        if (pageStarted && call.rfind("TextOut ", 0) == 0 && text != std::string::npos) {
            // Cuts from "PAGE " up to the line end. Without a line end find gives npos, the length
            // becomes huge, and substr stops at the end of the call.
            lines.push_back(call.substr(text, call.find('\n', text) - text));
            pageStarted = false;
        }
    }
    return lines;
}

// Fixture for the print dialog on its own and for printing from an open report window. The test
// framework builds a new fixture for each test, so the dialog, the directory and the scripted
// answers do not carry over from one test to the next.
class PrintReportTest : public ReportWindowTest {
protected:
    // A dialog of `pages` pages, not loaded, with the range typed.
    frmPrintReport& dialog(std::int32_t pages, const QString& range)
    {
        // Destroys the dialog of the call before, so a reference from an earlier dialog() must not
        // be used after this.
        dialog_ = std::make_unique<frmPrintReport>(nullptr);
        dialog_->setPageCount(pages);
        dialog_->optRange().setChecked(true);
        dialog_->edtRange().setText(range);
        return *dialog_;
    }
    QString file(const char* name) const
    {
        // Only builds the path. Nothing is created, so a test can check that the file is absent
        // until printing writes it.
        return QString::fromStdString(dir_.path()) + QLatin1Char('/') + QLatin1String(name);
    }

    // A window over a version of five pages whose index ORDER holds pages 4 and 5, shown at
    // `page`.
    frmReportView* openOrdered(const com::ComPtr<IndexedVersion>& version, std::int32_t page)
    {
        version->indexes = {{u"ORDER", 2}};
        frmReportView* window = open(version.get(), nullptr, 0, page);
        window->Activate();
        return window;
    }

    std::unique_ptr<frmPrintReport> dialog_;
    qvtest::TempDir dir_;
};

// The dialog's own check on the Print button. A range that passes closes the dialog and is handed
// on with its blanks, " 1, 3-5 ,7 " staying exactly that; one that fails shows a single box and
// leaves the dialog without an OK.
TEST_F(PrintReportTest, PrintTakesOnlyARangeThatPassesAndHandsItOnAsTyped)
{
    const struct {
        const char* range;
        std::int32_t pages;
        const char* box; // "" when the dialog closes
    } cases[] = {{" 1, 3-5 ,7 ", 7, ""},
                 {"1, 3-5 ,7", 6, "Range field is greater than number of pages."},
                 {"   ", 7, "Range is required"},
                 {"3,2", 7, "Range expressions are out of order."},
                 {"1.5", 7, "\"1.5\" is not a whole number; page numbers start at 1."},
                 // A page below 1 is named as such: "0" is not out of order, "-1" is no
                 // empty field.
                 {"0", 7, "\"0\" names no page; page numbers start at 1."},
                 {"-1", 7, "\"-1\" is a negative number; page numbers start at 1."}};
    for (const auto& c : cases) {
        frmPrintReport& d = dialog(c.pages, QString::fromLatin1(c.range));
        // The answer has to be queued before the click, because the box is shown and answered
        // inside btnPrint_Click. Boxes add up over the cases, hence the count taken beforehand.
        if (*c.box) boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        // The first character of the expected box is zero for "", so !*c.box is true just for the
        // rows in which the dialog closes.
        EXPECT_EQ(d.btnPrint_Click(), !*c.box) << c.range;
        EXPECT_EQ(d.Ok(), !*c.box) << c.range;
        if (*c.box) {
            ASSERT_EQ(boxes_->boxes().size(), before + 1) << c.range;
            EXPECT_EQ(boxes_->boxes().back().text, c.box);
            EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
        } else {
            EXPECT_TRUE(d.PrintRange());
            EXPECT_FALSE(d.PrintCurrent());
            EXPECT_EQ(d.range(), c.range);
        }
    }
}

TEST_F(PrintReportTest, TheDialogKeepsFitToPageAndOpensOnlyWithPagesAndAPrinter)
{
    // The range is empty here, yet Print succeeds once the current page is chosen: a range is
    // required only with the range option. The click is also what stores the cleared fit-to-page
    // box as "0".
    frmPrintReport& d = dialog(3, QString());
    d.optCurrent().setChecked(true);
    EXPECT_FALSE(d.edtRange().isEnabled());
    d.chkFitToPage().setChecked(false);
    EXPECT_TRUE(d.btnPrint_Click());
    EXPECT_EQ(setting("PrinterFitToPage"), "0");
    EXPECT_TRUE(d.range().isEmpty());

    // Replaces the dialog behind d, so d is not used from here on. A page count of 0 makes Load
    // fail before the dialog can be shown.
    frmPrintReport& none = dialog(0, QString());
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(none.Load());
    EXPECT_EQ(boxes_->boxes().back().text, "Internal error, PageCount is required");
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbCritical);
    // Takes the PDF-file printer away for the rest of the test, so that a machine without an
    // installed printer has no current printer at all.
    const qvtest::NoPdfFilePrinter noPdf;
    // With a real printer installed the last case cannot be set up. The test returns instead of
    // skipping, since the checks above have already run.
    if (ui::currentPrinter().deviceName()) return;
    frmPrintReport& noPrinter = dialog(3, QString());
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(noPrinter.Load());
    EXPECT_EQ(boxes_->boxes().back().text, "Please install default printer.");
}

TEST_F(PrintReportTest, ARangeOrTheCurrentPagePrintsIntoTheFileTheSaveDialogNames)
{
    const auto version = com::makeObject<FakeVersion>(5);
    for (int page = 1; page <= 5; ++page) {
        const std::string n = std::to_string(page);
        // Two lines a page, so that the checks below can tell a page printed whole from one cut
        // after its first line.
        version->pageText[page] = "PAGE " + n + " LINE 1\r\nPAGE " + n + " LINE 2\r\n";
    }
    // Page 4 lies outside the range 2-3, so the page number checked after the print shows that the
    // viewer is back where it was.
    frmReportView* window = open(version.get(), nullptr, 0, 4);
    window->Activate();
    const QString ranged = file("range.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, ranged);
    // The first three flags choose the current page, the range or the current filter's results.
    // The last one sends the output to a file, which brings up the save dialog; with it false the
    // output goes to the current printer.
    window->printing().print({false, true, false, QStringLiteral("2-3"), true, true});
    ASSERT_EQ(commonDialogs_->shown().size(), 1u);
    EXPECT_TRUE(commonDialogs_->shown()[0].data.Flags & ui::cdlOFNOverwritePrompt);
    // Both ends of the range are printed: 2-3 gives two pages.
    EXPECT_EQ(qvtest::pdfPageCount(ranged), 2);
    const QString text = qvtest::pdfText(ranged);
    EXPECT_TRUE(text.contains("PAGE 2 LINE 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("PAGE 3 LINE 2")) << text.toStdString();
    EXPECT_FALSE(text.contains("PAGE 1 LINE"));
    EXPECT_FALSE(text.contains("PAGE 4 LINE"));
    EXPECT_EQ(window->QvLens1().pageNumber(), 4) << "the viewer keeps its page";

    const QString current = file("current.pdf");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, current);
    window->printing().print({true, false, false, QString(), false, true});
    EXPECT_EQ(qvtest::pdfPageCount(current), 1);
    EXPECT_TRUE(qvtest::pdfText(current).contains("PAGE 4 LINE 1"));

    // Cancel in the save dialog prints nothing.
    commonDialogs_->cancel(ui::CommonDialogKind::Save);
    window->printing().print({true, false, false, QString(), false, true});
    // No box was expected in any of the three prints of this test, so this covers the two that
    // succeeded as well as the cancelled one, which is no error.
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(PrintReportTest, AViewerThatCannotPrintGivesTheError)
{
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    window->Activate();
    // The directory does not exist, so the PDF file cannot be created and the print fails after
    // the user has chosen a name.
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, file("missing/dir/out.pdf"));
    boxes_->answer(ui::vbOK);
    window->printing().print({false, false, false, QString(), false, true});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error printing report");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
    EXPECT_FALSE(QFile::exists(file("missing/dir/out.pdf")));

    // A link another user planted where the user prints: refused, and the box says why.
    if (::geteuid() != 0) return;
    // Giving a link to another user needs root, so the rest runs only as root.
    const std::string mine = file("mine.pdf").toStdString();
    const std::string planted = file("planted.pdf").toStdString();
    // The link points to mine.pdf, which does not exist. Writing through the link would create it,
    // and the last check of this test relies on that.
    ASSERT_EQ(::symlink(mine.c_str(), planted.c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it to the missing target and
    // fail.
    ASSERT_EQ(::lchown(planted.c_str(), 4242, 4242), 0);
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, QString::fromStdString(planted));
    boxes_->answer(ui::vbOK);
    window->printing().print({false, false, false, QString(), false, true});
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text,
              "Error printing report\r\n\r\nThe name is a link that another user made. It is "
              "not followed, so that nothing is written into a file that user chose.");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(mine)));
}

// A range printed whole whose page shown before could not be shown again is no failed
// print: the document goes out, and the box says only what did not come back.
TEST_F(PrintReportTest, APrintWhosePageIsNotShownAgainIsNoFailedPrint)
{
    const qvtest::RecordingPrinter printer;
    const auto version = com::makeObject<FakeVersion>(5);
    frmReportView* window = open(version.get(), nullptr, 0, 1);
    window->Activate();
    // Refused only once the window shows page 1, or it could not have been opened there. The range
    // 2-3 leaves page 1 out, so the printing itself meets no refusal and just the return to page 1
    // fails.
    version->refusedPages = {1};
    boxes_->answer(ui::vbOK);
    window->printing().print({false, true, false, QStringLiteral("2-3"), false, false});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, pageNotShownAgainText(QStringLiteral("printed")));
    // An exclamation, where a failed print gives a critical box.
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
    EXPECT_EQ(printedFirstLines(printer.context()),
              (std::vector<std::string>{"PAGE 2 LINE 1", "PAGE 3 LINE 1"}));
    EXPECT_EQ(printer.context().calls().back(), "EndDoc");
}

TEST_F(PrintReportTest, FilePrintGoesThroughThePrintDialogToTheViewer)
{
    const qvtest::RecordingPrinter printer;
    const auto version = com::makeObject<FakeVersion>(5);
    frmReportView* window = open(version.get(), nullptr, 0, 1);
    window->Activate();
    // Queued before the menu click, because the dialog runs inside the click. The cast to a
    // reference throws if a dialog of another type is shown, so the wrong dialog cannot pass
    // unnoticed.
    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmPrintReport&>(shown);
        EXPECT_EQ(d.lblPrinter().text(), "Recording Printer");
        EXPECT_FALSE(d.optFilter().isEnabled()) << "page number mode";
        d.optRange().setChecked(true);
        d.edtRange().setText(QStringLiteral("2-3"));
        EXPECT_TRUE(d.btnPrint_Click());
        return d.result();
    });
    window->menu("mnuFilePrint").click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(commonDialogs_->shown().empty()) << "no file asked for";
    ASSERT_FALSE(printer.context().calls().empty());
    // The document's name would follow the blank; a range print gives none. The current page does
    // get one, as PrinterSetupTest checks with "StartDoc PAYROLL:12".
    EXPECT_EQ(printer.context().calls().front(), "StartDoc ");
    EXPECT_EQ(printedFirstLines(printer.context()),
              (std::vector<std::string>{"PAGE 2 LINE 1", "PAGE 3 LINE 1"}));
    EXPECT_EQ(printer.context().calls().back(), "EndDoc");
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);

    // Cancel prints nothing.
    dialogs_->respond([](QDialog& shown) {
        dynamic_cast<frmPrintReport&>(shown).btnCancel_Click();
        return shown.result();
    });
    // The recording still holds the first print, so cancelling is checked by the number of calls
    // staying the same and not by an empty list.
    const std::size_t calls = printer.context().calls().size();
    window->menu("mnuFilePrint").click();
    EXPECT_EQ(printer.context().calls().size(), calls);
}

// The mode names either an index or a filter. ORDER is an index, so its own number 2 is opened
// with the criteria in force. EAST AND WEST is a filter, so its index REGION is looked up, number
// 3 is opened, and the filter's own two criteria are sent.
TEST_F(PrintReportTest, CurrentFilterResultsSendTheIndexNumberAndCriteriaOfTheIndexOrFilter)
{
    const auto version = com::makeObject<IndexedVersion>(5, 4, 5);
    version->indexes = {{u"ACCOUNT", 1}, {u"ORDER", 2}, {u"REGION", 3}};
    frmReportView* window = open(version.get(), nullptr, 0, 1);
    window->Activate();
    const auto orderCriteria = com::makeObject<FakeCriteria>();
    orderCriteria->added = {"1 1 3 NORTH"};
    const auto filterCriteria = com::makeObject<FakeCriteria>();
    filterCriteria->added = {"1 1 3 EAST", "2 1 1 WEST"};
    ReportViewState& state = window->state();
    state.IndexFilters = {
        {.IndexSearchColl = handleOf<qvlink::ISearchCriteriaCollection>(filterCriteria.get()),
         .FilterName = QStringLiteral("EAST AND WEST"),
         .IndexName = QStringLiteral("REGION")}};
    const struct {
        const char* mode;
        com::ComPtr<FakeCriteria> criteria; // the index mode's criteria in force
        const char* opened;
        const char* searched;
    } cases[] = {{"ORDER", orderCriteria, "OpenIndex 2", "GetIndexPage 1 criteria"},
                 {"EAST AND WEST", nullptr, "OpenIndex 3", "GetIndexPage 2 criteria"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const qvtest::RecordingPrinter printer;
        state.CurrentIndexMode = QString::fromLatin1(c.mode);
        // Null in the filter case, so the two criteria logged there can have come only from the
        // filter's collection.
        state.IndexCriteria = handleOf<qvlink::ISearchCriteriaCollection>(c.criteria.get());
        // Drops what opening the window and the case before have logged, so that the counts of
        // exactly 1 below belong to this print.
        version->log.clear();
        window->printing().print({false, false, true, QString(), false, false});
        EXPECT_TRUE(boxes_->boxes().empty());
        const auto logged = [&](const char* call) {
            return std::count(version->log.begin(), version->log.end(), std::string(call));
        };
        EXPECT_EQ(logged(c.opened), 1);
        EXPECT_EQ(logged(c.searched), 1);
        // The index's two pages, one document.
        const auto& calls = printer.context().calls();
        // The index covers pages 4 and 5 of the version. Both have to come out between one
        // StartDoc and one EndDoc, not as two documents.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("StartPage")), 2);
        EXPECT_EQ(calls.front(), "StartDoc ");
        EXPECT_EQ(calls.back(), "EndDoc");
    }
}

TEST_F(PrintReportTest, CurrentFilterResultsThatMatchNothingPrintNothingAndSaySo)
{
    const qvtest::RecordingPrinter printer;
    const auto version = com::makeObject<IndexedVersion>(5, 4, 5);
    frmReportView* window = openOrdered(version, 3);
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"1 1 3 NOWHERE"};
    window->state().CurrentIndexMode = QStringLiteral("ORDER");
    window->state().IndexCriteria = handleOf<qvlink::ISearchCriteriaCollection>(criteria.get());
    // Switched off only after the window is open, so it is the search made for the print that
    // finds nothing.
    version->criteriaMatch = false;
    boxes_->answer(ui::vbOK);
    window->printing().print({false, false, true, QString(), false, false});
    const auto& calls = printer.context().calls();
    // Counts pages instead of asking for no calls at all, so a document that was started and then
    // given up without a page would still pass.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("StartPage")), 0)
        << "no page of the index without its criteria";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error printing report");
    EXPECT_EQ(window->QvLens1().pageNumber(), 3);
}

// The user asked for the filter's pages: with the filter's index gone nothing is printed
// (never every page), and the box names the filter.
TEST_F(PrintReportTest, CurrentFilterResultsOfAFilterWhoseIndexIsGonePrintNothing)
{
    const qvtest::RecordingPrinter printer;
    const auto version = com::makeObject<IndexedVersion>(5, 4, 5);
    frmReportView* window = openOrdered(version, 1);
    // The version has only the index ORDER, so the filter's index name GONE finds nothing when the
    // print looks it up.
    window->state().IndexFilters = {{.IndexSearchColl = {},
                                     .FilterName = QStringLiteral("BIG"),
                                     .IndexName = QStringLiteral("GONE")}};
    window->state().CurrentIndexMode = QStringLiteral("BIG");
    boxes_->answer(ui::vbOK);
    window->printing().print({false, false, true, QString(), false, false});
    // Stricter than a count of pages: not even a document may be started, because the fault is
    // known before printing begins.
    EXPECT_TRUE(printer.context().calls().empty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(
        boxes_->boxes()[0].text.startsWith(QStringLiteral("The filter BIG can no longer be used")))
        << boxes_->boxes()[0].text.toStdString();
}

// The index number not read is no number 0, which would print every page: nothing is
// printed, and the box names the filter and the connection's state.
TEST_F(PrintReportTest, CurrentFilterResultsWhoseIndexNumberIsNotReadPrintNothing)
{
    const qvtest::RecordingPrinter printer;
    const auto version = com::makeObject<IndexedVersion>(5, 4, 5);
    frmReportView* window = openOrdered(version, 1);
    window->state().CurrentIndexMode = QStringLiteral("ORDER");
    // Gets hold of the index definition that the window's filters look up by name, so that the
    // failure set on it is the one the print meets when it reads the number.
    auto* order = dynamic_cast<FakeIndexDef*>(
        objectIn(window->filters().indexNamed(QStringLiteral("ORDER"))));
    ASSERT_NE(order, nullptr);
    order->numberFails = true;
    // Adds the paragraph on the lost connection to the box; the failed index number alone accounts
    // for the sentences before it.
    version->disconnected = true;
    boxes_->answer(ui::vbOK);
    window->printing().print({false, false, true, QString(), false, false});
    EXPECT_TRUE(printer.context().calls().empty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "The filter ORDER could not be used: its index could not be read.\r\n\r\nNothing "
              "was printed.\r\n\r\nThe connection to the server is lost. Close this window and "
              "open the report again.");
}

TEST_F(PrintReportTest, AFontThePrinterLacksIsSaidAndNothingPrints)
{
    const qvtest::RecordingPrinter printer;
    const auto version = com::makeObject<FakeVersion>(3);
    frmReportView* window = open(version.get());
    window->Activate();
    window->QvLens1().setFont({QStringLiteral("No Such Face Sans"), 10, false, false});
    boxes_->answer(ui::vbOK);
    window->printing().print({true, false, false, QString(), false, false});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, fontNotAvailableText());
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
    // The font is checked before the document starts, so the printer has seen nothing. The print
    // below therefore begins with an empty recording.
    EXPECT_TRUE(printer.context().calls().empty());

    // A face the font system has by a metric-compatible alias prints.
    window->QvLens1().setFont({QStringLiteral("Courier New"), 10, false, false});
    window->printing().print({true, false, false, QString(), false, false});
    // Still the one box from the missing font: the second print added none.
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(ui::currentPrinter().fontName(), "Courier New");
    EXPECT_EQ(printedFirstLines(printer.context()), std::vector<std::string>{"PAGE 1 LINE 1"});
}

TEST_F(PrintReportTest, WithoutAPrinterThePagePrintsIntoThePdfFileTheUserChooses)
{
    // An installed printer would be the current one, and the PDF-file printer tested here would
    // not come up.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    ASSERT_EQ(ui::currentPrinter().deviceName(), ui::pdfFilePrinterName());
    const auto version = com::makeObject<FakeVersion>(5);
    version->pageText[4] = "PAGE 4 LINE 1\r\nPAGE 4 LINE 2\r\nPAGE 4 LINE 3\r\n";
    frmReportView* window = open(version.get(), nullptr, 0, 4);
    window->Activate();
    // Queues one answer to the print dialog, so it has to be called again before each click on the
    // menu.
    const auto printCurrentPage = [this] {
        dialogs_->respond([](QDialog& shown) {
            auto& d = dynamic_cast<frmPrintReport&>(shown);
            EXPECT_EQ(d.lblPrinter().text(), "Print to File (PDF)");
            EXPECT_TRUE(d.optCurrent().isChecked());
            EXPECT_TRUE(d.btnPrint_Click());
            return d.result();
        });
    };
    const QString chosen = file("page four.pdf");
    printCurrentPage();
    commonDialogs_->respond(ui::CommonDialogKind::Save, [&](ui::CommonDialogData& data) {
        EXPECT_EQ(data.DialogTitle, "Save Print Output As");
        // The proposed name is built from the report and its version number, here PAYROLL and 12.
        // The responder then replaces it as a user would, and the output must go to the replaced
        // name.
        EXPECT_EQ(data.FileName, "PAYROLL_12.pdf");
        data.FileName = chosen;
        return true;
    });
    window->menu("mnuFilePrint").click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(qvtest::pdfPageCount(chosen), 1);
    const QString text = qvtest::pdfText(chosen);
    for (const char* line : {"PAGE 4 LINE 1", "PAGE 4 LINE 2", "PAGE 4 LINE 3"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << text.toStdString();

    // Cancel in the file dialog prints nothing and says nothing.
    printCurrentPage();
    commonDialogs_->cancel(ui::CommonDialogKind::Save);
    window->menu("mnuFilePrint").click();
    EXPECT_TRUE(boxes_->boxes().empty());
    // The single file is the PDF of the first print. The cancelled one left nothing in the
    // directory, not even an empty or half-written file.
    EXPECT_EQ(QDir(QString::fromStdString(dir_.path())).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace desk::test
