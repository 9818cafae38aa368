// The list pane: what each kind of node lists, the version list with its retrieval limit,
// custom indexes, captions, and the sort a kind remembers.
#include "desk/mainwin/VersionRows.h"
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "platform/ui/Settings.h"
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Reads the window as a user sees it: a profile's node in the tree, the caption over the list, and
// the item count in the status bar.
class ListFillTest : public CatalogueTest {
protected:
    // All Reports is expanded before its child is looked up, so that the profile's node is there
    // to be found.
    ui::TreeNode* profileNode(const char* name)
    {
        ui::TreeNode* all = section("All Reports");
        all->setExpanded(true);
        return child(all, QString::fromLatin1(name));
    }
    QString caption() const { return window_->lblList().text(); }
    QString itemCount() const { return window_->Statusbar().panel(2).text(); }
};

TEST_F(ListFillTest, APlaceholderNodeIsFilledWhenShownAndASecondClickAsksNothing)
{
    logOn(3);
    ui::TreeNode* all = section("All Reports");
    click(all);
    EXPECT_EQ(rows(), (QStringList{"GLEDGER", "INVOICE", "PAYROLL"}));
    EXPECT_EQ(rows(1),
              (QStringList{"General ledger", "Customer invoice register", "Payroll register"}));
    EXPECT_EQ(window_->List().item(1)->tag, kinds::Report);
    EXPECT_EQ(caption(), QStringLiteral(" Contents of: All Reports"));
    EXPECT_EQ(itemCount(), QStringLiteral("3 item(s)"));
    EXPECT_EQ(window_->state().mCurrentServer, server_);
    EXPECT_EQ(window_->windowTitle(),
              QStringLiteral("Quivra - Report Servers\\SERVER1\\All Reports"));

    // Forgets the calls of the first fill, so the empty map below proves that the second click
    // made no counted call.
    script_->calls.clear();
    click(all);
    EXPECT_TRUE(script_->calls.empty()) << "the list shows that node already";
    EXPECT_EQ(rows().size(), 3);

    // F5 refills it from the server.
    ui::KeyCode key = ui::vbKeyF5;
    window_->treeEvents().TreeKeyDown(key, 0);
    // One opening call means one walk: the refill did not ask for the profiles twice.
    EXPECT_EQ(script_->callsOf("GetFirstReportProfile"), 1);
    EXPECT_EQ(rows().size(), 3);

    // Report groups, then a group's profiles with their descriptions.
    click(section("Report Groups"));
    EXPECT_EQ(rows(), (QStringList{"FINANCE", "HR"}));
    ui::TreeNode* finance = child(section("Report Groups"), QStringLiteral("FINANCE"));
    click(finance);
    EXPECT_EQ(rows(), (QStringList{"GLEDGER", "INVOICE"}));
    EXPECT_EQ(rows(1), (QStringList{"General ledger", "Customer invoice register"}));
    EXPECT_EQ(window_->state().mstrGroupName, QStringLiteral("FINANCE"));
    // A group's key extends the key of the node above it, which ties it to its own server's
    // branch.
    EXPECT_EQ(finance->key(),
              section("Report Groups")->key() + QStringLiteral(";#:Group:#FINANCE"));
}

TEST_F(ListFillTest, AnEmptyGroupIsCaptionedWithItsOwnName)
{
    // For this group the client reports the end at once, just as it does for a deleted one; the
    // node may stay because the server still lists the group. The next test shows the other case.
    script_->groups.push_back({"EMPTY", {}});
    logOn(1);
    // Another node is shown first, so a caption left over from it would be noticed.
    click(section("All Reports"));
    ui::TreeNode* groups = section("Report Groups");
    groups->setExpanded(true);
    click(child(groups, QStringLiteral("EMPTY")));
    EXPECT_EQ(rows().size(), 0);
    EXPECT_EQ(itemCount(), QStringLiteral("0 item(s)"));
    EXPECT_EQ(caption(), QStringLiteral(" Contents of: EMPTY"));
}

