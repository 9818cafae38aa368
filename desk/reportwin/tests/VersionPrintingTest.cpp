// Whole-version printing: the options dialog, the status window's logic over the registered
// viewer (text versions on a recording printer, PDF versions handed to a recorded reader)
// and a run of Print Version over the kit's fake Client.
#include "desk/reportwin/VersionPrinting.h"
#include "desk/common/LogonWindows.h"
#include "desk/common/ProgramValues.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmPrintBatchMain.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/VersionPrintOpeners.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Service.h"
#include "platform/win/Errors.h"
#include "testing/FullDisk.h"
#include "testing/NoPdfFilePrinter.h"
#include "testing/PdfTools.h"
#include "testing/RecordingPrinter.h"
#include "testing/RecordingServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <functional>
#include <optional>
#include <unistd.h>

namespace desk::test {
namespace {

// The pages a recording printer printed, by the first text line of each ("PAGE n").
std::vector<std::string> printedPages(const gdi::RecordingContext& context)
{
    std::vector<std::string> pages;
    for (const std::string& line : context.calls()) {
        const auto at = line.find("PAGE ");
        if (at == std::string::npos) continue;
        const std::string page = line.substr(at, line.find(" LINE") - at);
        if (pages.empty() || pages.back() != page) pages.push_back(page);
    }
    return pages;
}

std::vector<std::string> pageNames(int from, int to)
{
    std::vector<std::string> names;
    for (int page = from; page <= to; ++page)
        names.push_back("PAGE " + std::to_string(page));
    return names;
}

int docsStarted(const gdi::RecordingContext& context)
{
    return static_cast<int>(
        std::count_if(context.calls().begin(), context.calls().end(),
                      [](const std::string& line) { return line.rfind("StartDoc", 0) == 0; }));
}

int sheetsStarted(const gdi::RecordingContext& context)
{
    return static_cast<int>(
        std::count(context.calls().begin(), context.calls().end(), std::string("StartPage")));
}

class VersionPrintingTest : public ReportWindowTest {
protected:
    VersionPrintingTest()
    {
        server_->setServerConnection(fakeClient());
        SubMain::WritableProgram().PdfViewerPath = QStringLiteral("/opt/pdf reader/bin/reader");
    }
    ~VersionPrintingTest() override { SubMain::WritableProgram().PdfViewerPath = keptReader_; }

    std::unique_ptr<frmPrintBatchMain> statusWindow()
    {
        auto window = std::make_unique<frmPrintBatchMain>();
        window->logic().Server = server_;
        EXPECT_TRUE(window->Load());
        return window;
    }
    // The rows 1 .. rows of PAYROLL printed as after the options dialog.
    void printRows(int rows, bool skipLastPage)
    {
        PrintVersionsRequest request{.server = server_, .reportName = QStringLiteral("PAYROLL")};
        for (int row = 1; row <= rows; ++row)
            request.rows.push_back(
                {row, QStringLiteral("         %1").arg(row), QStringLiteral("1,00%1").arg(row)});
        printVersionRows(request, false, skipLastPage);
    }

    // A run through index ORDER (number 2) of a version of four pages whose ORDER walks
    // pages 1 and 2, under criteria or none.
    struct IndexRun {
        com::ComPtr<IndexedVersion> version;
        std::unique_ptr<frmPrintBatchMain> window;
        [[nodiscard]] frmPrintBatchMainLogic::Outcome print() const
        {
            return window->setReport(handleOf<qvlink::IReportVersion>(version.get()));
        }
    };
    IndexRun indexRun(bool criteria)
    {
        IndexRun run{com::makeObject<IndexedVersion>(4, 1, 2), statusWindow()};
        run.version->indexes = {{u"ORDER", 2}};
        run.window->logic().IndexNum = 2;
        if (criteria)
            run.window->logic().SearchCollection =
                handleOf(com::makeObject<FakeCriteria>().as<qvlink::ISearchCriteriaCollection>());
        return run;
    }

