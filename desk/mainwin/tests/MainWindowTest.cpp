// The main window's frame: load with and without stored settings, first activation,
// resize rules, what the user sees of its layout (bars, splitter, list pane, focus, tab
// order) at 96 and 144 DPI, the caption and list of the root and server nodes, the View
// menu, and what unloading saves.
#include "desk/common/ReportWindows.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace desk::test {
namespace {

const QString kSettings = QStringLiteral("Settings");

QString setting(const char* key)
{
    return ui::GetSetting(kSettings, QString::fromLatin1(key), QStringLiteral("Empty"));
}

void store(const char* key, const char* value)
{
    ASSERT_TRUE(ui::SaveSetting(kSettings, QString::fromLatin1(key), QString::fromLatin1(value)));
}

class MainWindowFrameTest : public MainWindowTest {};

TEST_F(MainWindowFrameTest, WithoutSettingsTheWindowOpensAtItsDefaults)
{
    registerServer(QStringLiteral("SERVER1"));
    registerServer(QStringLiteral("SERVER2"));
    const auto window = load();
    // 1000 twips, or as far left as a wider first run needs to stay on the screen.
    EXPECT_EQ(window->y(), 67);
    EXPECT_LE(window->x(), 67);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window->geometry()));
    // Sizes are design twips, which follow the font; a first run is wide enough for the
    // list's columns.
    EXPECT_EQ(window->height(), ui::designTwipsToPixelsY(6500));
    EXPECT_GE(window->width(), ui::designTwipsToPixelsX(6500));
    EXPECT_GE(window->Tree().width(), ui::designTwipsToPixelsX(2500));
    EXPECT_FALSE(window->Toolbar().isHidden());
    EXPECT_FALSE(window->Statusbar().isHidden());
    EXPECT_TRUE(window->menus().item(QStringLiteral("mnuViewToolbar")).checked());
    EXPECT_TRUE(window->menus().item(QStringLiteral("mnuViewStatusBar")).checked());
    const MainState& state = window->state();
    EXPECT_EQ(state.mListSort.size(), 11u);
    EXPECT_EQ(state.mListSort.at(kinds::Report.toLower()).SortOrder, 1) << "versions newest first";
    EXPECT_EQ(state.mListSort.at(kinds::Network.toLower()).SortOrder, 0);

    // The root is clicked at load: caption, list, label and panels.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quivra - Report Servers"));
    EXPECT_EQ(state.mstrListKey, QStringLiteral("#:Network:#Report Servers"));
    EXPECT_EQ(state.mCurrentNode, state.mNetworkNode);
    EXPECT_EQ(state.mstrClickSource, QStringLiteral("Node"));
    ui::ListView& list = window->List();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("SERVER1"));
    EXPECT_EQ(list.item(1)->tag, kinds::Server);
    EXPECT_EQ(list.item(1)->smallIcon(), QStringLiteral("Server"));
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.column(1).text, QStringLiteral("Name"));
    EXPECT_EQ(list.column(1).width, 2000);
    EXPECT_TRUE(list.isSorted());
    EXPECT_EQ(window->lblList().text(), QStringLiteral(" Contents of: Report Servers"));
    EXPECT_EQ(state.mItemCountPanel->text(), QStringLiteral("2 item(s)"));
    EXPECT_EQ(state.mUserIDPanel->text(), QString());
    EXPECT_EQ(window->Statusbar().panel(3).width(), 1000);

    window->Activate();
    EXPECT_TRUE(state.mbActivated);
    EXPECT_EQ(state.mstrVersionOpenDefault, QStringLiteral("Open"));
    EXPECT_FALSE(window->menus().item(QStringLiteral("mnuViewOptions")).visible());
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(MainWindowFrameTest, StoredSettingsPlaceTheWindowTheBarsAndTheSplitter)
{
    store("MainLeft", "1500");
    store("MainTop", "750");
    store("MainWidth", "7500");
    store("MainHeight", "6000");
    store("TreeWidth", "3000");
    store("MainToolBar", "0");
    store("MainStatusBar", "0");
    store("VersionOpenDefault", "OPEN");
    const auto window = load();
    EXPECT_EQ(window->pos(), QPoint(100, 50));
    EXPECT_EQ(window->size(),
              QSize(ui::designTwipsToPixelsX(7500), ui::designTwipsToPixelsY(6000)));
    EXPECT_TRUE(window->Toolbar().isHidden());
    EXPECT_TRUE(window->Statusbar().isHidden());
    EXPECT_FALSE(window->menus().item(QStringLiteral("mnuViewToolbar")).checked());
    EXPECT_FALSE(window->menus().item(QStringLiteral("mnuViewStatusBar")).checked());

    // The splitter fills the inner area from its top edge; its bar stands at the tree's edge.
    const QWidget& inner = *window->centralWidget();
    const int tree = ui::designTwipsToPixelsX(3000);
    EXPECT_EQ(window->QvSash1().geometry(), QRect(0, 0, inner.width(), inner.height()));
    EXPECT_EQ(window->Tree().geometry(), QRect(0, 0, tree, inner.height()));
    EXPECT_EQ(window->picList().geometry(),
              QRect(tree + 2, 0, inner.width() - tree - 2, inner.height()));
    EXPECT_EQ(window->List().geometry(),
              QRect(0, window->lblList().height(), window->picList().width(),
                    window->picList().height() - window->lblList().height()));

    window->Activate();
    EXPECT_EQ(window->state().mstrVersionOpenDefault, QStringLiteral("Open"));
}