TEST_F(ListFillTest, AGroupDeletedOnTheServerLeavesTheListWithoutItsNode)
{
    logOn(1);
    ui::TreeNode* groups = section("Report Groups");
    groups->setExpanded(true);
    ui::TreeNode* hr = child(groups, QStringLiteral("HR"));
    // The node's profiles have not been fetched yet, so the click below has to ask the server and
    // can find the group gone. A node filled earlier would not test this.
    ASSERT_TRUE(ServerTree::HoldsPlaceholder(hr));
    // Another administrator deleted HR: it lists nothing, and the server lists it no more.
    script_->groups = {{"FINANCE", {"GLEDGER", "INVOICE"}}};
    click(hr);
    EXPECT_EQ(texts(groups), QStringList{"FINANCE"});
    // The parent becomes the current node, yet the list stays empty until the parent itself is
    // clicked.
    EXPECT_EQ(window_->state().mCurrentNode, groups);
    EXPECT_EQ(rows().size(), 0);
    click(groups);
    EXPECT_EQ(rows(), QStringList{"FINANCE"});
}

TEST_F(ListFillTest, VersionsAreListedNewestFirstUpToTheRetrievalLimit)
{
    // More versions than the limit of 50 that holds when nothing is set, so each limit tried below
    // really cuts the list, and All is seen to lift it.
    script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(120);
    logOn(3);
    ui::TreeNode* payroll = profileNode("PAYROLL");
    // Shows PAYROLL afresh under the given limits and returns the number of rows. The settings are
    // removed first, so that no case inherits the limit of the one before; a null argument leaves
    // that setting absent.
    const auto limitOf = [&](const char* own, const char* serverDefault) {
        ui::DeleteSetting(QStringLiteral("SERVER1\\Reports\\PAYROLL"));
        ui::DeleteSetting(QStringLiteral("SERVER1\\AllReports"));
        if (own)
            ui::SaveSetting(QStringLiteral("SERVER1\\Reports\\PAYROLL"),
                            QStringLiteral("RetrievalLimit"), QString::fromLatin1(own));
        // The limit dialog writes the default under a name with a trailing backslash.
        if (serverDefault)
            ui::SaveSetting(QStringLiteral("SERVER1\\AllReports\\"),
                            QStringLiteral("RetrievalLimit"), QString::fromLatin1(serverDefault));
        // The counts checked after a case are thus those of its click alone.
        script_->calls.clear();
        // The list would otherwise count as showing PAYROLL already, and a second click on the
        // same node asks the server nothing.
        window_->state().mstrListKey.clear();
        click(payroll);
        return window_->List().count();
    };
    EXPECT_EQ(limitOf(nullptr, nullptr), 50);
    // GetLastVersion brings the first row, 49 calls the other 49, and the fiftieth goes past the
    // limit.
    EXPECT_EQ(script_->callsOf("GetPrevVersion"), 50) << "one further call after the limit";
    EXPECT_EQ(limitOf(nullptr, "7"), 7);
    EXPECT_EQ(limitOf("3", "7"), 3) << "the profile's own limit first";
    // A text that gives no limit of its own falls back to the server's 7. The 0 tried below is a
    // real limit and does not fall back.
    EXPECT_EQ(limitOf("empty", "7"), 7);
    EXPECT_EQ(limitOf("All", nullptr), 120);
    EXPECT_EQ(limitOf("0", "7"), 0);
    EXPECT_EQ(script_->callsOf("GetLastVersion"), 1) << "asked even with a limit of 0";
    // With neither limit usable one might expect the 50 of the first case, but this text means no
    // rows at all.
    EXPECT_EQ(limitOf("none", nullptr), 0);

    limitOf("4", nullptr);
    // The numbers are padded to ten characters, so that comparing them as text also gives their
    // numeric order: 99 comes before 100.
    EXPECT_EQ(rows(4), (QStringList{"       120", "       119", "       118", "       117"}));
    // Made of the catalogue date, 20240000 + 120, and the first four digits of the catalogue time
    // 08300000.
    EXPECT_EQ(rows(0).front(), QStringLiteral("20240120 0830"));
    EXPECT_EQ(rows(1).front(), QStringLiteral("2024-01-05"));
    EXPECT_EQ(rows(2).front(), QStringLiteral("08:30"));
    EXPECT_EQ(window_->List().item(1)->tag, kinds::Version);
    EXPECT_EQ(window_->List().item(1)->smallIcon(), QStringLiteral("Version"));
    EXPECT_TRUE(window_->List().multiSelect());
    EXPECT_EQ(caption(), QStringLiteral(" Contents of: PAYROLL - Payroll register"));
    EXPECT_EQ(window_->state().mstrReportName, QStringLiteral("PAYROLL"));
    // The profile was reached through All Reports, so that name stands in place of a group's.
    EXPECT_EQ(window_->state().mstrGroupName, QStringLiteral("All Reports"));
}

