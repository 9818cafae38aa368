// A master index search on a real X display (the Xvfb fixture's bare server) through the real
// QvLink, QvLens and the stand-in server over the demo catalogue: from the main window's
// master index, the key typed, picked in the key browse, the versions that carry it, one
// opened at its hits; the search comes back when the versions window closes.
// With QVDESK_SCREENSHOTS set to a directory the run leaves pictures of the three windows.
#include "desk/app/Wiring.h"
#include "desk/server/AutomationText.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/ServerTree.h"
#include "desk/mainwin/TreeEvents.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/reportwin/tests/XvfbWindows.h"
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/ServerState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

class MasterIndexXvfbTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        if (!onXvfb()) GTEST_SKIP() << "no X server";
        demo_.emplace();
        EXPECT_TRUE(qvtest::registerLibrary(QVSASH_LIBRARY_PATH));
    }
    template <class Window> static Window* shownWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
                return window;
        return nullptr;
    }

    std::optional<DemoServer> demo_;
};

TEST_F(MasterIndexXvfbTest, ASearchFromTheMainWindowOpensAVersionAtTheKeysHits)
{
    installOpeners();
    auto main = std::make_unique<frmReportSelMain>();
    main->show();
    settle();
    const auto server = main->state().mServers.find(DemoServer::name());
    ASSERT_TRUE(server);
    ASSERT_TRUE(demo_->logOn(*server, QStringLiteral("CLERK"), QStringLiteral("CLERK1")));
    main->serverTree().BuildServerTree(*server);
    ui::TreeNode* serverNode = main->Tree().find(main->serverTree().ServerKey(DemoServer::name()));
    ui::TreeNode* indexes = childOf(serverNode, QStringLiteral("Master Indexes"));
    ASSERT_NE(indexes, nullptr);
    main->Tree().setSelectedItem(indexes);
    main->NodeClick(indexes);
    ui::ListItem* custno = nullptr;
    for (int i = 1; i <= main->List().count(); ++i)
        if (main->List().item(i)->text() == QLatin1String("CUSTNO")) custno = main->List().item(i);
    ASSERT_NE(custno, nullptr);
    main->List().setSelectedItem(custno);
    main->treeEvents().ListItemClick(custno);

    // The demo's first CUSTNO key, whose hits are GLEDGER 3, INVOICE 14 and 15 and STMTS 3,
    // becomes an account that INVOICE 14's pages hold, so that its index finds it.
    QString account;
    {
        com::Variant opened;
        std::int32_t istat = -1;
        ASSERT_TRUE(win::SUCCEEDED(server->ServerConnection()->OpenReport(
            toBstr(QStringLiteral("INVOICE")).get(), 14, &opened, &istat)));
        ASSERT_EQ(istat, 0);
        com::ComPtr<qvlink::IReportVersion> version;
        (void)opened.pdispVal->QueryInterface(com::uuidof<qvlink::IReportVersion>(),
                                              version.outVoid());
        ASSERT_TRUE(version);
        account = firstAccountOn(*version, 1);
    }
    ASSERT_EQ(account.size(), 10);
    demo_->server().inspect([&account](testserver::ServerState& s) {
        for (testserver::MasterIndex& m : s.catalogue.masterIndexes) {
            if (m.name != "CUSTNO") continue;
            for (testserver::MasterIndexHit& hit : m.hits)
                if (hit.key == "1000000042") hit.key = account.toStdString();
            std::replace(m.keys.begin(), m.keys.end(), std::string("1000000042"),
                         account.toStdString());
            std::sort(m.keys.begin(), m.keys.end());
        }
    });

    // The search: the account typed, Browse pressed while it is being typed.
    QPointer<frmMasterIndexSearch> search;
    dialogs_->respond([&search, &account](QDialog& shown) {
        search = dynamic_cast<frmMasterIndexSearch*>(&shown);
        shown.show();
        settle();
        CriteriaGrid& grid = search->logic().grid();
        grid.setCurrentCell(1, 2);
        grid.PlaceEditor();
        grid.setValueText(account);
        search->refresh();
        picture(shown, "qvdesk-master-index-search.png");
        search->btnBrowse_Click();
        EXPECT_FALSE(shown.isVisible());
        return shown.result();
    });
    // The key browse: the one key, picked.
    dialogs_->respond([&account](QDialog& shown) {
        auto& browse = dynamic_cast<frmMasterIndexBrowse&>(shown);
        browse.show();
        picture(browse, "qvdesk-master-index-browse.png");
        QTreeWidget& keys = browse.lvIndexValues();
        EXPECT_EQ(keys.headerItem()->text(0), "CUSTOMER ACCOUNT");
        EXPECT_EQ(keys.topLevelItemCount(), 1);
        if (keys.topLevelItemCount() < 1) return 0;
        EXPECT_EQ(keys.topLevelItem(0)->text(0), account);
        keys.topLevelItem(0)->setSelected(true);
        browse.btnOK_Click();
        return browse.result();
    });
    main->treeEvents().ListDblClick();
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(search);
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(ReportWindows::Program().count(), 0);

    auto* versions = shownWindow<frmMasterIndexVersion>();
    ASSERT_NE(versions, nullptr);
    settle();
    picture(*versions, "qvdesk-master-index-versions.png");
    QTreeWidget& hits = versions->lvReportVersions();
    QStringList listed;
    for (int i = 0; i < hits.topLevelItemCount(); ++i)
        listed.append(hits.topLevelItem(i)->text(0) + QLatin1Char(':') +
                      hits.topLevelItem(i)->text(4));
    EXPECT_EQ(listed, (QStringList{"GLEDGER:3", "INVOICE:14", "INVOICE:15", "STMTS:3"}));
    ASSERT_EQ(hits.topLevelItemCount(), 4);
    hits.setCurrentItem(hits.topLevelItem(1));
    versions->btnOK_Click();

    // The version opens on the index the master index is assigned to, searched by the key.
    ASSERT_EQ(ReportWindows::Program().count(), 1);
    auto* window =
        dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
    ASSERT_NE(window, nullptr);
    windows_.emplace_back(window);
    EXPECT_EQ(window->windowTitle(), "INVOICE:14");
    window->Activate();
    settle();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(window->state().InIndexMode);
    EXPECT_EQ(window->edtIndexField(0).text(), account);
    ASSERT_TRUE(window->close());

    // Closing the versions window brings the search back, as it was.
    versions->button("btnCancel").click();
    settle();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->logic().grid().cell(1, 2), account);
    search->reject();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(search);
}

} // namespace
} // namespace desk::test