TEST_F(MainWindowFrameTest, WithoutTheSplitterThePanesStillShareTheWindow)
{
    EXPECT_TRUE(qvtest::unregisterLibrary(QVSASH_LIBRARY_PATH));
    store("TreeWidth", "3000");
    const auto window = load();
    const QWidget& inner = *window->centralWidget();
    const int top = window->Toolbar().height();
    const int tree = ui::designTwipsToPixelsX(3000);
    EXPECT_EQ(window->QvSash1().geometry().top(), top);
    EXPECT_EQ(window->Tree().geometry(), QRect(0, 0, tree, window->QvSash1().height()));
    EXPECT_EQ(window->picList().geometry(),
              QRect(tree, 0, inner.width() - tree, window->QvSash1().height()));
    EXPECT_EQ(window->List().count(), 0);
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(MainWindowFrameTest, BadNumbersKeepTheCurrentValueAndTheWindowStaysOnTheScreen)
{
    store("MainLeft", "far");
    store("MainTop", "900000");
    store("MainWidth", "900000");
    store("VersionOpenDefault", "Filter");
    const auto window = load();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->geometry();
    EXPECT_TRUE(room.contains(frame)) << "restored geometry is clamped to the screen";
    EXPECT_EQ(frame.width(), room.width());
    EXPECT_EQ(frame.height(), ui::designTwipsToPixelsY(6500));
    window->Activate();
    EXPECT_EQ(window->state().mstrVersionOpenDefault, QStringLiteral("OpenFilter"));
    EXPECT_EQ(window->menus().item(QStringLiteral("mnuVersionSetOpenDefault")).caption(),
              QStringLiteral("Set 'Open' as default"));
}

class MainWindowFormTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Dpi, MainWindowFormTest, ::testing::Values(96, 144));

