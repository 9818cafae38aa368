// What the main window shows and keeps through a logon's life, end to end over QvLink and
// the stand-in server with the demo catalogue: a server that stops answering keeps its
// tree and every list of the list pane as they were and says so, and a node it could not
// read is read later; a logon from the root's list searches the user's custom index; Log
// Off closes the windows of its logon before another user logs on; two servers that hold
// a profile of one name keep their own descriptions; profile changes reach every node
// that shows the profile; after a version is deleted the list's node is current again.
#include "desk/common/LogonWindows.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/criteria/CriteriaGrid.h"
#include "desk/logon/frmLogon.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "desk/profiles/frmReportProfileCopy.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"
#include "testserver/CatalogueSections.h"
#include "testserver/Fault.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace desk::test {
namespace {

class LogonLifeDemoTest : public MainWindowTest {
protected:
    LogonLifeDemoTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
    }
    ~LogonLifeDemoTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != window_.get() && window->property("qvdesk.logonServer").isValid())
                delete window;
        ReportWindows::Program().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        window_ = load();
        server_ = window_->state().mServers.find(DemoServer::name());
        ASSERT_TRUE(server_);
    }

    ui::TreeNode* serverNode() const
    {
        return window_->Tree().find(window_->serverTree().ServerKey(DemoServer::name()));
    }
    ui::TreeNode* section(const char* text) const
    {
        return childNode(serverNode(), QString::fromLatin1(text));
    }
    static QStringList texts(const ui::TreeNode* node) { return nodeTexts(node); }
    // The node at the path of texts below the server's, each node on the way expanded.
    ui::TreeNode* at(const std::vector<const char*>& path) const
    {
        ui::TreeNode* node = serverNode();
        for (const char* text : path) {
            if (!node) return nullptr;
            node->setExpanded(true);
            node = childNode(node, QString::fromLatin1(text));
        }
        return node;
    }
    // ADMIN logged on, and a version of TRIALBL opened from its list: its report window, or
    // null (after a failed expectation) when none opened.
    QPointer<QWidget> openTrialBalanceAsAdmin()
    {
        logOnFromItsNode("ADMIN", "ADMIN1");
        EXPECT_TRUE(server_->LoggedOn());
        section("All Reports")->setExpanded(true);
        clickNode(*window_, childNode(section("All Reports"), QStringLiteral("TRIALBL")));
        EXPECT_GT(window_->List().count(), 0);
        if (window_->List().count() < 2) return nullptr;
        window_->List().item(1)->setSelected(true);
        window_->treeEvents().ListItemClick(window_->List().item(1));
        choose(kinds::Version, "mnuVersionOpen");
        EXPECT_EQ(ReportWindows::Program().count(), 1);
        if (ReportWindows::Program().count() != 1) return nullptr;
        return ReportWindows::Program().entries().front().window;
    }
    // View > Refresh (F5) of what the user touched last.
    void refresh() { window_->menus().item(QStringLiteral("mnuViewRefresh")).click(); }
    QStringList rows(int column = 0) const { return listColumn(*window_, column); }
    bool useRow(const QString& text) { return useListRow(*window_, text); }
    void choose(const QString& kind, const char* item) { choosePopup(*window_, kind, item); }
    // The next logon dialog is answered with the user and password, through QvLink.
    void logonAs(const char* user, const char* password)
    {
        dialogs_->respond([user, password](QDialog& shown) {
            auto& logon = dynamic_cast<frmLogon&>(shown);
            logon.edtUserID().setText(QString::fromLatin1(user));
            logon.edtPassword().setText(QString::fromLatin1(password));
            logon.btnLogon_Click();
            return logon.result();
        });
    }
    // Logs DEMO on from its own node, as the Server menu does.
    void logOnFromItsNode(const char* user, const char* password)
    {
        clickNode(*window_, serverNode());
        logonAs(user, password);
        choose(kinds::Server, "mnuServerLogon");
    }
    QStringList boxTexts() const
    {
        QStringList list;
        for (const auto& box : boxes_->boxes())
            list << box.text;
        return list;
    }
    // The shown windows of a form, by its name.
    static std::vector<QWidget*> windowsOf(const char* form)
    {
        std::vector<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(form) && window->isVisible())
                found.push_back(window);
        return found;
    }

    qvtest::TempDir setup_;
    DemoServer demo_;
    std::unique_ptr<frmReportSelMain> window_;
    std::shared_ptr<clsServer> server_;
};

