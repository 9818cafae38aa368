// A PDF version in the external reader: what the reader and the opener are started with,
// the password's key string, and when nothing is started.
#include "desk/reportwin/ReportPdf.h"
#include "desk/common/ProgramValues.h"
#include "desk/reportwin/ReaderPassword.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/basEnumWins.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Service.h"
#include "testing/RecordingServices.h"
#include "testing/RunningChild.h"
#include "testserver/Fault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace desk::test {
namespace {

// Swaps a recording launcher in for the real one and points the cache and the reader path at
// values of its own, so a test can read the program and arguments of a start without a reader
// being run.
class ReportPdfTest : public ReportWindowTest {
protected:
    ReportPdfTest()
    {
        // The blank in the folder name is deliberate, like those in the reader's path and in the
        // file name: a command line split at blanks would show up as extra arguments.
        QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("pdf cache"));
        cacheDir_ = QString::fromStdString(cache_.path()) + QStringLiteral("/pdf cache");
        // Has to be set before ProgramCacheDir() is asked below, whose answer then replaces the
        // plain folder in cacheDir_; the tests build their expected paths from that answer.
        setSetting("CacheRes", cacheDir_.toStdString());
        // The client library writes the PDF files into the program's own folder there.
        cacheDir_ = SubMain::ProgramCacheDir();
        SubMain::WritableProgram().PdfViewerPath = QStringLiteral("/opt/pdf reader/reader");
    }
    // The program's values outlive the fixture, so the path found at the start is put back for
    // whichever test runs next.
    ~ReportPdfTest() override { SubMain::WritableProgram().PdfViewerPath = keptReader_; }

    // The version is marked as a PDF whatever the file name is, so an empty name gives a PDF
    // version whose file did not arrive, not a version without a PDF.
    com::ComPtr<FakeVersion> pdfVersion(const char16_t* file = u"VERSION 12.pdf")
    {
        auto version = com::makeObject<FakeVersion>(3);
        version->pdf = true;
        version->pdfFile = file;
        return version;
    }

    QString cacheDir_;
    // Member initializers run before the constructor's body, so this copy is taken before the body
    // writes the test's reader path.
    const QString keptReader_ = SubMain::Program().PdfViewerPath;
    std::shared_ptr<qvtest::RecordingLauncher> launcher_ =
        std::make_shared<qvtest::RecordingLauncher>();
    // Declared after launcher_ because it is built from it; being destroyed in reverse order, it
    // also goes before the fixture's own pointer to the launcher.
    ui::ScopedService<ui::ProcessLauncher> launch_{launcher_};
};

