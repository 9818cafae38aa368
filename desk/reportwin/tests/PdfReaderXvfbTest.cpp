// A PDF version handed to a reader on a real X display: the configured reader (a stub with
// windows of its own process) gets the file and its password typed as written into its own
// Password window and never into another program's; without a configured reader the
// document opener's reader window is placed over the screen, another program's window of
// the same title is left where it is, and an opener that finds no program is reported.
#include "desk/common/ProgramValues.h"
#include "desk/common/ReportWindows.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/ReportPdf.h"
#include "desk/reportwin/VersionPrinting.h"
#include "desk/reportwin/frmReportPdfNav.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/reportwin/tests/XvfbWindows.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/Process.h"
#include "platform/ui/ToolBar.h"
#include "platform/x11/WindowControl.h"
#include "platform/x11/WindowList.h"
#include "testing/PdfTools.h"
#include "testing/RecordingPrinter.h"
#include "testing/RecordingStub.h"
#include "testing/StubReader.h"
#include "testing/XTestWindow.h"

#include <QDir>

#include <gtest/gtest.h>

#include <QPointer>
#include <QScreen>

#include <cmath>

#include "qvlink/automation/QvLinkLib.h"
#include <signal.h>
#include <sys/stat.h>

namespace desk::test {
namespace {

class PdfReaderXvfbTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        if (!onXvfb()) GTEST_SKIP() << "no X server";
        server_.emplace(*qvtest::xServer(qvtest::XServerKind::Bare));
        EXPECT_TRUE(qvtest::registerLibrary(TYPOMAT_LIBRARY_PATH));
        QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("pdf cache"));
        setSetting("CacheRes", cache_.path() + "/pdf cache");
        // The client library writes the PDF files into the program's own folder there.
        pdfDir_ = SubMain::ProgramCacheDir().toStdString() + "/";
        file_ = pdfDir_ + "VERSION 12.pdf";
        SubMain::WritableProgram().PdfViewerPath = QString::fromStdString(qvtest::stubReaderPath());
    }
    void TearDown() override { SubMain::WritableProgram().PdfViewerPath = keptReader_; }

    com::ComPtr<FakeVersion> pdfVersion(std::optional<std::u16string> password)
    {
        auto version = com::makeObject<FakeVersion>(3);
        version->pdf = true;
        version->pdfFile = u"VERSION 12.pdf";
        version->pdfPassword = std::move(password);
        return version;
    }

    // Lets the window's timers run until `done` holds.
    static bool runUntil(const std::function<bool()>& done)
    {
        return qvtest::waitFor(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            std::chrono::seconds(20));
    }

    // The document opener: a script that starts the stub reader in the background and
    // ends, as desktop openers do.
    void useBackgroundOpener()
    {
        const std::string opener = records_.write(
            "opener.sh", "#!/bin/sh\n\"" + qvtest::stubReaderPath() + "\" \"$1\" &\nexit 0\n");
        ASSERT_EQ(::chmod(opener.c_str(), 0700), 0);
        setSetting("Document Opener", opener);
    }

    // The reader's top-level window (not its Password window).
    x11::WindowId readerWindow(pid_t reader) const
    {
        const auto connection = x11::Connection::open();
        for (const x11::WindowId window : x11::findWindowsByPid(*connection, reader))
            if (x11::windowTitle(*connection, window) != "Password") return window;
        return 0;
    }

    // Waits for the box that says the password could not be given, which must not show it.
    void expectReportedAsNotGiven(frmReportView& window, const QString& password)
    {
        ASSERT_TRUE(runUntil([&] { return !boxTexts().isEmpty(); }));
        EXPECT_FALSE(window.pdf().passwordPending());
        const QString reported = boxTexts().join(u'|');
        EXPECT_TRUE(reported.contains(QStringLiteral("could not be given")))
            << reported.toStdString();
        EXPECT_FALSE(reported.contains(password));
    }

    // Programs really start here: the reader and the opener are stubs.
    ui::ScopedService<ui::ProcessLauncher> programs_{nullptr};
    std::optional<qvtest::XServer> server_;
    std::string pdfDir_;
    std::string file_;
    qvtest::TempDir records_;
    const QString keptReader_ = SubMain::Program().PdfViewerPath;
};