TEST_F(LogonLifeDemoTest, AServerThatStopsAnsweringKeepsItsTreeAndSaysSo)
{
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window_->serverTree().BuildServerTree(*server_);
    section("All Reports")->setExpanded(true);
    section("Report Groups")->setExpanded(true);
    const QStringList profiles = texts(section("All Reports"));
    const QStringList groups = texts(section("Report Groups"));
    ASSERT_FALSE(profiles.isEmpty());
    ASSERT_FALSE(groups.isEmpty());
    clickNode(*window_, section("All Reports"));
    ASSERT_EQ(rows(), profiles);

    demo_.server().stop();
    boxes_->answer(ui::vbOK);
    choose(kinds::AllReports, "mnuAllReportsRefresh");
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith(
        QStringLiteral("Unable to list the report profiles of server DEMO.")))
        << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].endsWith(
        QStringLiteral("The connection to the server is lost. Log off and log on to the server "
                       "again.")))
        << boxTexts()[0].toStdString();
    // The box said the logon is lost: the other commands over it would fail the same way, and
    // are not offered.
    popups_->dismiss();
    window_->ShowPopupMenu(kinds::ReportGroups);
    bool listed = false;
    for (const auto& offered : popups_->shown().back().items)
        if (offered.name == QLatin1String("mnuReportGroupsRefresh")) {
            listed = true;
            EXPECT_FALSE(offered.enabled);
        }
    EXPECT_TRUE(listed);
    EXPECT_EQ(texts(section("All Reports")), profiles) << "what the tree showed stays";
    EXPECT_EQ(texts(section("Report Groups")), groups);
    clickNode(*window_, section("All Reports"));
    EXPECT_EQ(rows(), profiles);

    // The server is back (on new ports): a new logon refreshes the lists again.
    demo_.server().start();
    removeServer(DemoServer::name());
    registerServer(DemoServer::name(), demo_.server().logonPort(), demo_.server().reportPort());
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "TRIALBL") p.name = "TRIALBX";
    });
    choose(kinds::AllReports, "mnuAllReportsRefresh");
    EXPECT_EQ(boxTexts().size(), 1) << "no further box";
    EXPECT_TRUE(texts(section("All Reports")).contains(QStringLiteral("TRIALBX")));
    EXPECT_FALSE(texts(section("All Reports")).contains(QStringLiteral("TRIALBL")));
}

// A user disabled by another administrator while it works: the next list it asks for says
// the session has ended, not only that the list could not be read.
TEST_F(LogonLifeDemoTest, AListAfterTheUserWasDisabledSaysTheSessionHasEnded)
{
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("DEPTADM"), QStringLiteral("DEPT1")));
    window_->serverTree().BuildServerTree(*server_);
    clickNode(*window_, section("All Reports"));
    ASSERT_FALSE(rows().isEmpty());
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.findUser("DEPTADM")->disabled = true; });
    boxes_->answer(ui::vbOK);
    choose(kinds::AllReports, "mnuAllReportsRefresh");
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith(
        QStringLiteral("Unable to list the report profiles of server DEMO.")))
        << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].endsWith(
        QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.")))
        << boxTexts()[0].toStdString();
}

// Each list the list pane reads from its server: the path of its node below the server's
// and the name the box gives the list.
struct ServerList {
    std::vector<const char*> path;
    const char* what;
};

