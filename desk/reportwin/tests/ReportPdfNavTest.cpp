// The "View PDF Document" strip over the kit's fake version: which file goes to the document
// opener in page and whole-version mode, the page buttons, when nothing happens, the
// opener's failure box, the reader window's top, and "View as Text".
#include "desk/common/ProgramValues.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DefaultAnsweredBoxes.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/frmReportPdfNav.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"
#include "testing/RecordingServices.h"
#include "testserver/Fault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

constexpr std::int32_t kLargest = 1024 * 1024; // the smallest version shown page by page

class ReportPdfNavTest : public ReportWindowTest {
protected:
    ReportPdfNavTest()
    {
        QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("pdf cache"));
        cacheDir_ = QString::fromStdString(cache_.path()) + QStringLiteral("/pdf cache");
        cacheRes_ = cacheDir_.toStdString();
        setSetting("CacheRes", cacheRes_);
        // The client library writes the PDF files into the program's own folder there.
        cacheDir_ = SubMain::ProgramCacheDir();
        setSetting("Document Opener", "/opt/tools/opener");
        version_->pdf = true;
        version_->pdfFile = u"VERSION 12.pdf";
    }
    ~ReportPdfNavTest() override
    {
        for (const auto& strip : strips_)
            if (strip) delete strip.data();
        ReportWindows::Program().clear();
    }

    // A strip over the test's version of `size`, loaded.
    frmReportPdfNav& load(std::int32_t size)
    {
        auto* strip = new frmReportPdfNav;
        strips_.emplace_back(strip);
        strip->logic().Server = server_;
        strip->logic().Report = handleOf<qvlink::IReportVersion>(version_.get());
        strip->logic().VersionSize = size;
        strip->logic().ReportCaption = QStringLiteral("PAYROLL:12");
        strip->Load();
        return *strip;
    }
    // The file the opener was last given, within the cache directory.
    QString lastOpened() const
    {
        if (launcher_->starts().empty()) return {};
        const qvtest::RecordingLauncher::Start& start = launcher_->starts().back();
        EXPECT_EQ(start.program, "/opt/tools/opener");
        EXPECT_EQ(start.arguments.size(), 1) << "the path is one argument";
        return start.arguments.value(0).remove(cacheDir_ + QLatin1Char('/'));
    }
    static std::vector<bool> pageButtonsEnabled(frmReportPdfNav& strip)
    {
        std::vector<bool> enabled;
        for (const char* key : {"First", "Previous", "Next", "Last"})
            enabled.push_back(strip.Toolbar1().button(QString::fromLatin1(key)).enabled());
        return enabled;
    }

    QString cacheDir_;
    std::string cacheRes_; // the setting: the directory cacheDir_ is the program's folder of
    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(3);
    std::vector<QPointer<frmReportPdfNav>> strips_;
    std::shared_ptr<qvtest::RecordingLauncher> launcher_ =
        std::make_shared<qvtest::RecordingLauncher>();
    ui::ScopedService<ui::ProcessLauncher> launch_{launcher_};
};

TEST_F(ReportPdfNavTest, TheStripIsTheViewPdfDocumentToolbar)
{
    frmReportPdfNav strip;
    EXPECT_EQ(strip.windowTitle(), "View PDF Document");
    const QStringList keys{"First", "Previous", "Next", "Last", "Text"};
    ASSERT_EQ(strip.Toolbar1().count(), keys.size());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(strip.Toolbar1().button(i + 1).key(), keys[i]);
    EXPECT_EQ(strip.Toolbar1().button(QStringLiteral("Text")).action()->text(), "View as Text");
}

