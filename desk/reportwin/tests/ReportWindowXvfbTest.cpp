// Report windows on a real X display (the Xvfb fixture's bare server): the clipboard guard
// beside another program that owns the clipboard, and a user's whole run through the real
// QvLink, QvLens and the stand-in server: log on, open a version, page through it, go to a
// page, close. With QVDESK_SCREENSHOTS set to a directory the run leaves pictures of the
// main window and the report window there.
#include "desk/app/Wiring.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/logon/frmLogon.h"
#include "desk/mainwin/ServerCommands.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/TreeEvents.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/reportwin/ClipboardGuard.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/reportwin/tests/XvfbWindows.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TreeView.h"
#include "platform/x11/WindowList.h"
#include "testing/ChildProcess.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace desk::test {
namespace {

class ReportWindowXvfbTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        if (!onXvfb()) GTEST_SKIP() << "no X server";
    }
};

TEST_F(ReportWindowXvfbTest, TheGuardLeavesAnotherProgramsClipboardAlone)
{
    qvtest::ChildProcess other(QVDESK_CLIPBOARD_OWNER);
    ASSERT_EQ(other.readLine(), "owning");
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(qvtest::waitFor([&] {
        QCoreApplication::processEvents();
        return clipboard->text() == QLatin1String("FROM ANOTHER PROGRAM");
    }));

    const auto version = com::makeObject<FakeVersion>(3);
    version->denied.insert("IsCopyToClipboardAllowed");
    frmReportView* window = open(version.get());
    window->show();
    window->Activate();
    ASSERT_TRUE(window->ClipboardTimer().active());
    window->ClipboardTimer().Tick();
    settle();
    EXPECT_EQ(other.ask("check"), "owner FROM ANOTHER PROGRAM");
    EXPECT_EQ(clipboard->text(), "FROM ANOTHER PROGRAM");

    // What this program put there goes, and the primary selection is not ours to touch.
    putTextOnClipboard(QStringLiteral("COPIED FROM THE VERSION"));
    settle();
    ASSERT_TRUE(clipboard->ownsClipboard());
    window->ClipboardTimer().Tick();
    settle();
    EXPECT_FALSE(clipboard->ownsClipboard());
    EXPECT_NE(clipboard->text(), "COPIED FROM THE VERSION");
    EXPECT_FALSE(clipboard->ownsSelection());
    EXPECT_EQ(other.finish(), 0);
}

// A shown note window is in front of its report window: where the report window comes in
// front of it (a maximised window opened on a noted page, a click on it), Edit Annotation
// brings the note window forward at once, and so does the report window's activation.
TEST_F(ReportWindowXvfbTest, AShownNoteWindowIsInFrontOfItsReportWindow)
{
    const auto version = com::makeObject<FakeVersion>(3);
    version->notes[1] = u"\r\n\r\nA note";
    frmReportView* window = open(version.get(), nullptr, 0, 1);
    window->show();
    settle();
    window->Activate();
    frmAnnotation* notes = window->notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->isVisible()) << "page 1 has a note";
    const auto connection = x11::Connection::open();
    ASSERT_TRUE(connection);
    const auto noteInFront = [&] {
        settle();
        const std::vector<x11::WindowId> stack = x11::topLevelWindows(*connection);
        const auto at = [&](const QWidget& w) {
            return std::find(stack.begin(), stack.end(), static_cast<x11::WindowId>(w.winId()));
        };
        return at(*notes) != stack.end() && at(*notes) < at(*window);
    };
    EXPECT_TRUE(qvtest::waitFor(noteInFront));

    window->raise();
    ASSERT_TRUE(qvtest::waitFor([&] { return !noteInFront(); }));
    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    EXPECT_TRUE(qvtest::waitFor(noteInFront)) << "Edit Annotation brings it forward";

    window->raise();
    ASSERT_TRUE(qvtest::waitFor([&] { return !noteInFront(); }));
    window->Activate();
    EXPECT_TRUE(qvtest::waitFor(noteInFront)) << "the report window's activation brings it forward";
}

// The note window of a noted page opens as the program opens the report window (the note
// window first, then the report window shown and activated): inside the report window and
// below its menu bar and its toolbars, whose commands it would hide.
TEST_F(ReportWindowXvfbTest, TheNoteWindowOpensBelowTheMenusAndTheToolbar)
{
    const auto version = com::makeObject<FakeVersion>(3);
    version->notes[1] = u"\r\n\r\nA note";
    frmReportView* window = open(version.get(), nullptr, 0, 1);
    window->resize(700, 500);
    window->show();
    settle();
    window->Activate();
    frmAnnotation* notes = window->notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->isVisible());
    ASSERT_TRUE(qvtest::waitFor([&] {
        settle();
        return window->menuWidget()->isVisible() && window->tbStandardToolbar().isVisible();
    }));
    const auto onScreen = [](const QWidget& w) {
        return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
    };
    const QRect frame = notes->frameGeometry();
    EXPECT_FALSE(frame.intersects(onScreen(*window->menuWidget())));
    EXPECT_FALSE(frame.intersects(onScreen(window->tbStandardToolbar())));
    EXPECT_TRUE(window->frameGeometry().contains(frame.topLeft()));
    picture(*window, "note-window-report.png");
    picture(*notes, "note-window.png");
}

class ReportWindowEndToEndTest : public ReportWindowXvfbTest {
protected:
    void SetUp() override
    {
        ReportWindowXvfbTest::SetUp();
        if (IsSkipped()) return;
        demo_.emplace();
        EXPECT_TRUE(qvtest::registerLibrary(QVSASH_LIBRARY_PATH));
    }

    std::optional<DemoServer> demo_;
};