TEST_F(LogonLifeDemoTest, AListWhoseServerStopsAnsweringKeepsItsRowsAndSaysSo)
{
    const ServerList lists[] = {
        {{"All Reports", "TRIALBL"}, "versions of report profile TRIALBL"},
        {{"Master Indexes"}, "master indexes"},
        {{"Custom Indexes"}, "custom indexes"},
        {{"Import Profiles"}, "import profiles"},
        {{"User Profiles"}, "user profiles"},
        {{"Security Groups", "Page Access Groups"}, "page access groups"},
        {{"Security Groups", "User Access Groups"}, "user access groups"},
    };
    for (const ServerList& list : lists) {
        SCOPED_TRACE(list.what);
        ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        window_->serverTree().BuildServerTree(*server_);
        ui::TreeNode* node = at(list.path);
        ASSERT_TRUE(node);
        clickNode(*window_, node);
        const QStringList shown = rows();
        const QString caption = window_->lblList().text();
        ASSERT_FALSE(shown.isEmpty());

        demo_.server().stop();
        const auto before = boxTexts().size();
        boxes_->answer(ui::vbOK);
        refresh();
        ASSERT_EQ(boxTexts().size(), before + 1);
        EXPECT_TRUE(boxTexts().back().startsWith(QStringLiteral("Unable to list the ") +
                                                 QString::fromLatin1(list.what) +
                                                 QStringLiteral(" of server DEMO.")))
            << boxTexts().back().toStdString();
        EXPECT_EQ(rows(), shown) << "what the list showed stays";
        EXPECT_EQ(window_->lblList().text(), caption);

        // The server is back (on new ports): after a new logon the refresh lists again.
        demo_.server().start();
        removeServer(DemoServer::name());
        registerServer(DemoServer::name(), demo_.server().logonPort(), demo_.server().reportPort());
        ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        refresh();
        EXPECT_EQ(boxTexts().size(), before + 1) << "no further box";
        EXPECT_EQ(rows(), shown);
    }
}

// A list the server refuses to send is no empty list: each list of the list pane, and the
// tree's report profiles and groups, keep what they showed and say that they could not be
// listed; once the server answers again the same refresh lists them.
TEST_F(LogonLifeDemoTest, AListTheServerRefusesKeepsItsRowsAndIsReadOnceAnswered)
{
    constexpr std::uint16_t kRefused = 44;
    struct RefusedList {
        ServerList list;
        std::uint8_t opcode;
    };
    const RefusedList lists[] = {
        {{{"All Reports", "TRIALBL"}, "versions of report profile TRIALBL"}, 72},
        {{{"Master Indexes"}, "master indexes"}, 73},
        {{{"Import Profiles"}, "import profiles"}, 92},
        {{{"User Profiles"}, "user profiles"}, 122},
        {{{"Security Groups", "Page Access Groups"}, "page access groups"}, 130},
        {{{"Security Groups", "User Access Groups"}, "user access groups"}, 131},
    };
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window_->serverTree().BuildServerTree(*server_);
    for (const RefusedList& refused : lists) {
        SCOPED_TRACE(refused.list.what);
        ui::TreeNode* node = at(refused.list.path);
        ASSERT_TRUE(node);
        clickNode(*window_, node);
        const QStringList shown = rows();
        ASSERT_FALSE(shown.isEmpty());

        demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(refused.opcode));
        const auto before = boxTexts().size();
        boxes_->answer(ui::vbOK);
        refresh();
        ASSERT_EQ(boxTexts().size(), before + 1);
        EXPECT_TRUE(boxTexts().back().startsWith(QStringLiteral("Unable to list the ") +
                                                 QString::fromLatin1(refused.list.what) +
                                                 QStringLiteral(" of server DEMO.")))
            << boxTexts().back().toStdString();
        EXPECT_EQ(rows(), shown) << "what the list showed stays";

        // The refusal over, the same refresh lists again on the same logon.
        refresh();
        EXPECT_EQ(boxTexts().size(), before + 1) << "no further box";
        EXPECT_EQ(rows(), shown);
    }

    // The tree: a refused refresh of the report profiles or groups keeps the nodes.
    struct RefusedNode {
        const char* section;
        QString kind;
        const char* command;
        const char* what;
        std::uint8_t opcode;
    };
    const RefusedNode nodes[] = {
        {"All Reports", kinds::AllReports, "mnuAllReportsRefresh", "report profiles", 71},
        {"Report Groups", kinds::ReportGroups, "mnuReportGroupsRefresh", "report groups", 70},
    };
    for (const RefusedNode& refused : nodes) {
        SCOPED_TRACE(refused.what);
        section(refused.section)->setExpanded(true);
        const QStringList children = texts(section(refused.section));
        ASSERT_FALSE(children.isEmpty());
        clickNode(*window_, section(refused.section));
        demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(refused.opcode));
        const auto before = boxTexts().size();
        boxes_->answer(ui::vbOK);
        choose(refused.kind, refused.command);
        ASSERT_EQ(boxTexts().size(), before + 1);
        EXPECT_TRUE(boxTexts().back().startsWith(QStringLiteral("Unable to list the ") +
                                                 QString::fromLatin1(refused.what) +
                                                 QStringLiteral(" of server DEMO.")))
            << boxTexts().back().toStdString();
        EXPECT_EQ(texts(section(refused.section)), children) << "what the tree showed stays";
        choose(refused.kind, refused.command);
        EXPECT_EQ(boxTexts().size(), before + 1) << "no further box";
        EXPECT_EQ(texts(section(refused.section)), children);
    }
}