TEST_F(ReportPdfNavTest, FromOneMebibyteTheVersionGoesToTheReaderPageByPage)
{
    const struct {
        std::int32_t size;
        bool pageMode;
        std::vector<std::string> calls;
        const char* opened;
    } cases[] = {
        {kLargest, true, {"GetFirstPage", "get_PdfPage 1"}, "PAGE1.pdf"},
        {kLargest - 1, false, {"GetFirstPage", "get_PdfReport"}, "VERSION 12.pdf"},
        {0, false, {"GetFirstPage", "get_PdfReport"}, "VERSION 12.pdf"},
    };
    for (const auto& c : cases) {
        version_->log.clear();
        version_->current = 2; // Load starts at the first page whatever was current
        frmReportPdfNav& strip = load(c.size);
        EXPECT_EQ(version_->log, c.calls) << c.size;
        EXPECT_EQ(lastOpened(), c.opened) << c.size;
        EXPECT_EQ(strip.logic().PageMode, c.pageMode) << c.size;
        EXPECT_EQ(pageButtonsEnabled(strip), std::vector<bool>(4, c.pageMode)) << c.size;
        EXPECT_TRUE(strip.isVisible()) << "the strip shows once the reader has the file";
        EXPECT_TRUE(strip.Toolbar1().button(QStringLiteral("Text")).enabled());
        EXPECT_TRUE(boxes_->boxes().empty());
    }
}

// A page step that fails is said, and the reader keeps the page it shows: no page is opened
// as if the step had moved.
TEST_F(ReportPdfNavTest, APageStepThatFailsIsReportedAndOpensNothing)
{
    frmReportPdfNav& strip = load(kLargest);
    version_->nextPageFails = true;
    const std::size_t starts = launcher_->starts().size();
    const std::size_t shown = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    strip.Toolbar1_ButtonClick(QStringLiteral("Next"));
    ASSERT_EQ(boxes_->boxes().size(), shown + 1);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("The page could not be read from the server.\r\n\r\nThe server "
                             "did not send the list"));
    EXPECT_EQ(launcher_->starts().size(), starts);
}

// QvLink answers a page the server refused as it answers the end: a Next refused before the
// last page is said as a failed step, and one refused on the last page is the end.
TEST_F(ReportPdfNavTest, ANextRefusedBeforeTheLastPageIsNoEnd)
{
    frmReportPdfNav& strip = load(kLargest);
    version_->nextPageRefused = true;
    const std::size_t shown = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    strip.Toolbar1_ButtonClick(QStringLiteral("Next"));
    ASSERT_EQ(boxes_->boxes().size(), shown + 1);
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("The page could not be read from the server.")))
        << boxes_->boxes().back().text.toStdString();
    version_->nextPageRefused = false;
    strip.Toolbar1_ButtonClick(QStringLiteral("Last"));
    version_->nextPageRefused = true;
    const std::size_t starts = launcher_->starts().size();
    strip.Toolbar1_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(boxes_->boxes().size(), shown + 1) << "the last page's Next met the end";
    EXPECT_EQ(launcher_->starts().size(), starts + 1) << "the last page is shown again";
}

TEST_F(ReportPdfNavTest, ThePageButtonsMoveTheCurrentPageAndShowItAgain)
{
    frmReportPdfNav& strip = load(kLargest);
    const struct {
        const char* key;
        const char* move;
        const char* opened;
    } presses[] = {{"Next", "GetNextpage", "PAGE2.pdf"},
                   {"LAST", "GetLastPage", "PAGE3.pdf"},
                   {"previous", "GetPrevPage", "PAGE2.pdf"},
                   {"First", "GetFirstPage", "PAGE1.pdf"},
                   {"Previous", "GetPrevPage", "PAGE1.pdf"}, // none before the first: shown again
                   {"Help", nullptr, nullptr}};
    for (const auto& press : presses) {
        version_->log.clear();
        const std::size_t starts = launcher_->starts().size();
        strip.Toolbar1_ButtonClick(QString::fromLatin1(press.key));
        if (!press.move) {
            EXPECT_TRUE(version_->log.empty()) << "a key of no button";
            EXPECT_EQ(launcher_->starts().size(), starts);
            continue;
        }
        const std::string shown = std::string("get_PdfPage ") + press.opened[4];
        EXPECT_EQ(version_->log, (std::vector<std::string>{press.move, shown})) << press.key;
        EXPECT_EQ(launcher_->starts().size(), starts + 1) << press.key;
        EXPECT_EQ(lastOpened(), press.opened) << press.key;
    }

    // A whole version has no pages to move through.
    frmReportPdfNav& whole = load(kLargest - 1);
    version_->log.clear();
    whole.Toolbar1_ButtonClick(QStringLiteral("Next"));
    EXPECT_TRUE(version_->log.empty());
}