TEST_F(PdfReaderXvfbTest, ThePasswordIsTypedAsWrittenIntoTheReadersOwnPasswordWindowOnly)
{
    qvtest::StubReaderScript reader(records_.file("reader"), true);
    // Another program's Password window: while it shows, no key is typed anywhere.
    auto foreign = std::make_unique<qvtest::XTestWindow>(*server_, "Password");
    const auto version = pdfVersion(u"pa+^%~(){}ss");
    frmReportView* window = open(version.get());
    window->Activate();
    ASSERT_TRUE(runUntil([&] { return reader.shownProcess() != 0; }));
    EXPECT_EQ(reader.arguments(), std::vector<std::string>{file_}) << "one argument, blanks kept";
    ASSERT_TRUE(window->pdf().passwordPending());
    // Looks taken while both windows show.
    const int seen = window->pdf().passwordTries();
    ASSERT_TRUE(runUntil([&] { return window->pdf().passwordTries() >= seen + 3; }));
    EXPECT_EQ(foreign->takeText(), "");
    EXPECT_FALSE(reader.typed());
    EXPECT_TRUE(window->pdf().passwordPending());

    foreign.reset();
    ASSERT_TRUE(runUntil([&] { return reader.typed().has_value(); }));
    EXPECT_EQ(*reader.typed(), "pa+^%~(){}ss");
    EXPECT_FALSE(window->pdf().passwordPending());
}

// "PDF Document" pressed again before the first reader's Password window was answered:
// each reader gets its own password, the first reader's window counting as this window's
// own, not another program's.
TEST_F(PdfReaderXvfbTest, EachReaderStartedGetsItsOwnPasswordWhenPdfDocumentIsPressedAgain)
{
    auto foreign = std::make_unique<qvtest::XTestWindow>(*server_, "Password");
    const auto version = pdfVersion(u"first");
    auto first = std::make_unique<qvtest::StubReaderScript>(records_.file("first"), true);
    frmReportView* window = open(version.get());
    window->Activate();
    ASSERT_TRUE(runUntil([&] { return first->shownProcess() != 0; }));
    ASSERT_TRUE(window->pdf().passwordPending());

    version->pdfPassword = u"second";
    auto second = std::make_unique<qvtest::StubReaderScript>(records_.file("second"), true);
    window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
    ASSERT_TRUE(runUntil([&] { return second->shownProcess() != 0; }));
    EXPECT_EQ(foreign->takeText(), "");

    foreign.reset();
    ASSERT_TRUE(runUntil([&] { return first->typed() && second->typed(); }));
    EXPECT_EQ(*first->typed(), "first");
    EXPECT_EQ(*second->typed(), "second");
    EXPECT_FALSE(window->pdf().passwordPending());
    EXPECT_EQ(boxTexts().join(u'|').toStdString(), "");
}

// A password that could not be given (no Password window of the reader's came) is reported;
// the box does not show the password.
TEST_F(PdfReaderXvfbTest, APasswordThatCouldNotBeGivenIsReported)
{
    qvtest::StubReaderScript reader(records_.file("reader"), false);
    const auto version = pdfVersion(u"secret");
    frmReportView* window = open(version.get());
    window->pdf().setPasswordTries(3);
    boxes_->answer(ui::vbOK);
    window->Activate();
    expectReportedAsNotGiven(*window, QStringLiteral("secret"));
    EXPECT_FALSE(reader.typed());
}