// A node first shown, or first expanded, while its server does not answer: the box says
// so, the list shows no rows of another node, and the tree shows no placeholder as a child;
// once the server answers again the node is read.
TEST_F(LogonLifeDemoTest, ANodeFirstShownOrExpandedWhileItsServerIsGoneIsReadLater)
{
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window_->serverTree().BuildServerTree(*server_);
    clickNode(*window_, section("Master Indexes"));
    ASSERT_FALSE(rows().isEmpty());

    demo_.server().stop();
    boxes_->answer(ui::vbOK);
    clickNode(*window_, section("User Profiles"));
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].startsWith(
        QStringLiteral("Unable to list the user profiles of server DEMO.")));
    EXPECT_TRUE(rows().isEmpty()) << "no rows of the node shown before";
    EXPECT_EQ(window_->lblList().text(), QStringLiteral(" Contents of: User Profiles"));

    boxes_->answer(ui::vbOK);
    ui::TreeNode* groups = section("Report Groups");
    groups->setExpanded(true);
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts()[1].startsWith(
        QStringLiteral("Unable to list the report groups of server DEMO.")));
    EXPECT_FALSE(groups->isExpanded()) << "the placeholder is no child to show";
    EXPECT_TRUE(ServerTree::HoldsPlaceholder(groups));

    demo_.server().start();
    removeServer(DemoServer::name());
    registerServer(DemoServer::name(), demo_.server().logonPort(), demo_.server().reportPort());
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    groups->setExpanded(true);
    EXPECT_EQ(boxTexts().size(), 2) << "no further box";
    EXPECT_TRUE(groups->isExpanded());
    EXPECT_FALSE(ServerTree::HoldsPlaceholder(groups));
    EXPECT_FALSE(texts(groups).isEmpty());
    refresh();
    EXPECT_FALSE(rows().isEmpty());
}