TEST_F(ListFillTest, SizesShowUnsignedAndSortByNumber)
{
    std::vector<CatalogueVersion> versions = versionsUpTo(4);
    versions[0].fileSize = 0;
    versions[1].fileSize = 900;
    // Does not fit a signed 32-bit number and arrives as -1294967296. The window has to read it
    // back as unsigned to show and sort it rightly.
    versions[2].fileSize = static_cast<std::int32_t>(3000000000u); // above 2 GiB
    versions[3].fileSize = 12000;
    script_->versions[QStringLiteral("PAYROLL")] = versions;
    logOn(3);
    click(profileNode("PAYROLL"));
    // Taken from the system's locale, so the expected texts hold whatever separator the machine
    // uses.
    const QString sep = QLocale::system().groupSeparator();
    const QString big = versionSizeText(3000000000u);
    // Newest first, hence the reverse of the order above. A size of 0 shows as blank.
    EXPECT_EQ(rows(3), (QStringList{"12" + sep + "000", big, "900", ""}));

    // The Size header: sorted by the number, the order toggling on each click.
    window_->treeEvents().ListColumnClick(window_->List().column(4));
    // As text, 12 000 would come before 900; the blank sorts as the 0 it stands for.
    EXPECT_EQ(rows(3), (QStringList{"", "900", "12" + sep + "000", big}));
    window_->treeEvents().ListColumnClick(window_->List().column(4));
    EXPECT_EQ(rows(3), (QStringList{big, "12" + sep + "000", "900", ""}));

    // The sorting has moved the rows, so the large version is found by its size text and not by
    // its place.
    for (int i = 1; i <= window_->List().count(); ++i)
        if (window_->List().item(i)->subItem(3) == big)
            window_->treeEvents().ListItemClick(window_->List().item(i));
    EXPECT_EQ(window_->state().mlVersion, 3);
    // The chosen version's size is kept as the positive number, not as the negative one it
    // travelled as.
    EXPECT_EQ(window_->state().mlVersionSize, 3000000000);
}

TEST_F(ListFillTest, AKindRemembersItsSortAcrossFills)
{
    script_->groups = {{"FINANCE", {"GLEDGER", "INVOICE"}}, {"HR", {"PAYROLL", "AUDIT"}}};
    // Added last in the server's order, so finding it at the front of All Reports shows that this
    // list is sorted, and ascending.
    script_->profiles.push_back({"AUDIT", "Audit trail"});
    logOn(1);
    ui::TreeNode* groups = section("Report Groups");
    groups->setExpanded(true);
    click(child(groups, QStringLiteral("FINANCE")));
    EXPECT_EQ(rows(), (QStringList{"GLEDGER", "INVOICE"}));
    // The list is ascending by name already, so a click on that header turns it to descending.
    window_->treeEvents().ListColumnClick(window_->List().column(1));
    EXPECT_EQ(rows(), (QStringList{"INVOICE", "GLEDGER"}));
    click(child(groups, QStringLiteral("HR")));
    EXPECT_EQ(rows(), (QStringList{"PAYROLL", "AUDIT"})) << "another group, sorted the same way";
    click(section("All Reports"));
    EXPECT_EQ(rows().front(), QStringLiteral("AUDIT")) << "another kind keeps its own";

    // A server's list is never sorted, nor by a column click.
    click(serverNode());
    // Taken before the header click, to show that the click leaves the order of the sections as it
    // was.
    const QStringList sections = rows();
    EXPECT_EQ(sections.front(), QStringLiteral("All Reports"));
    window_->treeEvents().ListColumnClick(window_->List().column(1));
    EXPECT_EQ(rows(), sections);
    EXPECT_EQ(window_->Statusbar().panel(1).text(), QStringLiteral("ADMIN"));
}

