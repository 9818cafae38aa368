// The tree refresh: the sorted merge of a server's profiles and groups into the nodes of a
// real tree, keeping surviving nodes, and the refreshes that skip collapsed nodes.
#include "desk/mainwin/TreeRefresh.h"
#include "desk/mainwin/tests/CatalogueFixture.h"

#include <gtest/gtest.h>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

class TreeRefreshTest : public CatalogueTest {
protected:
    TreeRefresh& refresh() { return window_->treeRefresh(); }
    ui::TreeNode* groups() { return section("Report Groups"); }
    void listGroups(std::initializer_list<const char*> names)
    {
        script_->groups.clear();
        for (const char* name : names)
            script_->groups.push_back({QString::fromLatin1(name), {"PAYROLL"}});
    }
};

TEST_F(TreeRefreshTest, SurvivingNodesKeepTheirKeysExpansionAndChildren)
{
    logOn(1);
    listGroups({"B", "D"});
    refresh().RefreshReportGroupsNode(server_.get());
    ASSERT_EQ(texts(groups()), (QStringList{"B", "D"}));
    EXPECT_FALSE(groups()->sorted()) << "the merge places the nodes itself";
    ui::TreeNode* b = groups()->child(0);
    ui::TreeNode* d = groups()->child(1);
    EXPECT_EQ(b->tag, kinds::Group);
    EXPECT_EQ(b->imageKey(), QStringLiteral("Group"));
    EXPECT_TRUE(b->key().isEmpty()) << "new group nodes get their key when first used";
    EXPECT_TRUE(b->sorted());
    EXPECT_TRUE(ServerTree::HoldsPlaceholder(b));
    // B is expanded (which loads it) and so has a key and children.
    groups()->setExpanded(true);
    b->setExpanded(true);
    ASSERT_FALSE(b->key().isEmpty());
    EXPECT_EQ(texts(b), (QStringList{"PAYROLL"}));
    const QString bKey = b->key();

    listGroups({"A", "B", "D", "E"});
    refresh().RefreshReportGroupsNode(server_.get());
    EXPECT_EQ(texts(groups()), (QStringList{"A", "B", "D", "E"}));
    EXPECT_EQ(groups()->child(1), b);
    EXPECT_EQ(groups()->child(2), d);
    EXPECT_EQ(b->key(), bKey);
    EXPECT_TRUE(b->expanded());
    EXPECT_EQ(texts(b), (QStringList{"PAYROLL"}));

    listGroups({"A", "E"});
    refresh().RefreshReportGroupsNode(server_.get());
    EXPECT_EQ(texts(groups()), (QStringList{"A", "E"}));
    EXPECT_EQ(window_->Tree().find(bKey), nullptr) << "a removed node's key is free again";

    // Between B and D the server lists A and E: A goes before B, E after D, then B and D go.
    listGroups({"B", "D"});
    refresh().RefreshReportGroupsNode(server_.get());
    listGroups({"A", "E"});
    refresh().RefreshReportGroupsNode(server_.get());
    EXPECT_EQ(texts(groups()), (QStringList{"A", "E"}));

    listGroups({});
    refresh().RefreshReportGroupsNode(server_.get());
    EXPECT_EQ(groups()->children(), 0);
}

TEST_F(TreeRefreshTest, TheFirstMergeTakesThePlaceholderAndCaseOrOrderDoNotDuplicate)
{
    logOn(3);
    ui::TreeNode* all = section("All Reports");
    ASSERT_TRUE(ServerTree::HoldsPlaceholder(all));
    refresh().RefreshAllReportsNode(server_.get());
    EXPECT_EQ(texts(all), (QStringList{"GLEDGER", "INVOICE", "PAYROLL"}));
    EXPECT_EQ(all->child(0)->tag, kinds::Report);
    EXPECT_EQ(all->child(0)->imageKey(), QStringLiteral("Profile"));
    EXPECT_EQ(window_->state().ProfileDescription(server_.get(), QStringLiteral("payroll")),
              QStringLiteral("Payroll register"));

    ui::TreeNode* invoice = all->child(1);
    // A name that differs only in case keeps the node with its own text; a name out of order
    // that no later child has is added after the last child.
    script_->profiles = {
        {"gledger", "Ledger"}, {"INVOICE", "Invoices"}, {"PAYROLL", "Payroll"}, {"ARCHIVE", "Old"}};
    refresh().RefreshAllReportsNode(server_.get());
    EXPECT_EQ(texts(all), (QStringList{"GLEDGER", "INVOICE", "PAYROLL", "ARCHIVE"}));
    EXPECT_EQ(all->child(1), invoice);
    EXPECT_EQ(window_->state().ProfileDescription(server_.get(), QStringLiteral("gledger")),
              QStringLiteral("Ledger"));

    // A profile really named "Dummy" first under its parent is a profile.
    script_->profiles = {{"Dummy", "A real one"}, {"GLEDGER", "Ledger"}};
    refresh().RefreshAllReportsNode(server_.get());
    refresh().RefreshAllReportsNode(server_.get());
    EXPECT_EQ(texts(all), (QStringList{"Dummy", "GLEDGER"}));
}

