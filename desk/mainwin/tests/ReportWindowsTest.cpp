// The main window's report windows: opening them through a logon's Client, the register
// they join and leave, and the Window menu.
#include "desk/common/ReportWindows.h"
#include "desk/common/ProgramValues.h"
#include "desk/mainwin/WindowMenu.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/HandleAccess.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "testing/RunningChild.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QPointer>

#include <functional>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class ReportWindowsTest : public MainWindowTest {
protected:
    ReportWindowsTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
        server_->setName(QStringLiteral("DEMO"));
        server_->setServerConnection(fakeClient());
        main_ = load();
    }
    ~ReportWindowsTest() override
    {
        for (const auto& entry : ReportWindows::Program().entries())
            delete entry.window.data();
        ReportWindows::Program().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<frmReportView*> windows() const
    {
        std::vector<frmReportView*> shown;
        for (const auto& entry : ReportWindows::Program().entries())
            shown.push_back(dynamic_cast<frmReportView*>(entry.window.data()));
        return shown;
    }
    void openVersion()
    {
        main_->OpenReport(
            {.server = server_, .reportName = "PAYROLL", .version = 12, .versionSize = 4000});
    }

    qvtest::TempDir setup_;
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    std::unique_ptr<frmReportSelMain> main_;
};

TEST_F(ReportWindowsTest, TheWindowMenuStandsBetweenViewAndHelp)
{
    QStringList titles;
    for (QAction* action : main_->menuBar()->actions())
        titles << action->text();
    // The pop-up menus follow, off the bar.
    EXPECT_EQ(titles.mid(0, 4), (QStringList{"&File", "&View", "&Window", "&Help"}));
    QStringList items;
    for (const ui::MenuItem* item : main_->menus().item("mnuWindow").items())
        items << item->caption();
    EXPECT_EQ(items,
              (QStringList{"&Cascade All", "&Minimize All", "&Restore Reports", "C&lose Reports"}));
}

TEST_F(ReportWindowsTest, OpeningAVersionTwiceGivesTwoWindowsWithTheSameCaption)
{
    openVersion();
    openVersion();
    const auto shown = windows();
    ASSERT_EQ(shown.size(), 2u);
    for (frmReportView* window : shown) {
        EXPECT_EQ(window->windowTitle(), "PAYROLL:12");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->VersionSize(), 4000);
        EXPECT_EQ(window->PageNo(), -1);
        EXPECT_EQ(window->Server(), server_);
    }
    EXPECT_NE(windowKey(*shown[0]), windowKey(*shown[1]));
    EXPECT_EQ(script_->calls,
              (std::vector<std::string>{"OpenReport PAYROLL 12", "OpenReport PAYROLL 12"}));
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(ReportWindowsTest, ANineDigitVersionOfThreeGiBOpensUnderItsNumber)
{
    main_->OpenReport({.server = server_,
                       .reportName = "PAYROLL",
                       .version = 123456789,
                       .versionSize = 3221225472});
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(script_->calls, std::vector<std::string>{"OpenReport PAYROLL 123456789"});
    EXPECT_EQ(windows()[0]->windowTitle(), "PAYROLL:123456789");
    EXPECT_EQ(windows()[0]->VersionSize(), 2147483647) << "the largest size 32 bits hold";
}

TEST_F(ReportWindowsTest, ARefusedVersionShowsOneBoxAndRegistersNothing)
{
    script_->openStatus = -1;
    main_->state().mMousePointer = ui::vbDefault;
    boxes_->answer(ui::vbOK);
    openVersion();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error opening Report");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    EXPECT_EQ(ReportWindows::Program().count(), 0);
    EXPECT_EQ(ui::screenMousePointer(), ui::vbDefault);

    // Logged off: the same message and no window.
    server_->Logoff();
    boxes_->answer(ui::vbOK);
    main_->OpenReportCustomIndex(server_, "PAYROLL", 12, 3);
    EXPECT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(ReportWindows::Program().count(), 0);
}

TEST_F(ReportWindowsTest, ACustomIndexHitOpensAtItsPage)
{
    main_->OpenReportCustomIndex(server_, "PAYROLL", 12, 3);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0]->PageNo(), 3);
    EXPECT_EQ(windows()[0]->VersionSize(), 200000);
}

TEST_F(ReportWindowsTest, DefinitionWindowsOpenTheSampleOnlyWhenOneIsNamed)
{
    main_->DefineNewReportProfile(server_, "", -1);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(script_->calls, (std::vector<std::string>{"CreateReportDefinition"}));
    EXPECT_EQ(objectIn(windows()[0]->reportVersion()), nullptr);
    EXPECT_NE(objectIn(windows()[0]->definedProfile()), nullptr);
    EXPECT_EQ(windows()[0]->windowTitle(), "Report View");

    script_->calls.clear();
    main_->EditReportProfileDefinition(server_, "PAYROLL", -1, "PAYROLL");
    ASSERT_EQ(windows().size(), 2u);
    EXPECT_EQ(script_->calls, (std::vector<std::string>{"GetReportDefinition PAYROLL"}));
    EXPECT_EQ(windows()[1]->windowTitle(), "PAYROLL:-1");

    script_->calls.clear();
    main_->DefineNewReportProfile(server_, "PAYROLL", 12);
    EXPECT_EQ(script_->calls,
              (std::vector<std::string>{"OpenReport PAYROLL 12", "CreateReportDefinition"}));
    ASSERT_EQ(windows().size(), 3u);
    EXPECT_NE(objectIn(windows()[2]->reportVersion()), nullptr);

    // PAYROLL is being defined already (its window comes forward), so another profile.
    script_->definitionStatus = -1;
    boxes_->answer(ui::vbOK);
    main_->EditReportProfileDefinition(server_, "PAYROLL", 12, "STOCK");
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error creating Report Profile");
    EXPECT_EQ(windows().size(), 3u);
}