TEST_F(ReportWindowEndToEndTest, AUserLogsOnOpensAVersionPagesThroughItClosesItAndLogsOff)
{
    installOpeners();
    // At its first-run size, as a new user sees it.
    auto main = std::make_unique<frmReportSelMain>();
    main->show();
    settle();
    const auto server = main->state().mServers.find(DemoServer::name());
    ASSERT_TRUE(server);

    dialogs_->respond([](QDialog& shown) {
        auto& logon = dynamic_cast<frmLogon&>(shown);
        logon.edtUserID().setText(QStringLiteral("CLERK"));
        logon.edtPassword().setText(QStringLiteral("CLERK1"));
        logon.btnLogon_Click();
        return shown.result();
    });
    // As a user does it: the server's Log On, then the report profile's versions in the list,
    // and a double-click on version 24.
    ui::TreeNode* serverNode =
        main->Tree().find(main->serverTree().ServerKey(QStringLiteral("DEMO")));
    ASSERT_NE(serverNode, nullptr);
    main->Tree().setSelectedItem(serverNode);
    main->NodeClick(serverNode);
    main->state().mCurrentServer = server;
    main->serverCommands().LogOn();
    ASSERT_TRUE(server->LoggedOn());
    ui::TreeNode* all = childOf(serverNode, QStringLiteral("All Reports"));
    ASSERT_NE(all, nullptr);
    all->setExpanded(true);
    ui::TreeNode* invoice = childOf(all, QStringLiteral("INVOICE"));
    ASSERT_NE(invoice, nullptr);
    main->Tree().setSelectedItem(invoice);
    main->NodeClick(invoice);
    ui::ListItem* version24 = nullptr;
    for (int i = 1; i <= main->List().count(); ++i)
        if (main->List().item(i)->subItem(4).trimmed() == QLatin1String("24"))
            version24 = main->List().item(i);
    ASSERT_NE(version24, nullptr);
    main->List().setSelectedItem(version24);
    main->treeEvents().ListItemClick(version24);
    picture(*main, "qvdesk-main-window-logged-on.png");
    main->treeEvents().ListDblClick();
    ASSERT_EQ(ReportWindows::Program().count(), 1);
    auto* window =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "INVOICE:24");
    window->setWindowState(Qt::WindowNoState);
    window->resize(1000, 700);
    window->Activate();
    settle();
    Viewer& viewer = window->QvLens1();
    EXPECT_EQ(viewer.pageNumber(), 1);
    EXPECT_EQ(viewer.pageCount(), 40);
    EXPECT_EQ(window->sbStatusBar().panel("Page").text(), "Page 1 of 40 ");
    picture(*window, "qvdesk-report-window-opened.png");
    // The version's indexes are offered beside the page mode.
    EXPECT_GT(window->cbIndexMode().count(), 1);

    window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.pageNumber(), 2);
    window->mnuEditGotoLast_Click();
    EXPECT_EQ(viewer.pageNumber(), 40);
    EXPECT_FALSE(window->commandEnabled("Standard.Next"));

    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmGotoPage&>(shown);
        EXPECT_EQ(d.edtPageNumber().text(), "40");
        d.edtPageNumber().setText(QStringLiteral("12"));
        if (std::getenv("QVDESK_SCREENSHOTS")) {
            d.show();
            picture(d, "qvdesk-goto-page.png");
            d.hide();
        }
        d.btnOK_Click();
        return shown.result();
    });
    window->mnuEditGotoPage_Click();
    EXPECT_EQ(viewer.pageNumber(), 12);
    EXPECT_EQ(window->sbStatusBar().panel("Page").text(), "Page 12 of 40 ");
    EXPECT_TRUE(window->commandEnabled("Standard.Next"));
    picture(*window, "qvdesk-report-window.png");

    // The customers' index and back: its first value framed on its line, the browse
    // toolbar's box beside its label.
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("CUSTOMER")));
    window->cbIndexMode_Click();
    EXPECT_TRUE(window->state().InIndexMode);
    picture(*window, "qvdesk-report-window-index.png");
    modes.setCurrentIndex(0);
    window->cbIndexMode_Click();
    EXPECT_FALSE(window->state().InIndexMode);

    // A template of the user's picked in the export toolbar, and the export dialog over it.
    ReportExport& exporting = window->reportExport();
    exporting.cbExportMode_DropDown();
    const int amounts = window->cbExportMode().findText(QStringLiteral("Invoice amounts"));
    ASSERT_GT(amounts, 0);
    window->cbExportMode().setCurrentIndex(amounts);
    exporting.cbExportMode_Click();
    EXPECT_EQ(window->cbExportFields().count(), 3);
    EXPECT_TRUE(window->commandEnabled("Export.EditExportTemplate"));
    picture(*window, "qvdesk-report-window-export.png");
    dialogs_->respond([](QDialog& shown) {
        EXPECT_EQ(shown.objectName(), "frmExport");
        if (std::getenv("QVDESK_SCREENSHOTS")) {
            shown.show();
            picture(shown, "qvdesk-export.png");
        }
        shown.reject();
        return shown.result();
    });
    exporting.ExportData();
    EXPECT_TRUE(window->QvLens1().exportTemplate());

    const QPointer<frmReportView> alive(window);
    ASSERT_TRUE(window->close());
    EXPECT_EQ(ReportWindows::Program().count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    // Log Off takes the server's children away and leaves it logged off.
    main->Tree().setSelectedItem(serverNode);
    main->NodeClick(serverNode);
    main->state().mCurrentServer = server;
    main->serverCommands().LogOff();
    EXPECT_FALSE(server->LoggedOn());
    EXPECT_EQ(childOf(serverNode, QStringLiteral("All Reports")), nullptr);
    main->close();
}

} // namespace
} // namespace desk::test