// A server orders its names by its own code, in which "_" comes after the capitals and
// control characters before a blank; the tree compares names without regard to case. A
// refresh that lists a new name among such names keeps one node for each listed name.
TEST_F(TreeRefreshTest, ARefreshOfNamesTheServerOrdersByItsOwnCodeKeepsOneNodeEach)
{
    struct Case {
        const char* what;
        std::vector<const char*> before;
        std::vector<const char*> after;
    };
    const Case cases[] = {
        {"a name with \"_\" added", {"SALESX", "SALES_2024"}, {"SALESX", "SALES_1", "SALES_2024"}},
        {"one added before it", {"SALESX", "SALES_2024"}, {"SALESA", "SALESX", "SALES_2024"}},
        {"one removed", {"A", "AB", "A_B", "A_C"}, {"AB", "A_B", "A_C"}},
        {"a control character first", {"B", "C"}, {"\001A", "B", "C"}},
        {"names that differ only in case", {"inv", "INV"}, {"inv", "INV", "PAY"}},
    };
    logOn(3);
    ui::TreeNode* all = section("All Reports");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto listTheseProfiles = [&](const std::vector<const char*>& names) {
            script_->profiles.clear();
            QStringList texts;
            for (const char* name : names) {
                script_->profiles.push_back({QString::fromLatin1(name), QStringLiteral("d")});
                texts << QString::fromLatin1(name);
            }
            return texts;
        };
        const QStringList first = listTheseProfiles(c.before);
        refresh().RefreshAllReportsNode(server_.get());
        ASSERT_EQ(texts(all), first);
        std::vector<std::pair<QString, const ui::TreeNode*>> kept;
        for (int i = 0; i < all->children(); ++i)
            kept.emplace_back(all->child(i)->text(), all->child(i));
        const QStringList then = listTheseProfiles(c.after);
        refresh().RefreshAllReportsNode(server_.get());
        EXPECT_EQ(texts(all), then);
        for (const auto& [text, node] : kept)
            for (int i = 0; i < all->children(); ++i)
                if (all->child(i)->text() == text) {
                    EXPECT_EQ(all->child(i), node)
                        << "a surviving node is kept: " << text.toStdString();
                }
    }
}

TEST_F(TreeRefreshTest, AGroupThatListsNothingRefreshesItsServerAndGivesZero)
{
    logOn(1);
    ui::TreeNode* all = section("All Reports");
    all->setExpanded(true); // loads All Reports
    groups()->setExpanded(true);
    ui::TreeNode* hr = child(groups(), QStringLiteral("HR"));
    ASSERT_NE(hr, nullptr);
    hr->setExpanded(true);
    EXPECT_EQ(texts(hr), (QStringList{"PAYROLL"}));
    EXPECT_EQ(refresh().RefreshReportGroup(server_.get(), QStringLiteral("FINANCE")), 2)
        << "FINANCE has no node with a key yet, but its list is read";
    script_->calls.clear();

    script_->groups = {{"FINANCE", {"GLEDGER", "INVOICE"}}, {"HR", {}}};
    script_->profiles.pop_back(); // PAYROLL is gone
    EXPECT_EQ(refresh().RefreshReportGroup(server_.get(), QStringLiteral("HR")), 0);
    EXPECT_EQ(hr->children(), 0);
    EXPECT_EQ(texts(all), (QStringList{"GLEDGER", "INVOICE"})) << "the server was refreshed";
    EXPECT_EQ(script_->callsOf("GetFirstGroup"), 1);

    script_->groups = {{"FINANCE", {"GLEDGER", "INVOICE"}}, {"HR", {"INVOICE"}}};
    script_->calls.clear();
    EXPECT_EQ(refresh().RefreshReportGroup(server_.get(), QStringLiteral("HR")), 1);
    EXPECT_EQ(script_->callsOf("GetFirstGroup"), 0);
}