TEST_P(MainWindowFormTest, TheSplitterFillsTheSpaceBetweenTheBarsAndTheTreeHasTheKeyboard)
{
    const gdi::ScopedDpi dpi(GetParam());
    store("TreeWidth", "3000");
    const auto window = load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Toolbar, splitter and status bar stack without gap over the whole inner area.
    const QRect inner = window->centralWidget()->rect();
    const QRect toolbar = window->Toolbar().geometry();
    const QRect splitter = window->QvSash1().geometry();
    const QRect status = window->Statusbar().geometry();
    EXPECT_EQ(toolbar.top(), inner.top());
    EXPECT_EQ(splitter.top(), toolbar.bottom() + 1);
    EXPECT_EQ(status.top(), splitter.bottom() + 1);
    EXPECT_EQ(status.bottom(), inner.bottom());
    for (const QRect& band : {toolbar, splitter, status})
        EXPECT_EQ(band.width(), inner.width());
    EXPECT_GT(splitter.height(), 0);

    // The splitter places the panes from the tree's width in design twips; the list fills
    // its pane below the label.
    EXPECT_EQ(window->Tree().width(), ui::designTwipsToPixelsX(3000));
    EXPECT_EQ(window->Tree().height(), splitter.height());
    const QRect label = window->lblList().geometry();
    const QRect list = window->List().geometry();
    EXPECT_EQ(label.top(), 0);
    EXPECT_EQ(list.top(), label.bottom() + 1);
    EXPECT_EQ(list.bottom(), window->picList().rect().bottom());
    EXPECT_EQ(list.width(), window->picList().width());
    EXPECT_TRUE(window->lblList().isVisible());

    EXPECT_EQ(QApplication::focusWidget(), &window->Tree());
    QTest::keyClick(&window->Tree(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window->List());
    QTest::keyClick(&window->List(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &window->Tree()) << "the tree and the list alone";
}

TEST_F(MainWindowFrameTest, AnAutoLogonServerThatIsGoneLosesTheSettingWithoutAnyBox)
{
    registerServer(QStringLiteral("SERVER1"));
    store("AutoLogon", "OLDSERVER");
    const auto window = load();
    window->Activate();
    EXPECT_EQ(setting("AutoLogon"), QStringLiteral("Empty"));
    EXPECT_EQ(window->state().mCurrentServer, nullptr);
    EXPECT_TRUE(boxes_->boxes().empty());
}

// A machine settings file that cannot be read lists no server: that is no answer, and the
// user's AutoLogon setting stays for the start after the file is mended. Start-up names the
// file (SubMainTest); the window adds no box of its own for the same cause.
TEST_F(MainWindowFrameTest, AnUnreadableMachineSettingsFileKeepsTheAutoLogonSetting)
{
    registerServer(QStringLiteral("SERVER1"));
    store("AutoLogon", "SERVER1");
    const std::string machine = registry.hiveFile("HKEY_LOCAL_MACHINE");
    QFile file(QString::fromStdString(machine));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no settings file [[[");
    file.close();

    {
        const auto window = load();
        window->Activate();
        EXPECT_EQ(setting("AutoLogon"), QStringLiteral("SERVER1"));
        EXPECT_TRUE(boxes_->boxes().empty()) << "start-up has reported it";
    }

    // Mended, the file lists SERVER1 again, and its AutoLogon mark is there.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(good);
    file.close();
    const auto window = load();
    EXPECT_EQ(setting("AutoLogon"), QStringLiteral("SERVER1"));
    EXPECT_TRUE(window->state().mServers.find(QStringLiteral("SERVER1")));
}

TEST_F(MainWindowFrameTest, ATinyWindowGivesTheSplitterNoHeightAndTheListOneLine)
{
    const auto window = load();
    window->show();
    window->resize(200, window->menuBar()->sizeHint().height() + 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->QvSash1().height(), 0);
    EXPECT_EQ(window->List().height(), 1);
}

TEST_F(MainWindowFrameTest, AServerNodeListsNothingWhileLoggedOffAndItsSectionsOnceLoggedOn)
{
    registerServer(QStringLiteral("SERVER1"));
    const auto window = load();
    ui::TreeNode* node =
        window->Tree().find(QStringLiteral("#:Network:#Report Servers;#:Server:#SERVER1"));
    ASSERT_NE(node, nullptr);
    window->NodeClick(node);
    const MainState& state = window->state();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quivra - Report Servers\\SERVER1"));
    EXPECT_EQ(state.mCurrentServer, state.mServers.find(QStringLiteral("SERVER1")));
    EXPECT_EQ(window->List().count(), 0);
    EXPECT_EQ(state.mItemCountPanel->text(), QStringLiteral("0 item(s)"));
    EXPECT_EQ(state.mUserIDPanel->text(), QString());
    EXPECT_EQ(window->lblList().text(), QStringLiteral(" Contents of: SERVER1"));

    // The same node again leaves the list alone; a command forces a refill with "".
    state.mCurrentServer->setServerConnection(fakeLogon(QStringLiteral("CLERK"), 3));
    window->serverTree().BuildServerTree(*state.mCurrentServer);
    window->NodeClick(node);
    EXPECT_EQ(window->List().count(), 0);
    window->state().mstrListKey.clear();
    window->NodeClick(node);
    ASSERT_EQ(window->List().count(), 5);
    EXPECT_EQ(window->List().item(1)->text(), QStringLiteral("All Reports"));
    EXPECT_EQ(window->List().item(5)->text(), QStringLiteral("User Profiles"));
    EXPECT_FALSE(window->List().isSorted()) << "a server's sections keep the tree's order";
    EXPECT_EQ(state.mUserIDPanel->text(), QStringLiteral("CLERK"));
    EXPECT_EQ(state.mItemCountPanel->text(), QStringLiteral("5 item(s)"));

    // Unloading logs every server off.
    EXPECT_TRUE(window->Unload());
    EXPECT_FALSE(state.mServers.find(QStringLiteral("SERVER1"))->LoggedOn());
}

TEST_F(MainWindowFrameTest, TheViewMenuShowsAndHidesTheBarsAndRemembersIt)
{
    const auto window = load();
    window->mnuViewToolbar_Click();
    EXPECT_TRUE(window->Toolbar().isHidden());
    EXPECT_EQ(setting("MainToolbar"), QStringLiteral("0"));
    EXPECT_EQ(window->QvSash1().y(), 0);
    window->mnuViewToolbar_Click();
    EXPECT_FALSE(window->Toolbar().isHidden());
    EXPECT_EQ(setting("MainToolbar"), QStringLiteral("1"));
    EXPECT_EQ(window->QvSash1().y(), window->Toolbar().height());

    window->mnuViewStatusBar_Click();
    EXPECT_TRUE(window->Statusbar().isHidden());
    EXPECT_EQ(setting("MainStatusBar"), QStringLiteral("0"));
}

TEST_F(MainWindowFrameTest, UnloadSavesTheGeometryAndTreeWidthInTwips)
{
    const auto window = load();
    window->move(40, 30);
    window->resize(600, 420);
    window->Resize();
    window->Tree().resize(150, window->Tree().height());
    EXPECT_TRUE(window->Unload());
    const auto twips = [](double value) { return QString::number(std::lround(value)); };
    EXPECT_EQ(setting("MainLeft"), QStringLiteral("600"));
    EXPECT_EQ(setting("MainTop"), QStringLiteral("450"));
    EXPECT_EQ(setting("MainWidth"), twips(ui::pixelsToDesignTwipsX(600)));
    EXPECT_EQ(setting("MainHeight"), twips(ui::pixelsToDesignTwipsY(420)));
    EXPECT_EQ(setting("TreeWidth"), twips(ui::pixelsToDesignTwipsX(150)));

    // Loaded again, the window comes back where it was.
    const auto again = load();
    EXPECT_EQ(again->pos(), QPoint(40, 30));
    EXPECT_EQ(again->size(), QSize(600, 420));
    EXPECT_EQ(again->Tree().width(), 150);
}

// A window narrowed below its tree for a while squeezes the split against the far edge:
// widened again, the tree comes back, and closed while narrow, the stored width stays.
TEST_F(MainWindowFrameTest, ASplitSqueezedByANarrowWindowComesBackAndIsNotStored)
{
    store("TreeWidth", "3000");
    const auto window = load();
    // Shown, as the splitter lays its controls out on the resizes a shown window gets.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const int tree = ui::designTwipsToPixelsX(3000);
    ASSERT_EQ(window->Tree().width(), tree);
    const QSize wide = window->size();
    window->resize(std::max(window->minimumWidth(), 1), wide.height());
    window->Resize();
    ASSERT_LT(window->Tree().width(), tree) << "the narrow window did not squeeze the tree";
    window->resize(wide);
    window->Resize();
    EXPECT_EQ(window->Tree().width(), tree);

    window->resize(std::max(window->minimumWidth(), 1), wide.height());
    window->Resize();
    EXPECT_TRUE(window->Unload());
    EXPECT_EQ(setting("TreeWidth"), QStringLiteral("3000"));

    // Started again, the window that was closed a sliver wide opens with room for its
    // menu, toolbar and status bar, the tree as it was as far as it leaves the list room.
    const auto again = load();
    again->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
    EXPECT_GE(again->width(), again->menuBar()->sizeHint().width());
    EXPECT_EQ(again->Tree().width(), std::min(tree, again->width() * 3 / 4));
    EXPECT_GT(again->picList().width(), 0);
}

// Window settings read from a file are held to the screen's range: a huge number neither
// wraps round to the other sign nor makes the tree fill the window.
TEST_F(MainWindowFrameTest, HugeNumbersInTheSettingsAreClampedToTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* huge : {"6e10", "-6e10", "3e38"}) {
        SCOPED_TRACE(huge);
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "TreeWidth"})
            store(key, huge);
        const auto window = load();
        EXPECT_TRUE(room.contains(window->geometry()));
        EXPECT_GT(window->width(), 0);
        EXPECT_GT(window->height(), 0);
        EXPECT_GE(window->Tree().width(), 0);
        if (huge[0] != '-') {
            EXPECT_GT(window->picList().width(), 0) << "the list vanished";
        }
    }
    EXPECT_GT(ui::twipsToPixels(6e10), 0) << "the conversion wrapped round";
    EXPECT_LT(ui::twipsToPixels(-6e10), 0);
    EXPECT_GT(ui::designTwipsToPixelsX(6e10), 0);
    EXPECT_EQ(ui::clampedToScreen(1234), 1234);
    EXPECT_LT(ui::clampedToScreen(6e10), 6e10);
    EXPECT_GT(ui::clampedToScreen(-6e10), -6e10);
}

TEST_F(MainWindowFrameTest, StoredTwipsReadBackUnchangedAtAnyFontAndResolution)
{
    const QFont original = QApplication::font();
    for (const int points : {9, 15})
        for (const int dpi : {96, 144}) {
            SCOPED_TRACE(testing::Message() << points << " points at " << dpi << " DPI");
            QFont font = original;
            font.setPointSize(points);
            QApplication::setFont(font);
            const gdi::ScopedDpi resolution(dpi);
            store("MainLeft", "300");
            store("MainTop", "150");
            store("MainWidth", "5003");
            store("MainHeight", "4001");
            store("TreeWidth", "1999");
            const auto window = load();
            EXPECT_TRUE(window->Unload());
            EXPECT_EQ(setting("MainLeft"), QStringLiteral("300"));
            EXPECT_EQ(setting("MainTop"), QStringLiteral("150"));
            EXPECT_EQ(setting("MainWidth"), QStringLiteral("5003"));
            EXPECT_EQ(setting("MainHeight"), QStringLiteral("4001"));
            EXPECT_EQ(setting("TreeWidth"), QStringLiteral("1999"));
        }
    QApplication::setFont(original);
}

// A registered window whose close lets an error out.
class FailingReportWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent*) override
    {
        throw std::runtime_error("The report window could not be closed");
    }
};