    // A PDF version whose file "VERSION 12.pdf" holds `bytes` in the program's cache folder
    // (answered), to print on the PDF-file printer.
    com::ComPtr<FakeVersion> cachedPdfVersion(const QByteArray& bytes, QString& cache)
    {
        setSetting("CacheRes", cache_.path());
        cache = SubMain::ProgramCacheDir(); // where the client library writes them
        QFile cached(cache + QStringLiteral("/VERSION 12.pdf"));
        EXPECT_TRUE(cached.open(QIODevice::WriteOnly) && cached.write(bytes) == bytes.size());
        cached.close();
        EXPECT_TRUE(ui::currentPrinter().selectDevice(ui::pdfFilePrinterName()));
        auto version = com::makeObject<FakeVersion>(3);
        version->pdf = true;
        version->pdfFile = u"VERSION 12.pdf";
        return version;
    }

    const QString keptReader_ = SubMain::Program().PdfViewerPath;
    std::shared_ptr<qvtest::RecordingLauncher> launcher_ =
        std::make_shared<qvtest::RecordingLauncher>();
    ui::ScopedService<ui::ProcessLauncher> launch_{launcher_};
    qvtest::RecordingPrinter printer_;
};

TEST_F(VersionPrintingTest, ATextVersionPrintsItsPagesAsSkipAndPageSay)
{
    const struct {
        int pages;
        bool skipLastPage;
        std::int32_t specificPage;
        int first, last;
    } cases[] = {{10, true, 0, 1, 9},
                 {1, true, 0, 1, 1},
                 {10, false, 0, 1, 10},
                 {10, true, 4, 4, 4},
                 {10, false, 10, 10, 10}};
    for (const auto& c : cases) {
        qvtest::RecordingPrinter printer;
        const auto version = com::makeObject<FakeVersion>(c.pages);
        const auto window = statusWindow();
        window->logic().SkipLastPage = c.skipLastPage;
        window->logic().PrintSpecificPage = c.specificPage;
        EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(version.get())),
                  frmPrintBatchMainLogic::Outcome::Printed)
            << c.pages << ' ' << c.specificPage;
        EXPECT_EQ(printedPages(printer.context()), pageNames(c.first, c.last))
            << c.pages << ' ' << c.skipLastPage << ' ' << c.specificPage;
        EXPECT_TRUE(launcher_->starts().empty());
    }
}

// A filter search that failed because the run's version lost its connection says the
// connection is lost, in the words every failure box uses, and nothing prints.
TEST_F(VersionPrintingTest, AFilterSearchOverALostConnectionReportsTheLoss)
{
    const qvtest::RecordingPrinter printer;
    const IndexRun run = indexRun(true);
    run.version->criteriaMatch = false;
    run.version->disconnected = true;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(run.print(), frmPrintBatchMainLogic::Outcome::NotPrinted);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "Error opening Index Filter\r\n\r\nThe connection to the server is lost. Open "
              "the report again.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
    // The run's closing box names the reason without reporting the loss again.
    EXPECT_EQ(run.window->whyNotPrinted(), "Error opening Index Filter");
}

TEST_F(VersionPrintingTest, AFilterThatCannotBeSearchedIsSaidAndNothingPrints)
{
    const qvtest::RecordingPrinter printer;
    const IndexRun run = indexRun(true);
    run.version->criteriaMatch = false;
    boxes_->answer(ui::vbOK);
    EXPECT_EQ(run.print(), frmPrintBatchMainLogic::Outcome::NotPrinted);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error opening Index Filter");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
    EXPECT_EQ(sheetsStarted(printer.context()), 0) << "not the whole index";

    // Criteria the version finds pages by print the index's pages.
    run.version->criteriaMatch = true;
    EXPECT_EQ(run.print(), frmPrintBatchMainLogic::Outcome::Printed);
    EXPECT_EQ(sheetsStarted(printer.context()), 2);
}

// An index the version refuses to open prints nothing, with or without criteria: neither the
// whole report nor another index is what was asked for. Once it opens, its pages print.
TEST_F(VersionPrintingTest, AnIndexTheVersionDoesNotOpenIsSaidAndNothingPrints)
{
    for (const bool criteria : {false, true}) {
        SCOPED_TRACE(criteria ? "with criteria" : "without criteria");
        const qvtest::RecordingPrinter printer;
        const IndexRun run = indexRun(criteria);
        run.version->unopenable = {2};
        EXPECT_EQ(run.print(), frmPrintBatchMainLogic::Outcome::NotPrinted);
        EXPECT_EQ(run.window->whyNotPrinted(), "Error opening index");
        EXPECT_TRUE(boxes_->boxes().empty()) << "the run's closing box reports it";
        EXPECT_EQ(sheetsStarted(printer.context()), 0) << "not the whole report";

        run.version->unopenable.clear();
        EXPECT_EQ(run.print(), frmPrintBatchMainLogic::Outcome::Printed);
        EXPECT_EQ(sheetsStarted(printer.context()), 2);
    }
}

