// The main window open on the tree and list while another administrator changes the
// catalogue: "not found" is an answer of its own. A group renamed or deleted elsewhere, a
// profile deleted elsewhere, or one taken out of its group leaves the tree (and its rows) at
// the next F5, with a box that says what was deleted, rather than staying with a box that says
// the list did not come. Through the real QvLink and the stand-in over the demo catalogue.
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/RefreshCommands.h"
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace desk::test {
namespace {

class ChangedElsewhereTreeTest : public MainWindowTest {
protected:
    // The user logged on (ADMIN unless named), the server's tree built; its node, null when
    // any of it failed.
    ui::TreeNode* adminOnTheTree(const QString& user = QStringLiteral("ADMIN"),
                                 const QString& password = QStringLiteral("ADMIN1"))
    {
        window_ = load();
        auto server = window_->state().mServers.find(DemoServer::name());
        if (!server || !demo_.logOn(*server, user, password)) return nullptr;
        window_->serverTree().BuildServerTree(*server);
        return window_->Tree().find(window_->serverTree().ServerKey(DemoServer::name()));
    }
    ui::TreeNode* expanded(ui::TreeNode* parent, const char* text)
    {
        ui::TreeNode* node = childNode(parent, QString::fromLatin1(text));
        if (node) {
            clickNode(*window_, node);
            node->setExpanded(true);
        }
        return node;
    }
    void refresh() { window_->menus().item(QStringLiteral("mnuViewRefresh")).click(); }
    // F5, answered by one box of that text.
    void refreshSaying(const QString& text)
    {
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        refresh();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, text);
    }
    QStringList rows() const { return listColumn(*window_); }

    DemoServer demo_;
    std::unique_ptr<frmReportSelMain> window_;
};

// HR renamed PEOPLE elsewhere while HR is shown: F5 on HR says the group is gone, drops its
// node and rows, and shows the groups the server lists now.
TEST_F(ChangedElsewhereTreeTest, AGroupRenamedElsewhereLeavesTheTreeAtF5)
{
    ui::TreeNode* server = adminOnTheTree();
    ASSERT_NE(server, nullptr);
    ui::TreeNode* groups = expanded(server, "Report Groups");
    ASSERT_NE(groups, nullptr);
    ui::TreeNode* hr = expanded(groups, "HR");
    ASSERT_NE(hr, nullptr);
    clickNode(*window_, hr);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("PAYROLL"), QStringLiteral("STAFF")}));
    demo_.server().inspect([](testserver::ServerState& state) {
        for (auto& group : state.catalogue.reportGroups)
            if (group.name == "HR") group.name = "PEOPLE";
        std::ranges::sort(state.catalogue.reportGroups, {}, &testserver::ReportGroup::name);
    });
    refreshSaying(QStringLiteral("The report group HR no longer exists on the server: another "
                                 "user has deleted or renamed it."));
    const std::size_t before = boxes_->boxes().size();
    groups = childNode(server, QStringLiteral("Report Groups"));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(childNode(groups, QStringLiteral("HR")), nullptr);
    EXPECT_NE(childNode(groups, QStringLiteral("PEOPLE")), nullptr);
    EXPECT_FALSE(rows().contains(QStringLiteral("STAFF"))) << rows().join(u',').toStdString();
    // A second F5 has nothing more to say.
    refresh();
    EXPECT_EQ(boxes_->boxes().size(), before);
}

// STOCK deleted elsewhere while its versions are listed: F5 on the node says the profile is
// gone and drops its node and rows.
TEST_F(ChangedElsewhereTreeTest, AProfileDeletedElsewhereLeavesTheTreeAtF5)
{
    ui::TreeNode* server = adminOnTheTree();
    ASSERT_NE(server, nullptr);
    ui::TreeNode* all = expanded(server, "All Reports");
    ASSERT_NE(all, nullptr);
    ui::TreeNode* stock = childNode(all, QStringLiteral("STOCK"));
    ASSERT_NE(stock, nullptr);
    clickNode(*window_, stock);
    ASSERT_FALSE(rows().isEmpty());
    demo_.server().inspect([](testserver::ServerState& state) {
        std::erase_if(state.catalogue.profiles, [](const auto& p) { return p.name == "STOCK"; });
        for (auto& group : state.catalogue.reportGroups)
            std::erase(group.profiles, "STOCK");
    });
    refreshSaying(QStringLiteral("The report profile STOCK no longer exists on the server: "
                                 "another user has deleted it."));
    all = childNode(server, QStringLiteral("All Reports"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(childNode(all, QStringLiteral("STOCK")), nullptr);
    EXPECT_EQ(window_->state().mCurrentNode, all);
    // The list shows All Reports now, without the versions of STOCK or its row.
    EXPECT_TRUE(rows().contains(QStringLiteral("PAYROLL"))) << rows().join(u',').toStdString();
    EXPECT_FALSE(rows().contains(QStringLiteral("STOCK")));
}

// PAYROLL taken out of HR elsewhere: F5 on its node under HR takes it out of HR without a
// box (the profile still exists), and HR is shown.
TEST_F(ChangedElsewhereTreeTest, AProfileTakenOutOfItsGroupLeavesTheGroupAtF5)
{
    ui::TreeNode* server = adminOnTheTree();
    ASSERT_NE(server, nullptr);
    ui::TreeNode* groups = expanded(server, "Report Groups");
    ui::TreeNode* hr = groups ? expanded(groups, "HR") : nullptr;
    ASSERT_NE(hr, nullptr);
    ui::TreeNode* payroll = childNode(hr, QStringLiteral("PAYROLL"));
    ASSERT_NE(payroll, nullptr);
    clickNode(*window_, payroll);
    demo_.server().inspect([](testserver::ServerState& state) {
        for (auto& group : state.catalogue.reportGroups)
            if (group.name == "HR") std::erase(group.profiles, "PAYROLL");
    });
    const std::size_t before = boxes_->boxes().size();
    refresh();
    EXPECT_EQ(boxes_->boxes().size(), before);
    EXPECT_EQ(childNode(hr, QStringLiteral("PAYROLL")), nullptr);
    EXPECT_EQ(window_->state().mCurrentNode, hr);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("STAFF")});
}

