// The object commands end to end: the main window over QvLink itself and the stand-in
// server with the demo catalogue, logged on as ADMIN; the request log shows what was sent.
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TreeView.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>

namespace desk::test {
namespace {

// The server's request numbers, as the protocol has them.
constexpr std::uint8_t kOpenVersion = 151; // report-server port
constexpr std::uint8_t kDeleteUserProfile = 81;
constexpr std::uint8_t kDeleteReportVersion = 90;

class ObjectCommandsDemoTest : public MainWindowTest {
protected:
    ObjectCommandsDemoTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(QVLENS_LIBRARY_PATH));
        setSetting("Setup Files Path", setup_.path());
    }
    ~ObjectCommandsDemoTest() override
    {
        for (const auto& entry : ReportWindows::Program().entries())
            delete entry.window.data();
        ReportWindows::Program().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::TreeNode* child(const ui::TreeNode* node, const QString& text) const
    {
        return childNode(node, text);
    }
    void click(ui::TreeNode* node) { clickNode(*window_, node); }
    // Selects the rows (1-based) and makes the first one the row used, as a click does.
    void select(std::initializer_list<int> positions)
    {
        ui::ListView& list = window_->List();
        list.clearSelection();
        for (int position : positions)
            list.item(position)->setSelected(true);
        window_->treeEvents().ListItemClick(list.item(*positions.begin()));
    }
    void choose(const QString& kind, const char* item)
    {
        popups_->choose(QString::fromLatin1(item));
        window_->ShowPopupMenu(kind);
    }
    QStringList rows(int column = 0) const
    {
        QStringList list;
        for (int i = 1; i <= window_->List().count(); ++i)
            list << (column ? window_->List().item(i)->subItem(column)
                            : window_->List().item(i)->text());
        return list;
    }
    // The requests of the opcode on the port; their fields as text.
    std::vector<std::string> requests(testserver::Port port, std::uint8_t opcode)
    {
        std::vector<std::string> found;
        for (const auto& request : demo_.server().requestLog())
            if (request.port == port && request.opcode == opcode)
                found.emplace_back(request.fields());
        return found;
    }
    QString itemCount() const { return window_->Statusbar().panel(2).text(); }

    qvtest::TempDir setup_;
    DemoServer demo_;
    std::unique_ptr<frmReportSelMain> window_;
};

TEST_F(ObjectCommandsDemoTest, AnAdministratorOpensThreeVersionsAtOnceAndDeletesAVersionAndAUser)
{
    window_ = load();
    auto server = window_->state().mServers.find(DemoServer::name());
    ASSERT_TRUE(server && demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    window_->serverTree().BuildServerTree(*server);
    ui::TreeNode* serverNode =
        window_->Tree().find(window_->serverTree().ServerKey(DemoServer::name()));
    ui::TreeNode* all = child(serverNode, QStringLiteral("All Reports"));
    ASSERT_NE(all, nullptr);
    all->setExpanded(true);
    click(child(all, QStringLiteral("TRIALBL")));
    ASSERT_EQ(window_->List().count(), 12);
    EXPECT_EQ(itemCount(), QStringLiteral("12 item(s)"));

    demo_.server().clearRequestLog();
    select({1, 2, 3});
    choose(kinds::Version, "mnuVersionOpen");
    EXPECT_EQ(ReportWindows::Program().entries().size(), 3u);
    EXPECT_EQ(requests(testserver::Port::Report, kOpenVersion).size(), 3u);
    EXPECT_TRUE(boxes_->boxes().empty());

    const QString newest = rows(versions::kVersionColumn).front();
    select({1});
    boxes_->answer(ui::vbYes);
    choose(kinds::Version, "mnuVersionDelete");
    const auto versionDeletes = requests(testserver::Port::Logon, kDeleteReportVersion);
    ASSERT_EQ(versionDeletes.size(), 1u);
    EXPECT_NE(versionDeletes.front().find("TRIALBL"), std::string::npos);
    EXPECT_EQ(window_->List().count(), 11);
    EXPECT_FALSE(rows(versions::kVersionColumn).contains(newest));
    EXPECT_EQ(itemCount(), QStringLiteral("11 item(s)"));
    // The server no longer lists it either.
    window_->RefillList(window_->state().mCurrentNode);
    EXPECT_FALSE(rows(versions::kVersionColumn).contains(newest));

    click(child(serverNode, QStringLiteral("User Profiles")));
    const int users = window_->List().count();
    const auto selectUser = [&](const char* id) {
        for (int i = 1; i <= users; ++i)
            if (window_->List().item(i)->text() == QLatin1String(id)) select({i});
        return window_->state().mstrUserID == QLatin1String(id);
    };
    // The administrator's own profile is not deleted, not even asked about.
    ASSERT_TRUE(selectUser("ADMIN"));
    ui::KeyCode key = ui::vbKeyDelete;
    window_->treeEvents().ListKeyDown(key, 0);
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "only the question about the version";
    EXPECT_TRUE(requests(testserver::Port::Logon, kDeleteUserProfile).empty());

    ASSERT_TRUE(selectUser("RETIRED"));
    boxes_->answer(ui::vbYes);
    choose(kinds::User, "mnuUserDelete");
    const auto userDeletes = requests(testserver::Port::Logon, kDeleteUserProfile);
    ASSERT_EQ(userDeletes.size(), 1u);
    EXPECT_NE(userDeletes.front().find("RETIRED"), std::string::npos);
    EXPECT_FALSE(rows().contains(QStringLiteral("RETIRED")));
    EXPECT_EQ(itemCount(), QString::number(users - 1) + QStringLiteral(" item(s)"));
}

} // namespace
} // namespace desk::test