TEST_F(ReportPdfNavTest, WithoutAFileOrACacheDirectoryNothingIsOpenedNorShown)
{
    const struct {
        const char16_t* file;
        bool cache;
        const char* box; // the cache directory's own box, or ""
    } cases[] = {{u"", true, ""},
                 {u"VERSION 12.pdf", false, "Cannot retrieve Cache Resource Dir from Registry"}};
    for (const std::int32_t size : {kLargest, kLargest - 1}) {
        for (const auto& c : cases) {
            version_->pdfFile = c.file;
            // No file is reported for a PDF version (the server refused it), not for another.
            version_->pdf = *c.file != u'\0';
            setSetting("CacheRes", c.cache ? cacheRes_ : std::string());
            const std::size_t boxes = boxes_->boxes().size();
            if (*c.box) boxes_->answer(ui::vbOK);
            frmReportPdfNav& strip = load(size);
            EXPECT_TRUE(launcher_->starts().empty()) << size;
            EXPECT_FALSE(strip.isVisible()) << size;
            ASSERT_EQ(boxes_->boxes().size(), boxes + (*c.box ? 1 : 0)) << size;
            if (*c.box) {
                EXPECT_EQ(boxes_->boxes().back().text, c.box);
            }
        }
    }
}

TEST_F(ReportPdfNavTest, AnOpenerThatFailsShowsTheReportWindowsWarningBox)
{
    for (const int exitStatus : {2, 3, 9}) {
        launcher_->setExitStatus(exitStatus);
        // The report window's own PDF step, with no reader configured, gives the box to match.
        SubMain::WritableProgram().PdfViewerPath.clear();
        frmReportView* window = open(version_.get());
        boxes_->answer(ui::vbOK);
        window->pdf().ShowPdfVersion();
        ASSERT_FALSE(boxes_->boxes().empty());
        const qvtest::ScriptedMessageBoxes::Box expected = boxes_->boxes().back();

        boxes_->answer(ui::vbOK);
        frmReportPdfNav& strip = load(kLargest);
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, expected.text) << exitStatus;
        EXPECT_EQ(boxes_->boxes().back().title, expected.title) << exitStatus;
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation) << exitStatus;
        EXPECT_FALSE(strip.isVisible()) << "the reader has nothing";
        EXPECT_TRUE(strip.logic().PageMode);

        // A page button that fails the same way shows the box again.
        boxes_->answer(ui::vbOK);
        const std::size_t boxes = boxes_->boxes().size();
        strip.Toolbar1_ButtonClick(QStringLiteral("Next"));
        ASSERT_EQ(boxes_->boxes().size(), boxes + 1);
        EXPECT_EQ(boxes_->boxes().back().title, expected.title);
    }
    EXPECT_EQ(boxes_->boxes().back().title, "Run Associated Application Error: 0");
}

// A call that fails ends the load or the page button alike, reported in one box; after the button
// the reader keeps its page and the strip stays.
TEST_F(ReportPdfNavTest, AFailedCallIsReportedByTheLoadAndByAPageButtonAlike)
{
    frmReportPdfNav& strip = load(kLargest);
    ASSERT_TRUE(strip.isVisible());
    const std::size_t starts = launcher_->starts().size();
    version_->pdfFails = true;
    boxes_->answer(ui::vbOK);
    strip.Toolbar1_ButtonClick(QStringLiteral("Next"));
    EXPECT_EQ(launcher_->starts().size(), starts);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The PDF document could not be fetched from the server.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbCritical);
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(pageButtonsEnabled(strip), std::vector<bool>(4, true));

    boxes_->answer(ui::vbOK);
    frmReportPdfNav& failed = load(kLargest);
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text, "The PDF document could not be fetched from the server.");
    EXPECT_FALSE(failed.isVisible());
}