TEST_F(VersionPrintingTest, APdfVersionGoesToTheReadersPrintSwitchWholeOrAsOnePage)
{
    QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("cache dir"));
    setSetting("CacheRes", cache_.path() + "/cache dir");
    const QString cache = SubMain::ProgramCacheDir(); // where the client library writes them
    const struct {
        int pages;
        bool skipLastPage;
        std::int32_t specificPage;
        const char* file;
    } cases[] = {{5, false, 1, "VERSION 12.pdf"},
                 {5, true, 3, "PAGE3.pdf"},
                 {6, true, 1, "VERSION 12.pdf"},
                 {6, false, 1, "PAGE1.pdf"},
                 {7, true, 0, "VERSION 12.pdf"}};
    const ui::Printer& printer = ui::currentPrinter();
    for (const auto& c : cases) {
        const auto version = com::makeObject<FakeVersion>(c.pages);
        version->pdf = true;
        version->pdfFile = u"VERSION 12.pdf";
        const auto window = statusWindow();
        window->logic().SkipLastPage = c.skipLastPage;
        window->logic().PrintSpecificPage = c.specificPage;
        const std::size_t before = launcher_->starts().size();
        EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(version.get())),
                  frmPrintBatchMainLogic::Outcome::HandedToReader);
        ASSERT_EQ(launcher_->starts().size(), before + 1);
        const qvtest::RecordingLauncher::Start& start = launcher_->starts().back();
        EXPECT_EQ(start.program, "/opt/pdf reader/bin/reader");
        EXPECT_EQ(start.arguments,
                  QStringList({"/t", cache + QLatin1Char('/') + QLatin1String(c.file),
                               printer.deviceName().value_or(QString()), printer.driverName(),
                               printer.port()}))
            << c.pages << ' ' << c.specificPage;
    }
    EXPECT_TRUE(printedPages(printer_.context()).empty()) << "nothing printed through the viewer";

    // A page the version does not have is not handed over as whatever page is current.
    const auto version = com::makeObject<FakeVersion>(5);
    version->pdf = true;
    version->pdfFile = u"VERSION 12.pdf";
    const auto window = statusWindow();
    window->logic().PrintSpecificPage = 9;
    const std::size_t before = launcher_->starts().size();
    EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(version.get())),
              frmPrintBatchMainLogic::Outcome::NotPrinted);
    EXPECT_EQ(launcher_->starts().size(), before);
    // The run's closing box names the version with why, as for any version not printed.
    EXPECT_EQ(window->whyNotPrinted(), "Unable to go to page 9: the server refused it.");
}

TEST_F(VersionPrintingTest, OnThePdfFilePrinterAPdfVersionIsCopiedIntoTheChosenFile)
{
    const QByteArray bytes("%PDF-1.4 the version as the server keeps it\n");
    QString cache;
    const auto version = cachedPdfVersion(bytes, cache);
    ui::Printer& printer = ui::currentPrinter();
    const QString chosen = cache + QStringLiteral("/copy.pdf");
    commonDialogs_->respond(ui::CommonDialogKind::Save, [&](ui::CommonDialogData& data) {
        EXPECT_EQ(data.FileName, "VERSION 12.pdf");
        data.FileName = chosen;
        return true;
    });
    const auto window = statusWindow();
    EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(version.get())),
              frmPrintBatchMainLogic::Outcome::Printed);
    EXPECT_TRUE(launcher_->starts().empty()) << "no reader for the PDF-file printer";
    QFile copy(chosen);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // A cancel leaves it not printed.
    commonDialogs_->cancel(ui::CommonDialogKind::Save);
    EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(version.get())),
              frmPrintBatchMainLogic::Outcome::NotPrinted);
    (void)printer.selectDevice(printer_.name());
}