TEST_F(ReportPdfTest, PasswordCharactersThatTypomatReadsAsCommandsAreTypedAsThemselves)
{
    // Characters with a meaning in key strings become named keys in braces. In "(a){b}@" the
    // braces are themselves replaced, by {LEFTBRACE} and {RIGHTBRACE}, while the letters pass
    // through; an empty password stays empty.
    const struct {
        const char* password;
        const char* keys;
    } cases[] = {
        {"secret", "secret"},
        {"+^%~", "{PLUS}{CARET}{PERCENT}{TILDE}"},
        {"(a){b}@", "{LEFTPAREN}a{RIGHTPAREN}{LEFTBRACE}b{RIGHTBRACE}{AT}"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(literalKeys(QString::fromLatin1(c.password)), c.keys) << c.password;
    // Just the password is escaped: the plus of "a+b" turns into {PLUS}, while the delays, the
    // activation and the closing {ENTER} around it must stay commands.
    EXPECT_EQ(passwordKeyString(QStringLiteral("a+b")),
              "{DELAYI=1000}{ACTIVATE Password}{DELAY=20}a{PLUS}b{ENTER}");
}

TEST_F(ReportPdfTest, OnlyTheReadersOwnProcessesCount)
{
    // The first argument is the process asked about, the second the root of the tree. A process
    // belongs to its own tree and to its parent's, a parent is not in its child's, and process 0
    // does not count.
    EXPECT_TRUE(inProcessTree(getpid(), getpid()));
    EXPECT_TRUE(inProcessTree(getpid(), getppid()));
    EXPECT_FALSE(inProcessTree(getppid(), getpid()));
    EXPECT_FALSE(inProcessTree(0, getpid()));

    // The test's own process plays the reader here; its parent certainly exists and lies outside
    // that tree. Without a process id the set is empty, so no window can be taken for a reader's.
    EXPECT_TRUE(ReaderProcesses(getpid()).contains(getpid()));
    EXPECT_FALSE(ReaderProcesses(getpid()).contains(getppid()));
    EXPECT_FALSE(ReaderProcesses().contains(getpid())) << "no reader started";
    EXPECT_TRUE(ReaderProcesses().empty());
    // This program's own session tells nothing: the parent shares it and is no reader's.
    EXPECT_FALSE(ReaderProcesses(getpid(), getsid(0)).contains(getppid()));
}

TEST_F(ReportPdfTest, TheReadersWindowHasAReadersTitleAndIsOfItsProcesses)
{
    // The match minds letter case and begins at the first character: "adobe reader" and " Adobe
    // Reader" both fail, while text after the product name, such as the file's, does no harm.
    const struct {
        const char* title;
        bool reader;
    } titles[] = {{"Adobe Reader - PAYROLL.pdf", true},
                  {"Acrobat Reader", true},
                  {"Adobe Acrobat Pro", true},
                  {"adobe reader", false},
                  {" Adobe Reader", false},
                  {"Document Viewer", false}};
    for (const auto& t : titles)
        EXPECT_EQ(basEnumWins::isReaderTitle(QString::fromLatin1(t.title)), t.reader) << t.title;
    // The title stays the same for both checks and just the process id changes, so the differing
    // results can come from nothing but the process test.
    basEnumWins::WindowRecord record;
    record.title = QStringLiteral("Adobe Reader - PAYROLL.pdf");
    record.processId = getppid();
    EXPECT_FALSE(basEnumWins::FindReaderWindowProc(record, ReaderProcesses(getpid())))
        << "another program's window of a reader's title";
    record.processId = getpid();
    EXPECT_TRUE(basEnumWins::FindReaderWindowProc(record, ReaderProcesses(getpid())));
}

TEST_F(ReportPdfTest, TheFirstActivationAndPdfDocumentHandTheFileToTheReaderAsOneArgument)
{
    // Kept in a local because the test gives this same version a password later, after the window
    // has opened on it.
    const auto version = pdfVersion();
    frmReportView* window = open(version.get());
    window->Activate();
    EXPECT_TRUE(window->state().IsPdfVersion);
    ASSERT_EQ(launcher_->starts().size(), 1u);
    EXPECT_EQ(launcher_->starts()[0].program, "/opt/pdf reader/reader");
    // A list of one element: the blanks in the folder and file name stay inside it, and no quotes
    // are added around the path.
    EXPECT_EQ(launcher_->starts()[0].arguments,
              QStringList{cacheDir_ + QStringLiteral("/VERSION 12.pdf")});
    EXPECT_FALSE(window->pdf().passwordPending()) << "a file without a password";
    EXPECT_EQ(window->QvLens1().pageNumber(), 1) << "the window shows the first page too";

    // The click below calls the handler directly, not through the button, so whether the button is
    // enabled needs a check of its own.
    EXPECT_TRUE(window->commandEnabled(frmReportView::buttonName("Standard", "PDF Document")));
    window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
    // The button starts the reader again, although the first activation has already started it for
    // the same file.
    EXPECT_EQ(launcher_->starts().size(), 2u);

    // A password waits for the reader's window; the window takes the wait with it.
    version->pdfPassword = u"+^%";
    // The recording launcher brings up no reader window, so the wait for one is still pending when
    // the next line looks, and waiting by itself shows no box.
    window->pdf().ShowPdfVersion();
    EXPECT_TRUE(window->pdf().passwordPending());
    EXPECT_TRUE(boxes_->boxes().empty());
}

// No file for a version that is a PDF is a file the server refused, not a version without one.
TEST_F(ReportPdfTest, NothingStartsWithoutAFileAndAReaderThatCannotStartIsReported)
{
    const auto none = pdfVersion(u"");
    frmReportView* first = open(none.get());
    // The answer is queued before the activation, since the box comes up, and needs its answer,
    // inside that call.
    boxes_->answer(ui::vbOK);
    first->Activate();
    EXPECT_TRUE(launcher_->starts().empty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The PDF document could not be fetched from the server. "
                                       "The server refused to give it.");

    // Set after the first half, so that the empty list of starts above is owed to the missing file
    // and not to a launcher that fails.
    launcher_->setResult(false);
    const auto version = pdfVersion();
    frmReportView* second = open(version.get());
    boxes_->answer(ui::vbOK);
    second->Activate();
    // Boxes add up over the test: the first window's is at index 0, this one's at index 1.
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text,
              "The PDF reader '/opt/pdf reader/reader' could not be started");
    EXPECT_FALSE(second->unloaded()) << "the window stays open";
}

// A PDF file the server refused, or that could not be written, is no answer that the version
// has none: PDF Document and the first activation say so, with the connection's state when it
// has gone, and start no reader; the window stays open.
TEST_F(ReportPdfTest, APdfFileNotFetchedIsReportedAndStartsNoReader)
{
    // The whole text while the connection stands. It lacks the sentence about the server refusing,
    // which the version with an empty file name gets.
    const QString notFetched = QStringLiteral("The PDF document could not be fetched from the "
                                              "server.");
    // Added behind the first text after an empty line, so the expected box is the two strings
    // joined when the connection is gone and the first alone otherwise.
    const QString lost = QStringLiteral("\r\n\r\nThe connection to the server is lost. Close "
                                        "this window and open the report again.");
    for (const bool disconnected : {false, true}) {
        SCOPED_TRACE(disconnected ? "connection gone" : "connected");
        const auto version = pdfVersion();
        version->pdfFails = true;
        version->disconnected = disconnected;
        frmReportView* window = open(version.get());
        // Two answers, one for the box of the activation and one for the box of the button.
        boxes_->answer(ui::vbOK);
        boxes_->answer(ui::vbOK);
        // Boxes from the earlier pass stay in the list, so this pass looks at the two from here
        // on: if the second pass begins at 2, it checks indexes 2 and 3.
        const std::size_t before = boxes_->boxes().size();
        window->Activate();
        window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
        ASSERT_EQ(boxes_->boxes().size(), before + 2);
        for (std::size_t i = before; i < before + 2; ++i)
            EXPECT_EQ(boxes_->boxes()[i].text, notFetched + (disconnected ? lost : QString()));
        // Starts are not reset between the passes either, so this covers the activation and the
        // button of both.
        EXPECT_TRUE(launcher_->starts().empty());
        EXPECT_FALSE(window->unloaded());
    }
}

TEST_F(ReportPdfTest, WithoutAReaderTheOpenerGetsTheFileAndItsFailureIsShown)
{
    // An empty reader path is what sends the file to the opener; the fixture's destructor restores
    // the path.
    SubMain::WritableProgram().PdfViewerPath.clear();
    setSetting("Document Opener", "/opt/tools/opener");
    // The opener's exit status decides the box: 0 shows none, 3 is reported as error 31, and 2
    // keeps its number in the title.
    const struct {
        int exitStatus;
        const char* text; // "" for no box
        const char* title;
    } cases[] = {{0, "", ""},
                 {3, "No association for file extension", "Run Associated Application Error: 31"},
                 {2, "File not found", "Run Associated Application Error: 2"}};
    for (const auto& c : cases) {
        launcher_->setExitStatus(c.exitStatus);
        const auto version = pdfVersion();
        frmReportView* window = open(version.get());
        // Queued just for the cases that show a box, so that the successful one leaves no unused
        // answer behind for the next.
        if (*c.text) boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        window->Activate();
        // Starts add up over the cases; the last one belongs to the window activated just above.
        const qvtest::RecordingLauncher::Start& start = launcher_->starts().back();
        EXPECT_EQ(start.program, "/opt/tools/opener");
        EXPECT_EQ(start.arguments, QStringList{cacheDir_ + QStringLiteral("/VERSION 12.pdf")});
        ASSERT_EQ(boxes_->boxes().size(), before + (*c.text ? 1 : 0)) << c.exitStatus;
        // With no box in this case, the checks below would have nothing of its own to look at.
        if (!*c.text) continue;
        EXPECT_EQ(boxes_->boxes().back().text, c.text);
        EXPECT_EQ(boxes_->boxes().back().title, c.title);
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
    }
}

// The reader is left running when the program ends, and may read its file again (to print
// it, or to save a copy): the program's end leaves the PDF it shows, and a later start's
// clean-up takes it only once the reader has ended. The same for a reader the desktop's
// opener started, which stays in the opener's session.
TEST_F(ReportPdfTest, ThePdfAReaderShowsOutlivesTheProgramsEndUntilTheReaderEnds)
{
    // The configured reader comes first because the opener's pass clears the path, which then
    // stays empty until the fixture restores it.
    for (const bool throughOpener : {false, true}) {
        SCOPED_TRACE(throughOpener ? "the desktop's opener" : "the configured reader");
        if (throughOpener) SubMain::WritableProgram().PdfViewerPath.clear();
        // Asked for afresh in each pass: the first one ends with the folder gone, and QFile
        // creates a file but not the folder it lies in.
        const QString folder = SubMain::ProgramCacheDir();
        const QString shown = folder + QStringLiteral("/VERSION 12.pdf");
        QFile file(shown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The test puts the file on disk itself, so that the clean-up has something to keep or
        // delete; no reader parses it, so its first bytes are enough.
        file.write("%PDF");
        file.close();
        // A real process is needed because the clean-up goes by whether the reader still runs,
        // which a recorded start alone could not tell.
        qvtest::RunningChild reader(throughOpener);
        ASSERT_GT(reader.pid(), 0);
        // Has to come before the activation, so that the start made there is tied to the running
        // child.
        launcher_->setPid(reader.pid());
        const auto version = pdfVersion();
        frmReportView* window = open(version.get());
        window->Activate();
        // Makes sure the start named the very file written above; otherwise its survival below
        // would say nothing about a file in a reader's hands.
        ASSERT_EQ(launcher_->starts().back().arguments, QStringList{shown});

        SubMain::ClearPdfCache(); // the program ends
        EXPECT_TRUE(QFileInfo::exists(shown)) << "the file went from under the reader";
        SubMain::ClearPdfCache(); // the program starts again
        EXPECT_TRUE(QFileInfo::exists(shown)) << "the file went from under the reader";

        // Nothing but the reader's end lies between the clean-up that kept the file and the one
        // that removes it, together with its folder.
        reader.end();
        SubMain::ClearPdfCache();
        EXPECT_FALSE(QFileInfo::exists(folder)) << "the reader has ended: its file goes";
    }
}

// The demo's PDF version through the real QvLink and the stand-in server: a file the server
// refuses, and one whose download drops the connection, are reported by PDF Document, and no
// reader is started for them.
class DemoPdfTest : public DemoReportTest {
protected:
    DemoPdfTest()
    {
        // The reader path has to be in place before a test opens the demo's version, since opening
        // it already starts the reader.
        QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("pdf cache"));
        setSetting("CacheRes", cache_.path() + "/pdf cache");
        SubMain::WritableProgram().PdfViewerPath = QStringLiteral("/opt/pdf reader/reader");
    }
    ~DemoPdfTest() override { SubMain::WritableProgram().PdfViewerPath = keptReader_; }

    // Read before the constructor's body changes the path, for the destructor to put back.
    const QString keptReader_ = SubMain::Program().PdfViewerPath;
    std::shared_ptr<qvtest::RecordingLauncher> launcher_ =
        std::make_shared<qvtest::RecordingLauncher>();
    ui::ScopedService<ui::ProcessLauncher> launch_{launcher_};
};

// The opcodes pick the request a fault meets: the question about the file that comes before the
// download, or the download of the PDF itself.
constexpr std::uint8_t kFileInfo = 111;
constexpr std::uint8_t kPdfVersion = 160;

TEST_F(DemoPdfTest, AFileTheServerRefusesOrDropsIsReportedAndStartsNoReader)
{
    frmReportView* window = openDemoVersion(QStringLiteral("STAFF"), 3, QStringLiteral("DEPTADM"),
                                            QStringLiteral("DEPT1"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->state().IsPdfVersion);
    // The baseline for the counts below: a failed click must leave it alone, a successful one adds
    // one.
    ASSERT_EQ(launcher_->starts().size(), 1u) << "the first activation's reader";

    // Injected after the window has opened, so the fault meets the button's request and not the
    // opening's. 44 is the status the server answers with.
    demo_->server().injectFault(
        testserver::Fault::answering(44).onPort(testserver::Port::Report).onOpcode(kFileInfo));
    boxes_->answer(ui::vbOK);
    window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "The PDF document could not be fetched from the server. "
                                       "The server refused to give it.");
    EXPECT_EQ(launcher_->starts().size(), 1u);

    // The fault was spent on the click before, so the same button in the same window now succeeds
    // and the count goes from 1 to 2.
    window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
    EXPECT_EQ(launcher_->starts().size(), 2u) << "once the server gives it";

    // The dropped connection comes last because the window cannot fetch anything after it: its own
    // message asks for the report to be opened again.
    demo_->server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                    .onPort(testserver::Port::Report)
                                    .onOpcode(kPdfVersion));
    boxes_->answer(ui::vbOK);
    window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    // Beginning and end are checked apart, which leaves the text between them open.
    EXPECT_TRUE(boxes_->boxes()[1].text.startsWith(
        QStringLiteral("The PDF document could not be fetched from the server.")))
        << boxes_->boxes()[1].text.toStdString();
    EXPECT_TRUE(boxes_->boxes()[1].text.endsWith(
        QStringLiteral("The connection to the server is lost. Close this window and open the "
                       "report again.")))
        << boxes_->boxes()[1].text.toStdString();
    EXPECT_EQ(launcher_->starts().size(), 2u);
}