// The focus leaves the reader's Password window while the password is typed: the typing
// stopped before its end, which is reported as a password not given, never taken for one
// typed.
TEST_F(PdfReaderXvfbTest, APasswordWhoseTypingStoppedMidwayIsReportedAsNotGiven)
{
    qvtest::StubReaderScript reader(records_.file("reader"), true, {}, true);
    const QString password(60, QLatin1Char('p'));
    const auto version = pdfVersion(password.toStdU16String());
    frmReportView* window = open(version.get());
    boxes_->answer(ui::vbOK);
    window->Activate();
    expectReportedAsNotGiven(*window, password);
    EXPECT_FALSE(reader.typed()) << "Enter never reached the reader";
}

TEST_F(PdfReaderXvfbTest, WithoutAPasswordNothingIsTyped)
{
    qvtest::StubReaderScript reader(records_.file("reader"), true);
    const auto version = pdfVersion(std::nullopt);
    frmReportView* window = open(version.get());
    window->Activate();
    ASSERT_TRUE(runUntil([&] { return reader.shownProcess() != 0; }));
    EXPECT_FALSE(window->pdf().passwordPending());
    EXPECT_EQ(window->pdf().passwordTries(), 0);
    EXPECT_FALSE(reader.typed());
}

TEST_F(PdfReaderXvfbTest, TheOpenersReaderWindowIsPlacedAndAnotherOfTheSameTitleIsNot)
{
    SubMain::WritableProgram().PdfViewerPath.clear();
    useBackgroundOpener();
    qvtest::StubReaderScript reader(records_.file("reader"));
    qvtest::XTestWindow foreign(*server_, "Adobe Reader - VERSION 12.pdf");
    const auto connection = x11::Connection::open();
    const std::optional<x11::Rect> foreignFrame = x11::frameGeometry(*connection, foreign.id());

    const auto version = pdfVersion(std::nullopt);
    frmReportView* window = open(version.get());
    window->Activate();
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(runUntil([&] { return reader.shownProcess() != 0; }));
    EXPECT_EQ(reader.arguments(), std::vector<std::string>{file_});
    const x11::WindowId placed = readerWindow(reader.shownProcess());
    ASSERT_NE(placed, 0u);
    // The whole screen below the top, no panel on this display.
    ASSERT_TRUE(runUntil([&] {
        return x11::frameGeometry(*connection, placed) == x11::Rect{0, 0, 1280, 1024};
    })) << "placed at y "
        << x11::frameGeometry(*connection, placed)->y;
    EXPECT_FALSE(window->pdf().placementPending());
    EXPECT_EQ(x11::frameGeometry(*connection, foreign.id()), foreignFrame);
}

TEST_F(PdfReaderXvfbTest, AnOpenerThatFindsNoProgramForTheTypeIsReportedWithCode31)
{
    SubMain::WritableProgram().PdfViewerPath.clear();
    setSetting("Document Opener", qvtest::recordingStubPath());
    qvtest::StubScript opener(records_.file("opener"), 3);
    const auto version = pdfVersion(std::nullopt);
    frmReportView* window = open(version.get());
    boxes_->answer(ui::vbOK);
    window->Activate();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "No association for file extension");
    EXPECT_TRUE(boxes_->boxes()[0].title.endsWith(QStringLiteral("31")));
    ASSERT_TRUE(opener.record());
    EXPECT_EQ(opener.record()->arguments, std::vector<std::string>{file_});
    EXPECT_FALSE(window->pdf().placementPending());
}

// The "View PDF Document" strip over a version shown page by page (or whole), with the
// document opener's stub reader.
class PdfNavXvfbTest : public PdfReaderXvfbTest {
protected:
    static constexpr std::int32_t kPageMode = 1024 * 1024;

    void SetUp() override
    {
        PdfReaderXvfbTest::SetUp();
        if (IsSkipped()) return;
        SubMain::WritableProgram().PdfViewerPath.clear();
        useBackgroundOpener();
    }
    ~PdfNavXvfbTest() override
    {
        for (const auto& strip : strips_)
            if (strip) delete strip.data();
    }