TEST_F(TreeRefreshTest, CollapsedNodesAreNotRefreshed)
{
    logOn(1);
    ASSERT_TRUE(serverNode()->expanded());
    refresh().RefreshServerNode(server_.get());
    refresh().RefreshExpandedServers();
    EXPECT_TRUE(script_->calls.empty()) << "neither All Reports nor Report Groups is expanded";

    groups()->setExpanded(true);
    script_->calls.clear();
    refresh().RefreshExpandedServers();
    EXPECT_EQ(script_->callsOf("GetFirstGroup"), 1);
    EXPECT_EQ(script_->callsOf("GetFirstReportProfile"), 0);
    refresh().RefreshExpandedReportGroup(server_.get());
    EXPECT_EQ(script_->callsOf("GetFirstReportProfile"), 0) << "no group is expanded";

    serverNode()->setExpanded(false);
    script_->calls.clear();
    refresh().RefreshExpandedServers();
    EXPECT_TRUE(script_->calls.empty()) << "a collapsed server";
}

TEST_F(TreeRefreshTest, ACurrentNodeThatIsRemovedFallsBackOnItsParent)
{
    logOn(1);
    groups()->setExpanded(true);
    ui::TreeNode* hr = child(groups(), QStringLiteral("HR"));
    click(hr);
    ASSERT_EQ(window_->state().mCurrentNode, hr);
    listGroups({"FINANCE"});
    refresh().RefreshReportGroupsNode(server_.get());
    EXPECT_EQ(window_->state().mCurrentNode, groups());
}

// A Client without the page of report profiles in one call: the tree walks it one by one.
class RowByRowClient : public FakeClient {
public:
    using FakeClient::FakeClient;
    HRESULT QueryInterface(com::REFIID iid, void** object) override
    {
        if (iid == qvlink::IReportProfilePage::kIid) {
            *object = nullptr;
            return win::E_NOINTERFACE;
        }
        return FakeClient::QueryInterface(iid, object);
    }
};

// A list of several pages reaches the tree whole and in order, its descriptions kept, from a
// Client that hands out a page in one call (asked once a page) and from one that does not;
// a list that breaks off in its second page leaves the tree as it was and says so, and once
// it no longer does the same refresh lists it.
TEST_F(TreeRefreshTest, AListOfManyPagesIsReadWholeOrNotAtAllFromEitherKindOfClient)
{
    const auto named = [](int i, const char* what) {
        return QStringLiteral("%1%2")
            .arg(QString::fromLatin1(what))
            .arg(i, 5, 10, QLatin1Char('0'));
    };
    const auto listed = [&](int count, int skipped) {
        script_->profiles.clear();
        QStringList names;
        for (int i = 0; i < count; ++i) {
            if (i == skipped) continue;
            script_->profiles.emplace_back(named(i, "P"), named(i, "Description "));
            names << named(i, "P");
        }
        return names;
    };
    constexpr int kCount = 2500; // three pages of the fake's 1000
    const struct {
        const char* what;
        bool pages;
    } clients[] = {{"a page in one call", true}, {"one by one", false}};
    for (const auto& c : clients) {
        SCOPED_TRACE(c.what);
        logOn(1);
        server_->setServerConnection(c.pages ? fakeClient() : fakeClient<RowByRowClient>());
        ui::TreeNode* all = section("All Reports");
        const QStringList first = listed(kCount, -1);
        script_->calls.clear();
        refresh().RefreshAllReportsNode(server_.get());
        ASSERT_EQ(texts(all), first);
        EXPECT_EQ(window_->state().ProfileDescription(server_.get(), named(2499, "P")),
                  named(2499, "Description "));
        EXPECT_EQ(window_->state().ProfileDescription(server_.get(), named(1000, "P")),
                  named(1000, "Description "));
        // Three pages and the end; one by one, every row after the first and the end.
        EXPECT_EQ(script_->callsOf("GetNextReportProfiles"), c.pages ? 4 : 0);
        EXPECT_EQ(script_->callsOf("GetNextReportProfile"), c.pages ? 0 : kCount);

        // P01200 is gone, but the list breaks off after 1500 rows.
        const QStringList then = listed(kCount, 1200);
        script_->listFailsAfter["ReportProfile"] = 1500;
        const auto boxes = boxTexts().size();
        boxes_->answer(ui::vbOK);
        refresh().RefreshAllReportsNode(server_.get());
        ASSERT_EQ(boxTexts().size(), boxes + 1);
        EXPECT_TRUE(boxTexts().back().startsWith(
            QStringLiteral("Unable to list the report profiles of server SERVER1.")))
            << boxTexts().back().toStdString();
        EXPECT_EQ(texts(all), first) << "what the tree showed stays";
        EXPECT_EQ(window_->state().ProfileDescription(server_.get(), named(1200, "P")),
                  named(1200, "Description "));

        script_->listFailsAfter.clear();
        refresh().RefreshAllReportsNode(server_.get());
        EXPECT_EQ(boxTexts().size(), boxes + 1) << "no further box";
        EXPECT_EQ(texts(all), then);
    }
}

} // namespace
} // namespace desk::test