TEST_F(ReportWindowsTest, AClosedWindowLeavesTheRegister)
{
    openVersion();
    openVersion();
    const auto shown = windows();
    ASSERT_TRUE(shown[0]->close());
    EXPECT_EQ(ReportWindows::Program().count(), 1);
    EXPECT_EQ(windows()[0], shown[1]);
    // Forgetting a window that is not registered does nothing.
    forgetReportWindow(*shown[0]);
    EXPECT_EQ(ReportWindows::Program().count(), 1);
}

TEST(CascadePlaces, StackDiagonallyAndWrapEachCoordinateOnItsOwn)
{
    const CascadePlaces places = cascadePlaces(9600, 7200, 200, std::vector<bool>(19, false));
    EXPECT_EQ(places.main, QRect(1200, 900, 4800, 3600));
    EXPECT_EQ(places.reports[0], QRect(1400, 1100, 4800, 3600));
    EXPECT_EQ(places.reports[1], QRect(1600, 1300, 4800, 3600));
    EXPECT_EQ(places.reports[12], QRect(3800, 3500, 4800, 3600));
    EXPECT_EQ(places.reports[13], QRect(4000, 900, 4800, 3600));
    EXPECT_EQ(places.reports[17], QRect(4800, 1700, 4800, 3600));
    EXPECT_EQ(places.reports[18], QRect(1200, 1900, 4800, 3600));

    // A minimised window keeps its place and the stack does not advance for it.
    const CascadePlaces skipping = cascadePlaces(9600, 7200, 200, {false, true, false});
    EXPECT_EQ(skipping.reports[0], QRect(1400, 1100, 4800, 3600));
    EXPECT_TRUE(skipping.reports[1].isNull());
    EXPECT_EQ(skipping.reports[2], QRect(1600, 1300, 4800, 3600));
}

TEST_F(ReportWindowsTest, CascadeAllPlacesTheWindowsOnTheScreenItIsGiven)
{
    openVersion();
    openVersion();
    openVersion();
    windows()[1]->setWindowState(Qt::WindowMinimized);
    const QRect minimisedBefore = windows()[1]->geometry();
    main_->show();
    WindowMenu menu(*main_, [] { return QSize(9600, 7200); });
    const int step = menu.cascadeStep();
    EXPECT_GT(step, 0);
    menu.CascadeAll();
    EXPECT_EQ(main_->frameGeometry().topLeft(), QPoint(80, 60));
    EXPECT_EQ(main_->frameGeometry().size(), QSize(320, 240));
    // Twips become whole pixels of 15 twips.
    EXPECT_EQ(windows()[0]->frameGeometry().topLeft(),
              QPoint(ui::twipsToPixels(1200 + step), ui::twipsToPixels(900 + step)));
    EXPECT_EQ(windows()[0]->frameGeometry().size(), QSize(320, 240));
    EXPECT_EQ(windows()[2]->frameGeometry().topLeft(),
              QPoint(ui::twipsToPixels(1200 + 2 * step), ui::twipsToPixels(900 + 2 * step)));
    EXPECT_TRUE(windows()[1]->isMinimized());
    EXPECT_EQ(windows()[1]->geometry(), minimisedBefore);

    // With every report window minimised only the main window moves.
    for (frmReportView* window : windows())
        window->setWindowState(Qt::WindowMinimized);
    main_->setWindowState(Qt::WindowMaximized);
    menu.CascadeAll();
    EXPECT_FALSE(main_->isMaximized());
    for (frmReportView* window : windows())
        EXPECT_TRUE(window->isMinimized());
}

TEST_F(ReportWindowsTest, MinimizeAllAndRestoreReports)
{
    openVersion();
    openVersion();
    windows()[0]->setWindowState(Qt::WindowMaximized);
    main_->windowMenu().MinimizeAll();
    for (frmReportView* window : windows())
        EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(main_->isMinimized());
    main_->windowMenu().RestoreReports();
    for (frmReportView* window : windows()) {
        EXPECT_FALSE(window->isMinimized());
        EXPECT_FALSE(window->isMaximized());
    }
    EXPECT_TRUE(main_->isMinimized()) << "the main window's state does not change";
}

// The question of a window of PAYROLL 12 whose export template changed: it names the window.
const QString kTemplateQuestion =
    QStringLiteral("The export template in the report window \"PAYROLL:12\" has changes that are "
                   "not saved.\r\n\r\nSave Changes?");