    frmReportPdfNav& load(std::int32_t size)
    {
        auto* strip = new frmReportPdfNav;
        strips_.emplace_back(strip);
        strip->logic().Server = ReportWindowTest::server_;
        strip->logic().Report = handleOf<qvlink::IReportVersion>(version_.get());
        strip->logic().VersionSize = size;
        strip->Load();
        return *strip;
    }
    // The reader that shows next after `before`.
    static pid_t nextReader(const qvtest::StubReaderScript& reader, pid_t before = 0)
    {
        pid_t shown = 0;
        (void)runUntil([&] {
            shown = reader.shownProcess();
            return shown != 0 && shown != before;
        });
        return shown != before ? shown : 0;
    }
    static bool running(pid_t process) { return process > 0 && ::kill(process, 0) == 0; }

    com::ComPtr<FakeVersion> version_ = pdfVersion(std::nullopt);
    std::vector<QPointer<frmReportPdfNav>> strips_;
};

TEST_F(PdfNavXvfbTest, TheReaderLiesBelowTheStripAndClosingTheStripLeavesIt)
{
    qvtest::StubReaderScript reader(records_.file("reader"));
    frmReportPdfNav& strip = load(kPageMode);
    const pid_t shown = nextReader(reader);
    ASSERT_NE(shown, 0);
    EXPECT_EQ(reader.arguments(), std::vector<std::string>{pdfDir_ + "PAGE1.pdf"});
    EXPECT_TRUE(boxes_->boxes().empty());
    settle();
    ASSERT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(strip.frameGeometry().width(), strip.screen()->geometry().width())
        << "the screen's width";
    picture(strip, "pdfnav-strip.png");

    const x11::WindowId placed = readerWindow(shown);
    ASSERT_NE(placed, 0u);
    // The strip's height in the screen's own pixels (a scaled screen has several to each of
    // the toolkit's).
    const auto top = static_cast<std::int32_t>(
        std::lround(strip.frameGeometry().height() * strip.devicePixelRatioF()));
    EXPECT_EQ(strip.readerTop(), top);
    const auto connection = x11::Connection::open();
    ASSERT_TRUE(runUntil([&] {
        return x11::frameGeometry(*connection, placed) == x11::Rect{0, top, 1280, 1024 - top};
    })) << "placed at y "
        << x11::frameGeometry(*connection, placed)->y;

    QPointer<frmReportPdfNav> closing = &strip;
    EXPECT_TRUE(strip.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(running(shown));
    EXPECT_EQ(x11::frameGeometry(*connection, placed), (x11::Rect{0, top, 1280, 1024 - top}));
}

// A page's document window is the reader's window named for the version's profile: here a
// window that says it belongs to the first page's reader. Another program's window of that
// name is never closed.
TEST_F(PdfNavXvfbTest, ANewPageClosesTheLastPagesDocumentWindowOfTheReaderOnly)
{
    qvtest::StubReaderScript reader(records_.file("reader"));
    frmReportPdfNav& strip = load(kPageMode);
    const pid_t first = nextReader(reader);
    ASSERT_NE(first, 0);
    qvtest::XTestWindow foreign(*server_, "PAYROLL.pdf");
    qvtest::XTestWindow document(
        *server_, qvtest::XTestWindow::Options{.title = "PAYROLL.pdf", .pid = first});
    qvtest::XTestWindow otherName(
        *server_, qvtest::XTestWindow::Options{.title = "PAYROLLS.pdf", .pid = first});

    strip.Toolbar1_ButtonClick(QStringLiteral("Next"));
    EXPECT_TRUE(document.closeRequested());
    EXPECT_FALSE(foreign.closeRequested());
    EXPECT_FALSE(otherName.closeRequested());
    ASSERT_NE(nextReader(reader, first), 0);
    EXPECT_EQ(reader.arguments(), std::vector<std::string>{pdfDir_ + "PAGE2.pdf"});
}

TEST_F(PdfNavXvfbTest, AWholeVersionClosesNoWindow)
{
    qvtest::StubReaderScript reader(records_.file("reader"));
    (void)load(kPageMode);
    const pid_t page = nextReader(reader);
    ASSERT_NE(page, 0);
    qvtest::XTestWindow document(*server_,
                                 qvtest::XTestWindow::Options{.title = "PAYROLL.pdf", .pid = page});

    frmReportPdfNav& whole = load(kPageMode - 1);
    EXPECT_FALSE(document.closeRequested());
    ASSERT_NE(nextReader(reader, page), 0);
    EXPECT_EQ(reader.arguments(), std::vector<std::string>{pdfDir_ + "VERSION 12.pdf"});
    EXPECT_FALSE(whole.Toolbar1().button(QStringLiteral("Next")).enabled());
    settle();
    picture(whole, "pdfnav-strip-whole.png");
}

// The demo's PDF version with a password, through the real QvLink and the stand-in server.
class DemoPdfXvfbTest : public PdfReaderXvfbTest {
protected:
    frmReportView* openStaffPdf(const std::shared_ptr<clsServer>& server)
    {
        installReportOpeners();
        openReportWindow()({server, QStringLiteral("STAFF"), 3});
        if (ReportWindows::Program().count() != 1) return nullptr;
        auto* window =
            dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
        if (window) windows_.emplace_back(window);
        return window;
    }

    std::optional<DemoServer> demo_{std::in_place};
};

TEST_F(DemoPdfXvfbTest, TheDemoPdfVersionIsShownWithItsPasswordAtFirstActivationAndByPdfDocument)
{
    const std::shared_ptr<clsServer> server =
        demo_->logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(server);
    const std::string cache = pdfDir_;
    frmReportView* window = nullptr;
    {
        qvtest::StubReaderScript reader(records_.file("first"), true);
        window = openStaffPdf(server);
        ASSERT_NE(window, nullptr);
        window->Activate();
        EXPECT_TRUE(window->state().IsPdfVersion);
        ASSERT_TRUE(runUntil([&] { return reader.typed().has_value(); }));
        EXPECT_EQ(*reader.typed(), "Hr+^%~(){}24");
        ASSERT_TRUE(reader.arguments());
        ASSERT_EQ(reader.arguments()->size(), 1u);
        const std::string file = reader.arguments()->front();
        EXPECT_EQ(file.rfind(cache, 0), 0u) << file;
        EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(file)), 4);
    }
    qvtest::StubReaderScript again(records_.file("again"), true);
    window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
    ASSERT_TRUE(runUntil([&] { return again.typed().has_value(); }));
    EXPECT_EQ(*again.typed(), "Hr+^%~(){}24");
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(DemoPdfXvfbTest, PrintVersionHandsTheDemoPdfVersionToTheReadersPrintSwitch)
{
    // A printer the reader can print on: on the PDF-file printer the version is copied.
    const qvtest::RecordingPrinter printer;
    const std::shared_ptr<clsServer> server =
        demo_->logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    ASSERT_TRUE(server);
    qvtest::StubReaderScript reader(records_.file("print"));
    printVersionRows({.server = server,
                      .reportName = QStringLiteral("STAFF"),
                      .rows = {{3, QStringLiteral("3"), QString()}}},
                     false, true);
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(runUntil([&] { return reader.arguments().has_value(); }));
    const std::vector<std::string> arguments = *reader.arguments();
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[0], "/t");
    EXPECT_EQ(arguments[1].rfind(pdfDir_, 0), 0u) << arguments[1];
    EXPECT_EQ(arguments[2], "Recording Printer");
    EXPECT_EQ(qvtest::pdfPageCount(QString::fromStdString(arguments[1])), 4)
        << "the whole version, its last page too";
    EXPECT_FALSE(reader.typed()) << "no password is typed for printing";
}

} // namespace
} // namespace desk::test