TEST_F(ReportPdfNavTest, TheReadersTopIsTheStripsHeightInScreenPixels)
{
    const struct {
        double twips;
        double twipsPerPixel;
        std::int32_t top;
    } cases[] = {
        {360, 15, 24}, {367, 15, 24}, {367.5, 15, 25},
        {370, 15, 25}, {360, 10, 36}, {360, 7.5, 48}, // 144 DPI, and 96 DPI on a screen scaled by 2
        {0, 15, 0},    {360, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readerWindowTop(c.twips, c.twipsPerPixel), c.top)
            << c.twips << " / " << c.twipsPerPixel;
}

TEST_F(ReportPdfNavTest, ViewAsTextHandsTheInputsToANewReportWindowAndTheStripGoes)
{
    const auto criteria = com::makeObject<FakeCriteria>();
    QPointer<frmReportPdfNav> strip = &load(kLargest);
    strip->logic().IndexNumber = 4;
    strip->logic().SearchCriteria = handleOf<qvlink::ISearchCriteriaCollection>(criteria.get());
    strip->logic().OpenIndex = true;
    strip->logic().VersionSize = 3'000'000;
    const int registered = ReportWindows::Program().count();

    strip->Toolbar1_ButtonClick(QStringLiteral("text"));
    ASSERT_EQ(ReportWindows::Program().count(), registered + 1);
    auto* window =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries().back().window.data());
    ASSERT_NE(window, nullptr);
    windows_.emplace_back(window);
    EXPECT_EQ(objectIn(window->reportVersion()), version_.get());
    EXPECT_EQ(window->Server(), server_);
    EXPECT_EQ(window->IndexNumber(), 4);
    EXPECT_EQ(objectIn(window->requestCriteria()), criteria.get());
    EXPECT_TRUE(window->OpenIndex());
    EXPECT_EQ(window->VersionSize(), 3'000'000);
    EXPECT_EQ(window->windowTitle(), "PAYROLL:12");
    EXPECT_TRUE(window->isVisible());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(strip.isNull()) << "the strip is unloaded";
}

TEST_F(ReportPdfNavTest, ClosingTheStripLeavesTheReaderAlone)
{
    QPointer<frmReportPdfNav> strip = &load(kLargest);
    const std::size_t starts = launcher_->starts().size();
    version_->log.clear();
    EXPECT_TRUE(strip->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(strip.isNull());
    EXPECT_TRUE(version_->log.empty()) << "no page is fetched, nothing is closed";
    EXPECT_EQ(launcher_->starts().size(), starts);
}

// The demo's PDF version through the real QvLink and the stand-in server, shown a page at a
// time: a page whose file the server refuses or whose download drops the connection is
// reported once, after what could not be done and the loss as lost, and the reader keeps its page.
// Once the refusal is gone the next press shows the page the failed one did not; over the
// lost connection the page buttons stop offering themselves.
class DemoPdfNavTest : public DemoReportTest {
protected:
    DemoPdfNavTest()
    {
        QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("pdf cache"));
        setSetting("CacheRes", cache_.path() + "/pdf cache");
        setSetting("Document Opener", "/opt/tools/opener");
    }
    ~DemoPdfNavTest() override
    {
        for (const auto& strip : strips_)
            if (strip) delete strip.data();
    }

    // The page of the file the opener was last given ("STAFF.0000000003.0000002_1.pdf": 2);
    // 0 for none.
    int lastOpenedPage() const
    {
        if (launcher_->starts().empty()) return 0;
        const QString name =
            QFileInfo(launcher_->starts().back().arguments.value(0)).completeBaseName();
        return name.section(QLatin1Char('.'), 2, 2).section(QLatin1Char('_'), 0, 0).toInt();
    }

    std::vector<QPointer<frmReportPdfNav>> strips_;
    std::shared_ptr<qvtest::RecordingLauncher> launcher_ =
        std::make_shared<qvtest::RecordingLauncher>();
    ui::ScopedService<ui::ProcessLauncher> launch_{launcher_};
};

constexpr std::uint8_t kPdfPage = 159;
constexpr std::uint16_t kNotAuthorised = 47;