// The chosen file follows the rule of every file the user names: a disk that fills up
// leaves it as it was and the run says why, and once there is room it is copied; a device
// node chosen gets the copy and stays a device node. A version file that cannot be read is
// said too.
TEST_F(VersionPrintingTest, APdfVersionCopiedOnADiskThatFillsUpOrToADeviceIsNotPrinted)
{
    const QByteArray bytes = "%PDF-1.4\n" + QByteArray(20000, 'v');
    QString cache;
    const auto version = cachedPdfVersion(bytes, cache);
    ui::Printer& printer = ui::currentPrinter();
    // Prints the version on `window`, the file `chosen` in the save dialog.
    const auto copyInto = [&](const QString& chosen, const auto& window) {
        commonDialogs_->respond(ui::CommonDialogKind::Save, [chosen](ui::CommonDialogData& data) {
            data.FileName = chosen;
            return true;
        });
        return window->setReport(handleOf<qvlink::IReportVersion>(version.get()));
    };
    const QString chosen = cache + QStringLiteral("/copy.pdf");
    QFile previous(chosen);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly) && previous.write("PREVIOUS") == 8);
    previous.close();
    {
        qvtest::DiskFillsUp full(4096);
        ASSERT_TRUE(full.active());
        const auto window = statusWindow();
        const auto outcome = copyInto(chosen, window);
        full.lift();
        EXPECT_EQ(outcome, frmPrintBatchMainLogic::Outcome::NotPrinted);
        EXPECT_EQ(window->whyNotPrinted(), QStringLiteral("The PDF file ") + chosen +
                                               QStringLiteral(" could not be written, rc = ") +
                                               QString::number(win::win32ErrorFromErrno(EFBIG)) +
                                               QStringLiteral(". Nothing was printed."));
        QFile kept(chosen);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "PREVIOUS");
    }
    EXPECT_EQ(copyInto(chosen, statusWindow()), frmPrintBatchMainLogic::Outcome::Printed);
    QFile copy(chosen);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // A device (reached through a link of the user's) is no file to copy into.
    const std::string device = QFile::encodeName(cache).toStdString() + "/device";
    ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    EXPECT_EQ(copyInto(QFile::decodeName(device.c_str()), statusWindow()),
              frmPrintBatchMainLogic::Outcome::NotPrinted);
    EXPECT_TRUE(qvtest::isCharacterDevice("/dev/null")) << "the device stays";

    // The version's file gone from the cache: nothing is copied, and the run says why.
    ASSERT_TRUE(QFile::remove(cache + QStringLiteral("/VERSION 12.pdf")));
    const auto window = statusWindow();
    EXPECT_EQ(copyInto(chosen, window), frmPrintBatchMainLogic::Outcome::NotPrinted);
    EXPECT_EQ(window->whyNotPrinted(),
              QStringLiteral("The version's PDF file could not be read, rc = %1. Nothing was "
                             "printed.")
                  .arg(win::ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(QFileInfo(chosen).size(), bytes.size()) << "the chosen file stays as it was";
    (void)printer.selectDevice(printer_.name());
}

// A Cancel stops the version being printed after its current page and abandons its document:
// nothing more goes to the printer, and one box says the run was cancelled. (It printed the
// whole version, minutes on a long one, and said nothing.)
TEST_F(VersionPrintingTest, PrintVersionPassesSkipLastPageAndCancelAbandonsTheVersionPrinting)
{
    script_->versionPages = 4;
    printRows(1, true);
    EXPECT_EQ(printedPages(printer_.context()), pageNames(1, 3));
    EXPECT_TRUE(boxes_->boxes().empty());

    // Cancel pressed while the second of three versions prints.
    script_->calls.clear();
    qvtest::RecordingPrinter printer;
    const std::function<void()> cancelAtSecond = [&cancelAtSecond] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* status = qobject_cast<QWidget*>(top);
            if (!status || status->objectName() != QLatin1String("frmPrintBatchMain")) continue;
            auto& window = static_cast<frmPrintBatchMain&>(*status);
            if (window.PrintStatus().endsWith(QLatin1String("Version: 2"))) {
                window.btnCancel().click();
                return;
            }
        }
        QTimer::singleShot(0, cancelAtSecond);
    };
    QTimer::singleShot(0, cancelAtSecond);
    boxes_->answer(ui::vbOK);
    printRows(3, false);
    EXPECT_EQ(script_->callsOf("OpenReport"), 2);
    EXPECT_EQ(docsStarted(printer.context()), 2);
    const auto& calls = printer.context().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndDoc"), 1) << "only the first was printed";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AbortDoc"), 1) << "the second abandoned";
    EXPECT_EQ(calls.back(), "AbortDoc") << "nothing after the Cancel's page";
    EXPECT_LT(printedPages(printer.context()).size(), 8u) << "the cancelled version stopped";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, versionRunEndText({}, true));
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->objectName(), "frmPrintBatchMain") << "the status window is gone";
}