TEST_F(ListFillTest, ServerListsOfIndexesProfilesUsersAndGroups)
{
    // The trailing blanks stand for padded names: the rows are expected without them. ACCOUNT is
    // written second but expected first, since these lists are sorted.
    script_->masterIndexes = {"CUSTNO  ", "ACCOUNT"};
    script_->importProfiles = {"INVIMP "};
    script_->users = {{"CLERK  ", "Carl Clerk"}, {"ADMIN", "Ada"}};
    script_->securityGroups = {{"PAYVIEW ", "Payroll readers"}};
    script_->supervisorGroups = {{"LEADS", "Team leads"}};
    logOn(1);
    // One section of the server with what its list should show. The parent is null for a section
    // directly under the server; the second column is blank for kinds that have no description.
    struct Case {
        const char* section;
        const char* parent;
        QStringList texts;
        QStringList second;
        const QString& tag;
        const char* icon;
    };
    const Case cases[] = {
        {"Master Indexes",
         nullptr,
         {"ACCOUNT", "CUSTNO"},
         {"", ""},
         kinds::MasterIndex,
         "MasterIndex"},
        {"Import Profiles", nullptr, {"INVIMP"}, {""}, kinds::ImportProfile, "ImportProfile"},
        {"User Profiles", nullptr, {"ADMIN", "CLERK"}, {"Ada", "Carl Clerk"}, kinds::User, "User"},
        {"Page Access Groups",
         "Security Groups",
         {"PAYVIEW"},
         {"Payroll readers"},
         kinds::PageAccessGroup,
         "Data Access Group"},
        {"User Access Groups",
         "Security Groups",
         {"LEADS"},
         {"Team leads"},
         kinds::UserAccessGroup,
         "User Access Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        ui::TreeNode* node = c.parent ? child(section(c.parent), QString::fromLatin1(c.section))
                                      : section(c.section);
        // Stops the test here if the section is not in the tree, before a null node is clicked.
        ASSERT_NE(node, nullptr);
        click(node);
        EXPECT_EQ(rows(), c.texts);
        EXPECT_EQ(rows(1), c.second);
        EXPECT_EQ(window_->List().item(1)->tag, c.tag);
        EXPECT_EQ(window_->List().item(1)->smallIcon(), QString::fromLatin1(c.icon));
        EXPECT_EQ(caption(), QStringLiteral(" Contents of: ") + QString::fromLatin1(c.section));
    }
    click(section("Security Groups"));
    EXPECT_EQ(rows(), (QStringList{"Page Access Groups", "User Access Groups"}));
    click(section("Command Security"));
    EXPECT_EQ(rows().size(), 4);
    EXPECT_FALSE(window_->List().isSorted());
}

TEST_F(ListFillTest, CustomIndexesListOneRowPerIdTheFirstProfileWinning)
{
    script_->customIndexes[QStringLiteral("GLEDGER")] = {"101", "Ledger lookup  "};
    // The same id as GLEDGER's: its row must not appear twice, nor replace the description already
    // listed.
    script_->customIndexes[QStringLiteral("INVOICE")] = {"101", "Invoices"};
    script_->customIndexes[QStringLiteral("PAYROLL")] = {"7", "Payroll by employee"};
    logOn(3);
    click(section("Custom Indexes"));
    // The ids are not put in number order, or 7 would come first.
    EXPECT_EQ(rows(), (QStringList{"101", "7"}));
    EXPECT_EQ(rows(1), (QStringList{"Ledger lookup", "Payroll by employee"}));
    EXPECT_EQ(window_->List().item(1)->key(), QStringLiteral("ID101"));
    EXPECT_EQ(window_->List().item(1)->tag, kinds::CustomIndex);
    // Each profile is asked, INVOICE too: that its id is a repeat is known only from the answer.
    EXPECT_EQ(script_->callsOf("GetCIDInfoReport"), 3);
    clickRow(QStringLiteral("7"));
    EXPECT_EQ(window_->state().mstrCustomIndexID, QStringLiteral("7"));
    EXPECT_EQ(window_->state().mstrCustomIndexDesc, QStringLiteral("Payroll by employee"));
}

TEST_F(ListFillTest, AServerThatIsNotLoggedOnListsNothing)
{
    logOn(3);
    // Logging on and then off leaves a server node that has been in use; clearing it removes what
    // was listed under it, so the click starts from a bare node.
    server_->Logoff();
    window_->serverTree().ClearServerNode(serverNode());
    click(serverNode());
    EXPECT_EQ(rows().size(), 0);
    EXPECT_EQ(itemCount(), QStringLiteral("0 item(s)"));
    // This panel names the logged-on user, so it must be blank now.
    EXPECT_EQ(window_->Statusbar().panel(1).text(), QString());
}

} // namespace
} // namespace desk::test