// STOCK deleted elsewhere and made anew under its name: Delete on the row listed before does
// not delete the other administrator's new profile; the box says so and the list is read
// again. The profile the list shows is deleted as before.
TEST_F(ChangedElsewhereTreeTest, DeleteOnAProfileMadeAnewElsewhereDeletesNothing)
{
    ui::TreeNode* server = adminOnTheTree();
    ASSERT_NE(server, nullptr);
    ui::TreeNode* all = expanded(server, "All Reports");
    ASSERT_NE(all, nullptr);
    clickNode(*window_, childNode(all, QStringLiteral("STOCK")));
    demo_.server().inspect([](testserver::ServerState& state) {
        for (auto& profile : state.catalogue.profiles)
            if (profile.name == "STOCK") {
                profile.description = "Stock counted anew";
                profile.versions.clear();
            }
    });
    const auto held = [&] {
        bool found = false;
        demo_.server().inspect([&](testserver::ServerState& state) {
            found = std::ranges::any_of(state.catalogue.profiles,
                                        [](const auto& p) { return p.name == "STOCK"; });
        });
        return found;
    };
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    choosePopup(*window_, kinds::Report, "mnuReportProfileDelete");
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("The report profile STOCK on the server is not the one the list shows")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_TRUE(held());
    // Listed again, the row is the new profile, which Delete deletes after its question.
    all = childNode(server, QStringLiteral("All Reports"));
    clickNode(*window_, childNode(all, QStringLiteral("STOCK")));
    boxes_->answer(ui::vbYes);
    choosePopup(*window_, kinds::Report, "mnuReportProfileDelete");
    EXPECT_FALSE(held());
}

// PAYROLL as HR's filled node lists it, then changed elsewhere: the same profile with its
// description edited is deleted after its question (it is still in HR); one deleted and made
// anew with another description and in no group is not.
TEST_F(ChangedElsewhereTreeTest, DeleteTellsAProfileMadeAnewFromOneEditedElsewhere)
{
    const struct {
        const char* what;
        bool madeAnew;
    } cases[] = {{"its description edited", false}, {"made anew", true}};
    std::optional<testserver::Catalogue> demo;
    demo_.server().inspect([&](testserver::ServerState& state) { demo = state.catalogue; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo_.server().inspect([&](testserver::ServerState& state) { state.catalogue = *demo; });
        ui::TreeNode* server = adminOnTheTree();
        ASSERT_NE(server, nullptr);
        ui::TreeNode* groups = expanded(server, "Report Groups");
        ui::TreeNode* hr = groups ? expanded(groups, "HR") : nullptr;
        ASSERT_NE(hr, nullptr);
        ASSERT_NE(childNode(hr, QStringLiteral("PAYROLL")), nullptr);
        clickNode(*window_, childNode(hr, QStringLiteral("PAYROLL")));
        const bool madeAnew = c.madeAnew;
        demo_.server().inspect([madeAnew](testserver::ServerState& state) {
            for (auto& profile : state.catalogue.profiles)
                if (profile.name == "PAYROLL") profile.description = "Pay run, as edited";
            if (madeAnew)
                for (auto& group : state.catalogue.reportGroups)
                    std::erase(group.profiles, "PAYROLL");
        });
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(madeAnew ? ui::vbOK : ui::vbYes);
        choosePopup(*window_, kinds::Report, "mnuReportProfileDelete");
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        bool held = false;
        demo_.server().inspect([&](testserver::ServerState& state) {
            held = std::ranges::any_of(state.catalogue.profiles,
                                       [](const auto& p) { return p.name == "PAYROLL"; });
        });
        if (madeAnew) {
            EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QStringLiteral(
                "The report profile PAYROLL on the server is not the one the list shows")))
                << boxes_->boxes().back().text.toStdString();
            EXPECT_TRUE(held);
        } else {
            EXPECT_EQ(boxes_->boxes().back().text,
                      QStringLiteral("Delete Report Profile PAYROLL?"));
            EXPECT_FALSE(held);
        }
    }
}

// The tree shows the profiles the server lists, which are a user's own (COMMISS is not
// CLERK's); one whose versions the server refuses all the same (another administrator took
// the user out of its report group since) says so in words of a refusal, never as a list
// that did not come.
TEST_F(ChangedElsewhereTreeTest, VersionsTheServerRefusesAreSaidToBeRefused)
{
    ui::TreeNode* server = adminOnTheTree(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    ASSERT_NE(server, nullptr);
    ui::TreeNode* all = expanded(server, "All Reports");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(childNode(all, QStringLiteral("COMMISS")), nullptr);
    ui::TreeNode* ledger = childNode(all, QStringLiteral("GLEDGER"));
    ASSERT_NE(ledger, nullptr);
    demo_.server().inspect([](testserver::ServerState& state) {
        for (auto& group : state.catalogue.reportGroups)
            std::erase(group.users, "CLERK");
    });
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    clickNode(*window_, ledger);
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    const QString box = boxes_->boxes().back().text;
    EXPECT_TRUE(box.contains(QStringLiteral("The server refused the list of versions")))
        << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("did not send"))) << box.toStdString();
}

} // namespace
} // namespace desk::test