// One run prints at a time: a second Print Version, or a print of a report window, while a
// run prints is refused in words (the second was dropped silently, the print accepted and
// failed with a bare "Error printing report").
TEST_F(VersionPrintingTest, ASecondPrintWhileARunPrintsIsRefusedInWords)
{
    script_->versionPages = 2;
    const auto version = com::makeObject<FakeVersion>(2);
    frmReportView* w = open(version.get());
    ASSERT_NE(w, nullptr);
    int refusals = 0;
    const std::function<void()> secondPrints = [&] {
        if (!versionsPrinting()) {
            QTimer::singleShot(0, secondPrints);
            return;
        }
        EXPECT_FALSE(showPrintBatch(nullptr).Ok);
        w->printing().print({false, true, false, QStringLiteral("1-2"), false, false});
        refusals = 2;
    };
    QTimer::singleShot(0, secondPrints);
    boxes_->answer(ui::vbOK);
    boxes_->answer(ui::vbOK);
    qvtest::RecordingPrinter printer;
    printRows(1, false);
    ASSERT_EQ(refusals, 2) << "the second prints came while the run printed";
    ASSERT_GE(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].text, frmPrintBatchMain::printingText());
    EXPECT_EQ(boxes_->boxes()[1].text, frmPrintBatchMain::printingText());
    EXPECT_EQ(docsStarted(printer.context()), 1) << "only the run's version went to the printer";
}

// Log Off or Exit clicked while a run prints (the status window lets clicks in between
// pages) close the windows of the logon first: the status window refuses with a box, so the
// logon stays, and the run prints on through it to its end.
TEST_F(VersionPrintingTest, LogOffOrExitDuringARunIsRefusedAndTheRunGoesOn)
{
    script_->versionPages = 2;
    const std::pair<const char*, std::function<bool()>> closers[] = {
        {"Log Off", [this] { return closeLogonWindows(*server_); }},
        {"Exit", [] { return closeAllLogonWindows(); }}};
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        qvtest::RecordingPrinter printer;
        std::optional<bool> closed;
        const std::function<void()> closeAtSecond = [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<frmPrintBatchMain*>(top);
                    window && window->PrintStatus().endsWith(QLatin1String("Version: 2"))) {
                    closed = close();
                    return;
                }
            QTimer::singleShot(0, closeAtSecond);
        };
        QTimer::singleShot(0, closeAtSecond);
        boxes_->answer(ui::vbOK);
        printRows(3, false);
        ASSERT_TRUE(closed) << "the close came while the run printed";
        EXPECT_FALSE(*closed);
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, frmPrintBatchMain::printingText());
        EXPECT_EQ(docsStarted(printer.context()), 3) << "the run was not stopped";
        EXPECT_TRUE(server_->LoggedOn());
    }
}

TEST_F(VersionPrintingTest, ARunEndsWithOneBoxNamingTheVersionsNotPrinted)
{
    // No reader for PDF versions: the run goes on and names them at its end.
    SubMain::WritableProgram().PdfViewerPath.clear();
    script_->versionPages = 2;
    script_->openStatuses[3] = -1;
    boxes_->answer(ui::vbOK);
    boxes_->answer(ui::vbOK);
    const auto window = statusWindow();
    const auto pdfVersion = com::makeObject<FakeVersion>(2);
    pdfVersion->pdf = true;
    pdfVersion->pdfFile = u"V.pdf";
    EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(pdfVersion.get())),
              frmPrintBatchMainLogic::Outcome::NotPrinted);
    EXPECT_TRUE(launcher_->starts().empty());

    // A failed print is named at the end; a version that does not open says so in its own
    // box, is passed over and named at the end too, as the search windows' print does, and
    // the run goes on (a lost connection alone ends it).
    printer_.context().failNextStartDoc(5);
    printRows(4, false);
    EXPECT_EQ(script_->callsOf("OpenReport"), 4);
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error opening Report: PAYROLL,          3, 1,003");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    EXPECT_EQ(boxes_->boxes()[1].text, "These versions were not printed:\r\nPAYROLL 1\r\n"
                                       "PAYROLL 3: it could not be opened");
    EXPECT_EQ(boxes_->boxes()[1].style, ui::vbExclamation);
    std::vector<std::string> printed = pageNames(1, 2);
    const std::vector<std::string> fourth = pageNames(1, 2);
    printed.insert(printed.end(), fourth.begin(), fourth.end());
    EXPECT_EQ(printedPages(printer_.context()), printed) << "versions 2 and 4 printed";
}