TEST_F(ReportWindowsTest, CloseReportsGoesOnPastAWindowThatRefuses)
{
    openVersion();
    openVersion();
    openVersion();
    frmReportView* refusing = windows()[1];
    refusing->state().ExportTemplateChanged = true;
    boxes_->answer(ui::vbCancel);
    main_->menus().item("mnuWindowCloseReports").click();
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0], refusing);
    EXPECT_TRUE(refusing->isVisible());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, kTemplateQuestion);
}

// The program ends while a reader still shows a PDF version it was given and the desktop's
// mail program still holds a message with the copies of its attachments: both stay for
// them, and the next start takes them once those programs have ended.
TEST_F(ReportWindowsTest, ExitLeavesWhatAReaderOrMailProgramStillRunningWasGiven)
{
    const QPointer<frmReportSelMain> main = main_.release(); // it deletes itself once closed
    SubMain::WritableProgram().MainWindow = main.data();
    main->show();
    const QString shown = SubMain::ProgramCacheDir() + QStringLiteral("/PAYROLL.pdf");
    QFile pdf(shown);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF");
    pdf.close();
    qvtest::RunningChild reader;
    qvtest::RunningChild composer;
    SubMain::HandCacheFileTo(shown, reader.pid());
    const mail::AttachmentCopies copies = mail::copyForComposer({shown});
    ASSERT_EQ(copies.error, QString());
    mail::markHandedOver(copies.folder, composer.pid());

    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull()) << "the program ended";
    EXPECT_TRUE(QFile::exists(shown)) << "the reader's PDF went with the program";
    EXPECT_TRUE(QFile::exists(copies.paths.value(0))) << "the open mail lost its attachment";

    reader.end();
    composer.end();
    SubMain::ClearPdfCache(); // the next start
    mail::clearAttachmentCopies();
    EXPECT_FALSE(QFile::exists(shown));
    EXPECT_FALSE(QFile::exists(copies.folder));
}

// Exit with a window whose question is answered Cancel ends nothing: the logon stays, the
// main window stays, and the kept window's own Exit later ends the program.
TEST_F(ReportWindowsTest, ExitWithAKeptWindowEndsNothingUntilEveryWindowAgrees)
{
    ASSERT_TRUE(main_->state().mServers.add(server_));
    openVersion();
    openVersion();
    frmReportView* kept = windows()[1];
    kept->state().ExportTemplateChanged = true;
    const QPointer<frmReportSelMain> main = main_.release(); // it deletes itself once closed
    SubMain::WritableProgram().MainWindow = main.data();
    main->show();
    const QString shown = SubMain::ProgramCacheDir() + QStringLiteral("/PAYROLL.pdf");
    QFile pdf(shown); // a PDF the program has handed to its reader
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();

    const std::function<void()> exits[] = {
        [&] { main->close(); },                             // Alt+F4, the close box
        [&] { main->menus().item("mnuFileExit").click(); }, // File > Exit
        [&] { kept->menu("mnuFileExit").click(); }};        // the report window's Exit
    for (const auto& exit : exits) {
        boxes_->answer(ui::vbCancel);
        exit();
        ASSERT_FALSE(main.isNull());
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(server_->LoggedOn()) << "nothing is logged off";
        EXPECT_TRUE(QFile::exists(shown)) << "nothing is cleared";
        ASSERT_EQ(windows().size(), 1u);
        EXPECT_EQ(windows()[0], kept);
        EXPECT_TRUE(kept->isVisible());
    }
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[2].text, kTemplateQuestion);
    EXPECT_EQ(boxes_->boxes()[2].title, "New or Changed Export Template");

    // Answered No, the kept window's own Exit closes it and ends the program.
    boxes_->answer(ui::vbNo);
    kept->menu("mnuFileExit").click();
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(server_->LoggedOn());
    EXPECT_FALSE(QFile::exists(shown));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    delete main.data();
}

// A Cancel in the first window's question cancels the whole Exit: the second window is not
// asked (an answer there would save or drop its work for an Exit that does not happen), and
// the next Exit asks each window once again.
TEST_F(ReportWindowsTest, ACancelInOneWindowCancelsExitWithoutAskingTheOthers)
{
    ASSERT_TRUE(main_->state().mServers.add(server_));
    openVersion();
    openVersion();
    for (frmReportView* window : windows())
        window->state().ExportTemplateChanged = true;
    const QPointer<frmReportSelMain> main = main_.release(); // it deletes itself once closed
    SubMain::WritableProgram().MainWindow = main.data();
    main->show();

    boxes_->answer(ui::vbCancel);
    main->close();
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "one question for one Exit";
    EXPECT_EQ(windows().size(), 2u);
    EXPECT_TRUE(server_->LoggedOn());

    // Exit again: each window is asked once, both agree, and the program ends.
    boxes_->answer(ui::vbNo);
    boxes_->answer(ui::vbNo);
    main->close();
    EXPECT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(server_->LoggedOn());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    delete main.data();
}

} // namespace
} // namespace desk::test