TEST_F(LogonLifeDemoTest, ALogonFromTheRootsListSearchesTheUsersCustomIndexAndLogOffClosesIt)
{
    // The root's list, then the server's row in it: the logon runs from there.
    clickNode(*window_, window_->state().mNetworkNode);
    ASSERT_TRUE(useRow(DemoServer::name()));
    logonAs("CLERK", "CLERK1");
    choose(kinds::Server, "mnuServerLogon");
    ASSERT_TRUE(server_->LoggedOn());
    EXPECT_TRUE(boxes_->boxes().empty()) << boxTexts().join(u'|').toStdString();
    const auto searches = windowsOf("frmCustomIndex");
    ASSERT_EQ(searches.size(), 1u) << "the clerk's custom index window";
    const QPointer<QWidget> search = searches.front();

    // Log Off, from the same row, closes it with the logon.
    ASSERT_TRUE(useRow(DemoServer::name()));
    choose(kinds::Server, "mnuServerLogoff");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(server_->LoggedOn());
    EXPECT_TRUE(!search || !search->isVisible());
}

// A window of the logon that will not close (its user cancelled the close).
class StubbornWindow : public QWidget {
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent* event) override { refuse ? event->ignore() : event->accept(); }
};

TEST_F(LogonLifeDemoTest, LogOffClosesTheAdministratorsWindowsBeforeTheClerkLogsOn)
{
    const QPointer<QWidget> adminsWindow = openTrialBalanceAsAdmin();
    ASSERT_FALSE(adminsWindow.isNull());

    // A window that stays open (its close cancelled) keeps the server logged on.
    StubbornWindow stubborn;
    bindToLogon(stubborn, server_.get());
    stubborn.show();
    clickNode(*window_, serverNode());
    choose(kinds::Server, "mnuServerLogoff");
    EXPECT_TRUE(server_->LoggedOn());
    EXPECT_GT(serverNode()->children(), 0) << "the tree stays";

    stubborn.refuse = false;
    choose(kinds::Server, "mnuServerLogoff");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(server_->LoggedOn());
    EXPECT_FALSE(stubborn.isVisible());
    EXPECT_TRUE(!adminsWindow || !adminsWindow->isVisible());
    EXPECT_EQ(ReportWindows::Program().count(), 0);

    // The clerk's logon finds no window of the administrator's that could act through it.
    logOnFromItsNode("CLERK", "CLERK1");
    ASSERT_TRUE(server_->LoggedOn());
    EXPECT_EQ(server_->userID().trimmed(), QStringLiteral("CLERK"));
    EXPECT_EQ(ReportWindows::Program().count(), 0);
    EXPECT_TRUE(!adminsWindow || !adminsWindow->isVisible());
}

// Log Off with a report window whose new export template is not saved: the question names
// the window, Cancel keeps the logon and every window, and No then logs off.
TEST_F(LogonLifeDemoTest, LogOffAsksAboutAnUnsavedTemplateNamingItsWindowAndCancelKeepsTheLogon)
{
    const QPointer<frmReportView> report =
        dynamic_cast<frmReportView*>(openTrialBalanceAsAdmin().data());
    ASSERT_FALSE(report.isNull());
    report->state().ExportTemplateIsNew = true;
    const QString question = QStringLiteral("A new export template in the report window \"") +
                             report->windowTitle() +
                             QStringLiteral("\" has not been saved.\r\n\r\nSave Changes?");
    ASSERT_TRUE(report->windowTitle().startsWith(QStringLiteral("TRIALBL")))
        << report->windowTitle().toStdString();

    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbCancel);
    clickNode(*window_, serverNode());
    choose(kinds::Server, "mnuServerLogoff");
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_EQ(boxes_->boxes().back().text, question);
    EXPECT_EQ(boxes_->boxes().back().title, "New or Changed Export Template");
    EXPECT_TRUE(server_->LoggedOn()) << "Cancel cancels the whole Log Off";
    EXPECT_FALSE(report.isNull());
    EXPECT_EQ(ReportWindows::Program().count(), 1);

    boxes_->answer(ui::vbNo);
    choose(kinds::Server, "mnuServerLogoff");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes_->boxes().size(), before + 2);
    EXPECT_FALSE(server_->LoggedOn());
    EXPECT_EQ(ReportWindows::Program().count(), 0);
}