// The version's file refused or dropped at its download, after the server said it has it:
// one box that says so once, with no status number, and no reader started.
TEST_F(DemoPdfTest, AVersionFileRefusedOrDroppedAtItsDownloadIsSaidOnce)
{
    // The last column is what the box must contain exactly once, whatever its letter case; a
    // second mention from another layer's message would make the count 2.
    const struct {
        const char* what;
        testserver::Fault fault;
        const char* said;
    } cases[] = {
        {"refused", testserver::Fault::answering(44), "refused"},
        {"dropped", testserver::Fault::of(testserver::FaultKind::Drop),
         "The connection to the server is lost. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a window of its own, since a dropped connection is of no use to the case
        // after it.
        frmReportView* window = openDemoVersion(QStringLiteral("STAFF"), 3,
                                                QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
        ASSERT_NE(window, nullptr);
        // Taken after the opening, so its own reader start is not counted against the failed
        // click.
        const std::size_t starts = launcher_->starts().size();
        const std::size_t before = boxes_->boxes().size();
        // The row is const, so the port and opcode are set on a copy of its fault.
        demo_->server().injectFault(
            testserver::Fault(c.fault).onPort(testserver::Port::Report).onOpcode(kPdfVersion));
        boxes_->answer(ui::vbOK);
        window->navigation().tbStandardToolbar_ButtonClick(QStringLiteral("PDF Document"));
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        const QString& box = boxes_->boxes().back().text;
        EXPECT_TRUE(box.startsWith(
            QStringLiteral("The PDF document could not be fetched from the server.")))
            << box.toStdString();
        EXPECT_EQ(box.count(QString::fromLatin1(c.said), Qt::CaseInsensitive), 1)
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("(status "))) << box.toStdString();
        // The bare number is looked for as well as the "(status " label, so the server's 44 cannot
        // slip through in another wording.
        EXPECT_FALSE(box.contains(QStringLiteral("44"))) << box.toStdString();
        // No fault may be left over: this shows that the injected one was used, and the next case
        // starts without it.
        EXPECT_EQ(demo_->server().clearFaults(), 0u) << "the fault met the download";
        EXPECT_EQ(launcher_->starts().size(), starts);
        // Closed before the next case opens the same version again.
        window->close();
    }
}

} // namespace
} // namespace desk::test