TEST_F(DemoPdfNavTest, APageTheServerRefusesOrDropsIsReportedOnceAndTheReaderKeepsItsPage)
{
    const QString kLost = QStringLiteral("The connection to the server is lost. ");
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "refused");
        frmReportView* window = openDemoVersion(QStringLiteral("STAFF"), 3,
                                                QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
        ASSERT_NE(window, nullptr);
        const auto seen = std::make_shared<DefaultAnsweredBoxes>();
        const ui::ScopedService<ui::MessageBoxService> service{seen};
        auto* strip = new frmReportPdfNav;
        strips_.emplace_back(strip);
        strip->logic().Server = window->Server();
        strip->logic().Report = window->reportVersion();
        strip->logic().VersionSize = kLargest;
        strip->Load();
        ASSERT_TRUE(seen->texts.empty()) << seen->texts.front().toStdString();
        ASSERT_TRUE(strip->isVisible());
        ASSERT_EQ(lastOpenedPage(), 1);
        const std::size_t starts = launcher_->starts().size();

        const testserver::Fault fault = dropped ? testserver::Fault::of(testserver::FaultKind::Drop)
                                                : testserver::Fault::answering(kNotAuthorised);
        demo_->server().injectFault(
            testserver::Fault(fault).onPort(testserver::Port::Report).onOpcode(kPdfPage));
        strip->Toolbar1_ButtonClick(QStringLiteral("Next"));
        std::string reported;
        for (const QString& box : seen->texts)
            reported += "\n  box: " + box.toStdString();
        ASSERT_EQ(seen->texts.size(), 1u) << reported;
        const QString& box = seen->texts.front();
        EXPECT_TRUE(box.startsWith(
            QStringLiteral("The PDF document could not be fetched from the server.")))
            << reported;
        EXPECT_EQ(box.count(kLost), dropped ? 1 : 0) << reported;
        EXPECT_FALSE(box.contains(QStringLiteral("-2147"))) << reported;
        EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the page's download";
        EXPECT_EQ(launcher_->starts().size(), starts) << "the reader keeps its page";
        EXPECT_TRUE(strip->isVisible());
        for (const char* key : {"First", "Previous", "Next", "Last"})
            EXPECT_EQ(strip->Toolbar1().button(QString::fromLatin1(key)).enabled(), !dropped)
                << key;
        EXPECT_TRUE(strip->Toolbar1().button(QStringLiteral("Text")).enabled());

        if (!dropped) {
            // The page after the one the reader shows, not the one after the page that failed.
            strip->Toolbar1_ButtonClick(QStringLiteral("Next"));
            EXPECT_EQ(seen->texts.size(), 1u) << reported;
            ASSERT_EQ(launcher_->starts().size(), starts + 1);
            EXPECT_EQ(lastOpenedPage(), 2);
            strip->Toolbar1_ButtonClick(QStringLiteral("Previous"));
            EXPECT_EQ(lastOpenedPage(), 1);
            EXPECT_EQ(seen->texts.size(), 1u) << reported;
        }
        EXPECT_TRUE(window->close());
    }
}

// A page the server refuses says it was refused, once, and never with the server's status.
TEST_F(DemoPdfNavTest, APageTheServerRefusesSaysItWasRefusedOnceWithoutItsStatus)
{
    frmReportView* window = openDemoVersion(QStringLiteral("STAFF"), 3, QStringLiteral("DEPTADM"),
                                            QStringLiteral("DEPT1"));
    ASSERT_NE(window, nullptr);
    const auto seen = std::make_shared<DefaultAnsweredBoxes>();
    const ui::ScopedService<ui::MessageBoxService> service{seen};
    auto* strip = new frmReportPdfNav;
    strips_.emplace_back(strip);
    strip->logic().Server = window->Server();
    strip->logic().Report = window->reportVersion();
    strip->logic().VersionSize = kLargest;
    strip->Load();
    ASSERT_TRUE(seen->texts.empty()) << seen->texts.front().toStdString();
    demo_->server().injectFault(testserver::Fault::answering(kNotAuthorised)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kPdfPage));
    strip->Toolbar1_ButtonClick(QStringLiteral("Next"));
    ASSERT_EQ(seen->texts.size(), 1u);
    const QString& box = seen->texts.front();
    EXPECT_EQ(box.count(QStringLiteral("refuse"), Qt::CaseInsensitive), 1) << box.toStdString();
    EXPECT_FALSE(box.contains(QString::number(kNotAuthorised))) << box.toStdString();
    EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the page's download";
    EXPECT_TRUE(window->close());
}

} // namespace
} // namespace desk::test