// Browse hands the search over to the versions of a key and hides it; Cancel there brings
// it back, now without its modal show. Log Off closes it with the logon it searches through.
TEST_F(LogonLifeDemoTest, ASearchBackFromItsVersionsClosesWithItsLogon)
{
    logOnFromItsNode("ADMIN", "ADMIN1");
    clickNode(*window_, section("Master Indexes"));
    ASSERT_TRUE(useRow(QStringLiteral("CUSTNO")));
    QPointer<frmMasterIndexSearch> search;
    dialogs_->respond([&](QDialog& shown) {
        search = dynamic_cast<frmMasterIndexSearch*>(&shown);
        // The demo's first customer account, typed as the key.
        CriteriaGrid& grid = dynamic_cast<frmMasterIndexSearch&>(shown).logic().grid();
        grid.setCurrentCell(1, 2);
        grid.PlaceEditor();
        grid.setValueText(QStringLiteral("1000000042"));
        dialogs_->respond([](QDialog& shown) {
            auto& browse = dynamic_cast<frmMasterIndexBrowse&>(shown);
            browse.show();
            QTreeWidget& keys = browse.lvIndexValues();
            EXPECT_GT(keys.topLevelItemCount(), 0);
            if (keys.topLevelItemCount() > 0) keys.topLevelItem(0)->setSelected(true);
            browse.btnOK_Click();
            return browse.result();
        });
        search->btnBrowse_Click();
        EXPECT_FALSE(shown.isVisible()) << "handed over to the versions";
        return shown.result();
    });
    choose(kinds::MasterIndex, "mnuMasterIndexSearch");
    ASSERT_TRUE(search);
    QWidget* versions = search->versionsWindow();
    ASSERT_NE(versions, nullptr);
    EXPECT_TRUE(versions->isVisible());
    versions->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_TRUE(search->isVisible()) << "back without its modal show";

    clickNode(*window_, serverNode());
    choose(kinds::Server, "mnuServerLogoff");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(server_->LoggedOn());
    EXPECT_TRUE(!search || !search->isVisible()) << "no search outlives its logon";
}

TEST_F(LogonLifeDemoTest, AfterAVersionIsDeletedTheListsNodeIsCurrentAgain)
{
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window_->serverTree().BuildServerTree(*server_);
    section("All Reports")->setExpanded(true);
    clickNode(*window_, childNode(section("All Reports"), QStringLiteral("TRIALBL")));
    const int versions = window_->List().count();
    ASSERT_GT(versions, 1);
    window_->List().item(1)->setSelected(true);
    window_->treeEvents().ListItemClick(window_->List().item(1));
    boxes_->answer(ui::vbYes);
    choose(kinds::Version, "mnuVersionDelete");
    ASSERT_EQ(window_->List().count(), versions - 1);
    EXPECT_EQ(window_->CurrentSelectionKind(), kinds::Report);

    // View > Refresh and F5 list the versions again from the server.
    demo_.server().clearRequestLog();
    window_->menus().item(QStringLiteral("mnuViewRefresh")).click();
    EXPECT_FALSE(demo_.server().requestLog().empty()) << "the list was read again";
    EXPECT_EQ(window_->List().count(), versions - 1);
    demo_.server().clearRequestLog();
    ui::KeyCode f5 = ui::vbKeyF5;
    window_->treeEvents().TreeKeyDown(f5, 0);
    EXPECT_FALSE(demo_.server().requestLog().empty());
    EXPECT_EQ(window_->List().count(), versions - 1);
}