// A version the user may not print, or whose right to print could not be read, is said so
// and not printed, as the search windows' print does; so is a text version whose form
// overlay could not be read, named in the closing box: its pages without their form are no
// print of it. A PDF version, which prints its own document, goes to the reader all the
// same. The run goes on to the next version.
TEST_F(VersionPrintingTest, AVersionWithoutItsRightToPrintOrItsOverlayIsSaidSoAndNotPrinted)
{
    script_->versionPages = 2;
    script_->shapeVersion = [](FakeVersion& version, std::int32_t number) {
        if (number == 1) version.denied = {"IsPrintAllowed"};
        if (number == 2) version.unread = {"IsPrintAllowed"};
        if (number == 3 || number == 4) version.unread = {"FormOverlay"};
        if (number == 4) {
            version.pdf = true;
            version.pdfFile = u"V4.pdf";
        }
    };
    for (int box = 0; box < 3; ++box)
        boxes_->answer(ui::vbOK);
    printRows(5, false);
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Printing is not allowed for PAYROLL,          1");
    EXPECT_TRUE(boxes_->boxes()[1].text.startsWith(
        "Whether printing is allowed for PAYROLL,          2 could not be read."))
        << boxes_->boxes()[1].text.toStdString();
    EXPECT_EQ(boxes_->boxes()[2].text,
              "These versions were not printed:\r\nPAYROLL 3: The form overlay could not be "
              "read.\r\n\r\nThe file could not be fetched into the cache directory");
    EXPECT_EQ(launcher_->starts().size(), 1u) << "the PDF version 4 went to the reader";
    EXPECT_EQ(docsStarted(printer_.context()), 1) << "only the text version 5 printed";
}

// A right to print whose read lost the version's connection is reported with the words of a
// connection the run made for itself: printing again opens another. The run goes on.
TEST_F(VersionPrintingTest, ARightUnreadOverALostConnectionSaysToOpenTheReportAgain)
{
    script_->versionPages = 2;
    script_->shapeVersion = [](FakeVersion& version, std::int32_t number) {
        if (number != 1) return;
        version.unread = {"IsPrintAllowed"};
        version.disconnected = true;
    };
    boxes_->answer(ui::vbOK);
    printRows(2, false);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    const QString& text = boxes_->boxes()[0].text;
    EXPECT_TRUE(text.startsWith("Whether printing is allowed for PAYROLL,          1 could not "
                                "be read.\r\n\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n\r\nThe connection to the server is lost. Open the report "
                              "again."))
        << text.toStdString();
    EXPECT_EQ(docsStarted(printer_.context()), 1) << "version 2 printed";
}

// A PDF version whose file the server refused, or that could not be fetched, is not printed:
// its text is no print of the PDF the user asked for.
TEST_F(VersionPrintingTest, APdfVersionWhoseFileIsNotFetchedIsNotPrintedAsText)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "not fetched");
        const auto window = statusWindow();
        const auto version = com::makeObject<FakeVersion>(2);
        version->pdf = true;
        version->pdfFile = refused ? u"" : u"V.pdf";
        version->pdfFails = !refused;
        EXPECT_EQ(window->setReport(handleOf<qvlink::IReportVersion>(version.get())),
                  frmPrintBatchMainLogic::Outcome::NotPrinted);
        EXPECT_EQ(docsStarted(printer_.context()), 0);
        EXPECT_TRUE(launcher_->starts().empty());
    }
}