// An error while the main window closes is shown once, and the rest of the closing still
// runs: every logon ends and the window goes.
TEST_F(MainWindowFrameTest, AnErrorWhileClosingIsShownAndTheLogonsStillEnd)
{
    registerServer(QStringLiteral("SERVER1"));
    QPointer<frmReportSelMain> window = load().release();
    const auto server = window->state().mServers.find(QStringLiteral("SERVER1"));
    ASSERT_NE(server, nullptr);
    server->setServerConnection(fakeLogon(QStringLiteral("CLERK"), 3));
    // The error goes out through Qt's own close, whose frames run no destructors as it
    // unwinds: the window keeps a reference Qt never gives back, so it stays for the rest of
    // the run rather than being deleted with that reference left unowned.
    static FailingReportWindow* const report = new FailingReportWindow;
    ReportWindows::Program().add(*report);
    window->show();
    expectErrorShown([&] { window->close(); },
                     QStringLiteral("The report window could not be closed"));
    EXPECT_FALSE(server->LoggedOn());
    EXPECT_NE(setting("MainWidth"), QStringLiteral("Empty"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ReportWindows::Program().clear();
}

TEST_F(MainWindowFrameTest, ClosingWhileMinimisedSavesNothing)
{
    store("MainLeft", "1500");
    auto* window = load().release();
    window->show();
    window->setWindowState(Qt::WindowMinimized);
    window->move(10, 10);
    window->close(); // the window deletes itself
    EXPECT_EQ(setting("MainLeft"), QStringLiteral("1500"));
    for (const char* key : {"MainTop", "MainWidth", "MainHeight", "TreeWidth"})
        EXPECT_EQ(setting(key), QStringLiteral("Empty")) << key;
}

} // namespace
} // namespace desk::test