TEST_F(LogonLifeDemoTest, ADeletedProfileLeavesACollapsedGroupAndACopyShowsInAllReports)
{
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window_->serverTree().BuildServerTree(*server_);
    ui::TreeNode* groups = section("Report Groups");
    groups->setExpanded(true);
    // A group holding a profile, filled and then collapsed.
    ui::TreeNode* group = nullptr;
    QString profile;
    for (int i = 0; i < groups->children() && !group; ++i) {
        ui::TreeNode* candidate = groups->child(i);
        candidate->setExpanded(true);
        if (candidate->children() > 0 && !texts(candidate).contains(QStringLiteral("Dummy"))) {
            group = candidate;
            profile = candidate->child(0)->text();
        }
    }
    ASSERT_NE(group, nullptr);
    group->setExpanded(false);
    ui::TreeNode* all = section("All Reports");
    all->setExpanded(true);
    clickNode(*window_, all);
    ASSERT_TRUE(useRow(profile));
    boxes_->answer(ui::vbYes);
    choose(kinds::Report, "mnuReportProfileDelete");
    ASSERT_TRUE(boxes_->boxes().size() == 1u) << boxTexts().join(u'|').toStdString();
    EXPECT_FALSE(texts(all).contains(profile));
    EXPECT_FALSE(texts(group).contains(profile)) << "the collapsed group shows it gone too";

    // A copy on the same server shows in All Reports, collapsed as it is now.
    all->setExpanded(false);
    clickNode(*window_, all);
    ASSERT_TRUE(useRow(texts(all).front()));
    dialogs_->respond([](QDialog& shown) {
        auto& copy = dynamic_cast<frmReportProfileCopy&>(shown);
        copy.lstServerList().setCurrentRow(0);
        copy.edtNewReportProfile().setText(QStringLiteral("INVCOPY"));
        copy.btnOK().click();
        return copy.result();
    });
    choose(kinds::Report, "mnuReportProfileCopy");
    EXPECT_TRUE(texts(all).contains(QStringLiteral("INVCOPY")));
    EXPECT_TRUE(rows().contains(QStringLiteral("INVCOPY"))) << "the list shows it too";
}

// Two servers hold INVOICE, each with its own description.
TEST_F(LogonLifeDemoTest, TwoServersKeepTheirOwnDescriptionsOfOneProfile)
{
    testserver::TestServer second(testserver::loadCatalogue(QV_DEMO_CATALOGUE));
    second.inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") p.description = "Invoices of the second server";
    });
    second.start();
    registerServer(QStringLiteral("SECOND"), second.logonPort(), second.reportPort());
    window_ = load();
    std::string first;
    demo_.server().inspect([&](testserver::ServerState& s) {
        for (const auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") first = p.description;
    });
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, "Invoices of the second server");

    for (const QString& name : {DemoServer::name(), QStringLiteral("SECOND")}) {
        auto server = window_->state().mServers.find(name);
        ASSERT_TRUE(server);
        ASSERT_TRUE(demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        window_->serverTree().BuildServerTree(*server);
        ui::TreeNode* node = window_->Tree().find(window_->serverTree().ServerKey(name));
        childNode(node, QStringLiteral("All Reports"))->setExpanded(true);
    }
    for (const auto& [name, description] :
         {std::pair{DemoServer::name(), QString::fromStdString(first)},
          std::pair{QStringLiteral("SECOND"), QStringLiteral("Invoices of the second server")}}) {
        SCOPED_TRACE(name.toStdString());
        ui::TreeNode* all = childNode(window_->Tree().find(window_->serverTree().ServerKey(name)),
                                      QStringLiteral("All Reports"));
        clickNode(*window_, all);
        const int at = rows().indexOf(QStringLiteral("INVOICE"));
        ASSERT_GE(at, 0);
        EXPECT_EQ(rows(1).at(at), description);
        clickNode(*window_, childNode(all, QStringLiteral("INVOICE")));
        EXPECT_TRUE(window_->lblList().text().endsWith(QStringLiteral(" - ") + description))
            << window_->lblList().text().toStdString();
    }
    second.stop();
}

} // namespace
} // namespace desk::test