// A run of PDF versions whose files the server refused or did not send: the closing box says,
// for each, why it was not printed, which a bare list of versions does not; a version the
// run printed after one not printed carries no earlier reason.
TEST_F(VersionPrintingTest, ARunSaysWhyEachPdfVersionWasNotPrinted)
{
    script_->shapeVersion = [](FakeVersion& version, std::int32_t number) {
        version.pdf = number != 3;
        version.pdfFile = number == 2 ? u"V2.pdf" : u"";
        version.pdfFails = number == 2;
    };
    boxes_->answer(ui::vbOK);
    printRows(3, false);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "These versions were not printed:\r\n"
              "PAYROLL 1: The PDF document could not be fetched from the server. The server "
              "refused to give it.\r\n"
              "PAYROLL 2: The PDF document could not be fetched from the server.");
    EXPECT_EQ(docsStarted(printer_.context()), 1) << "version 3, a text version, printed";
}

TEST_F(VersionPrintingTest, TheSearchWindowsDriveTheStatusWindowThroughTheirOpener)
{
    const auto statusWindows = [] {
        std::vector<frmPrintBatchMain*> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<frmPrintBatchMain*>(top); window && window->isVisible())
                found.push_back(window);
        return found;
    };
    installReportOpeners();
    std::unique_ptr<VersionPrintStatus> status =
        printBatchStatusWindow()(server_, {true, false, true});
    ASSERT_TRUE(status);
    ASSERT_EQ(statusWindows().size(), 1u) << "shown for the run";
    frmPrintBatchMain& window = *statusWindows()[0];
    status->setPrintStatus(QStringLiteral("Report: INVOICE\r\nVersion: 14"));
    EXPECT_EQ(window.PrintStatus(), QStringLiteral("Report: INVOICE\r\nVersion: 14"));

    // Each version with what it was asked to print: one page, then the whole version less its last.
    const auto version = com::makeObject<FakeVersion>(10);
    status->setPrintSpecificPage(4);
    EXPECT_TRUE(status->setReport(handleOf<qvlink::IReportVersion>(version.get())));
    status->setPrintSpecificPage(0);
    EXPECT_TRUE(status->setReport(handleOf<qvlink::IReportVersion>(version.get())));
    std::vector<std::string> pages = pageNames(4, 4);
    for (const std::string& page : pageNames(1, 9))
        pages.push_back(page);
    EXPECT_EQ(printedPages(printer_.context()), pages);
    status->setIndexNum(3);
    status->setSearchCollection(
        handleOf(com::makeObject<FakeCriteria>().as<qvlink::ISearchCriteriaCollection>()));
    EXPECT_EQ(window.logic().IndexNum, 3);
    EXPECT_TRUE(window.logic().SearchCollection);

    // One run at a time: no second options dialog or status window meanwhile, and the user
    // is told why.
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(printBatchDialog()(nullptr).Ok);
    EXPECT_FALSE(printBatchStatusWindow()(server_, {true, false, false}));
    EXPECT_TRUE(dialogs_->shown().empty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, frmPrintBatchMain::printingText());

    EXPECT_FALSE(status->CancelPrintJob());
    window.btnCancel().click();
    EXPECT_TRUE(status->CancelPrintJob());
    status.reset();
    EXPECT_TRUE(statusWindows().empty()) << "gone with the run";
    EXPECT_TRUE(printBatchStatusWindow()(server_, {true, false, false})) << "the next run";
}

TEST_F(VersionPrintingTest, TheOptionsDialogKeepsItsCheckBoxesAndNeedsAPrinter)
{
    for (const bool on : {false, true}) {
        frmPrintBatch dialog(nullptr);
        dialog.chkFitToPage().setChecked(on);
        dialog.chkSkipLastPage().setChecked(!on);
        dialog.btnPrint_Click();
        EXPECT_TRUE(dialog.Ok());
        EXPECT_EQ(dialog.FitToPage(), on);
        EXPECT_EQ(dialog.SkipLastPage(), !on);
        EXPECT_EQ(setting("PrinterFitToPage"), on ? "1" : "0");
        EXPECT_EQ(setting("PrinterSkipLastPage"), on ? "0" : "1");
        frmPrintBatch again(nullptr);
        again.btnCancel_Click();
        EXPECT_FALSE(again.Ok());
    }
    frmPrintBatch dialog(nullptr);
    ASSERT_TRUE(dialog.Load());
    EXPECT_TRUE(dialog.chkFitToPage().isChecked());
    EXPECT_FALSE(dialog.chkSkipLastPage().isChecked());

    // Without any printer, not even the PDF-file printer, the dialog says so and nothing is
    // printed.
    const qvtest::NoPdfFilePrinter noPdf;
    ui::currentPrinter().selectDefaultDevice();
    if (ui::currentPrinter().deviceName()) return;
    boxes_->answer(ui::vbOK);
    PrintVersions({.server = server_, .reportName = QStringLiteral("PAYROLL"), .rows = {{1}}});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please install default printer.");
    EXPECT_EQ(script_->callsOf("OpenReport"), 0);
    EXPECT_TRUE(dialogs_->shown().empty());
}

TEST_F(VersionPrintingTest, WithoutAPrinterEachVersionPrintsIntoThePdfFileTheUserChooses)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    ui::Printer& printer = ui::currentPrinter();
    printer.selectDefaultDevice(); // as the program starts, without the recording printer
    ASSERT_EQ(printer.deviceName(), ui::pdfFilePrinterName());
    script_->versionPages = 2;
    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmPrintBatch&>(shown);
        EXPECT_EQ(d.lblPrinter().text(), "Print to File (PDF)");
        d.chkSkipLastPage().setChecked(false);
        d.btnPrint_Click();
        return d.result();
    });
    const QString first = QString::fromStdString(cache_.file("first.pdf"));
    const QString second = QString::fromStdString(cache_.file("second.pdf"));
    commonDialogs_->chooseFile(ui::CommonDialogKind::Save, first)
        .chooseFile(ui::CommonDialogKind::Save, second);
    PrintVersions({.server = server_, .reportName = QStringLiteral("PAYROLL"), .rows = {{1}, {2}}});
    EXPECT_TRUE(boxes_->boxes().empty());
    for (const QString& file : {first, second}) {
        EXPECT_EQ(qvtest::pdfPageCount(file), 2) << file.toStdString();
        const QString text = qvtest::pdfText(file);
        EXPECT_TRUE(text.contains("PAGE 1 LINE 1")) << text.toStdString();
        EXPECT_TRUE(text.contains("PAGE 2 LINE 1")) << text.toStdString();
    }
}

TEST_F(DemoReportTest, PrintVersionPrintsDemoVersionsThroughQvLinkIntoAPdfFile)
{
    const std::shared_ptr<clsServer> server =
        demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_TRUE(server);
    // The words of the last version's first page, as the server serves it.
    const auto last = openedVersion(server, QStringLiteral("INVOICE"), 24);
    ASSERT_TRUE(last);
    com::Variant page;
    std::int32_t istat = -1;
    ASSERT_TRUE(win::SUCCEEDED(objectIn(last)->GetPage(1, &page, &istat)) && istat == 0);
    com::ComPtr<qvlink::IReportPage> first;
    (void)page.pdispVal->QueryInterface(com::uuidof<qvlink::IReportPage>(), first.outVoid());
    ASSERT_TRUE(first);
    com::Bstr data;
    ASSERT_TRUE(win::SUCCEEDED(first->get_Data(data.out())));
    QStringList words;
    for (const QString& word : fromBstr(data).split(QRegularExpression(QStringLiteral("\\s+"))))
        if (word.size() >= 5) words << word;
    ASSERT_FALSE(words.isEmpty());

    // Each version is one document; the file keeps the last one printed.
    const qvtest::TempDir out;
    const QString file = QString::fromStdString(out.path()) + QStringLiteral("/versions.pdf");
    ui::currentPrinter().setOutputFile(file);
    printVersionRows(
        {.server = server,
         .reportName = QStringLiteral("INVOICE"),
         .rows = {{23, QStringLiteral("23"), QString()}, {24, QStringLiteral("24"), QString()}}},
        false, false);
    ui::currentPrinter().setOutputFile(QString());
    EXPECT_TRUE(boxes_->boxes().empty());
    std::int32_t pages = 0;
    ASSERT_TRUE(win::SUCCEEDED(objectIn(last)->get_PageCount(&pages)));
    EXPECT_EQ(qvtest::pdfPageCount(file), pages);
    const QString text = qvtest::pdfText(file);
    for (const QString& word : words.mid(0, 3))
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
}

} // namespace
} // namespace desk::test
