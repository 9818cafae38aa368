// The toolbar's buttons: New where the kind's menu offers it, Up 1 Level, the two sorts that
// leave the remembered order alone, Properties (and File > Properties) by kind, and Print.
#include "desk/mainwin/tests/CatalogueFixture.h"
#include "platform/ui/Menu.h"
#include "testing/RecordingPrinter.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Presses toolbar buttons by key on a main window that has logged on, and checks what changed in
// the tree, the list, the recorded menu commands or the print dialog. The tests log on at a level,
// click a node or a row to make it current, and then press, because a button acts on the current
// selection. Where the question is which command ran, record() must come before the press: it puts
// a recorder in place of the menu item's handler, and ran_ then holds the names in the order they
// ran.
class ToolbarTest : public CatalogueTest {
protected:
    // The versions are scripted before a test logs on, so PAYROLL lists the three rows that the
    // sorting and version tests count on.
    ToolbarTest() { script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(3); }

    void press(const char* key)
    {
        window_->toolbarCommands().ButtonClick(QString::fromLatin1(key));
    }
    // Replaces the item's handler, so the real command does not run and a press leaves just the
    // name behind.
    void record(const char* item)
    {
        const QString name = QString::fromLatin1(item);
        window_->menus().item(name).onClick = [this, name] { ran_ << name; };
    }
    // The section is expanded before the lookup, so that its profiles are there to be found.
    ui::TreeNode* profile(const char* name)
    {
        section("All Reports")->setExpanded(true);
        return child(section("All Reports"), QString::fromLatin1(name));
    }
    QStringList versionNumbers() const
    {
        // The texts are trimmed so that blanks put around a number for display do not matter to
        // the comparison.
        QStringList numbers;
        for (const QString& text : rows(4))
            numbers << text.trimmed();
        return numbers;
    }

    QStringList ran_;
};

TEST_F(ToolbarTest, UpOneLevelListsTheParentOfTheCurrentNode)
{
    logOn(1);
    ui::TreeNode* root = window_->state().mNetworkNode;
    click(root);
    press("up1lvl");
    EXPECT_EQ(window_->state().mCurrentNode, root) << "nothing above the root";

    click(serverNode());
    press("Up1lvl");
    EXPECT_EQ(window_->state().mCurrentNode, root);
    EXPECT_EQ(window_->Tree().selectedItem(), root);
    EXPECT_EQ(rows(), QStringList{"SERVER1"});
    EXPECT_EQ(window_->CurrentSelectionKind(), kinds::Network);

    // From a version row: the report profile's parent, not the profile.
    click(profile("PAYROLL"));
    ASSERT_EQ(window_->List().count(), 3);
    clickRow(rows().front());
    ASSERT_EQ(window_->CurrentSelectionKind(), kinds::Version);
    press("Up1lvl");
    EXPECT_EQ(window_->state().mCurrentNode, section("All Reports"));
    EXPECT_EQ(window_->Tree().selectedItem(), section("All Reports"));
    EXPECT_EQ(rows(), (QStringList{"GLEDGER", "INVOICE", "PAYROLL"}));
}

TEST_F(ToolbarTest, SortingChangesTheListAndNotTheOrderRememberedForItsKind)
{
    logOn(3);
    click(profile("PAYROLL"));
    ASSERT_EQ(versionNumbers(), (QStringList{"3", "2", "1"})) << "newest first";
    ASSERT_NE(window_->state().SortOf(kinds::Report), nullptr);
    // A copy, since SortOf() returns a pointer into the window's state and a change made there by
    // the sorts would otherwise show on both sides of the comparison.
    const ListSortEntry remembered = *window_->state().SortOf(kinds::Report);

    press("SortA");
    EXPECT_EQ(versionNumbers(), (QStringList{"1", "2", "3"}));
    click(profile("PAYROLL"));
    EXPECT_EQ(versionNumbers(), (QStringList{"1", "2", "3"})) << "no refill for the same node";
    press("SortD");
    EXPECT_EQ(versionNumbers(), (QStringList{"3", "2", "1"}));
    // Leaves the list ascending, the opposite of the remembered order, so that 3, 2, 1 after
    // Refresh can come only from a refill in that order.
    press("SortA");
    const ListSortEntry after = *window_->state().SortOf(kinds::Report);
    EXPECT_EQ(after.SortKey, remembered.SortKey);
    EXPECT_EQ(after.SortOrder, remembered.SortOrder);

    press("Refresh");
    EXPECT_EQ(versionNumbers(), (QStringList{"3", "2", "1"})) << "the remembered order again";
}

TEST_F(ToolbarTest, NewRunsWhereTheKindsMenuOffersItsNewItem)
{
    for (const std::int32_t level : {1, 2}) {
        SCOPED_TRACE(level);
        // The names from the level 1 round would otherwise still be there in the level 2 round.
        ran_.clear();
        logOn(level);
        record("mnuNetworkAddServer");
        record("mnuReportGroupsNew");
        record("mnuUserNew");
        record("mnuReportProfileNew");
        click(window_->state().mNetworkNode);
        press("New");
        click(section("Report Groups"));
        press("New");
        click(section("User Profiles"));
        press("New");
        click(section("All Reports"));
        press("New");
        // Four presses on four nodes: level 1 runs four commands, while at level 2 the presses on
        // Report Groups and All Reports leave nothing in ran_.
        if (level == 1)
            EXPECT_EQ(ran_, (QStringList{"mnuNetworkAddServer", "mnuReportGroupsNew", "mnuUserNew",
                                         "mnuReportProfileNew"}));
        else
            EXPECT_EQ(ran_, (QStringList{"mnuNetworkAddServer", "mnuUserNew"}));
    }
}

TEST_F(ToolbarTest, OpenExpandsAContainerAndOpensAVersion)
{
    logOn(3);
    ui::TreeNode* groups = section("Report Groups");
    click(groups);
    // Collapsed again after the click, so that the expansion checked below is the work of the
    // button.
    groups->setExpanded(false);
    press("Open");
    EXPECT_TRUE(groups->expanded());

    record("mnuVersionOpen");
    click(profile("PAYROLL"));
    clickRow(rows().front());
    press("Open");
    EXPECT_EQ(ran_, QStringList{"mnuVersionOpen"});
}

TEST_F(ToolbarTest, PropertiesAndFilePropertiesRunTheKindsPropertiesCommand)
{
    logOn(1);
    for (const char* item : {"mnuServerProperties", "mnuGroupProperties", "mnuVersionProperties"})
        record(item);
    click(section("All Reports"));
    press("Properties");
    click(section("Report Groups"));
    press("Properties");
    EXPECT_TRUE(ran_.isEmpty()) << "nothing for All Reports and Report Groups";

    click(serverNode());
    press("Properties");
    // The same server node through the File menu, which accounts for the second
    // mnuServerProperties in the expected list.
    window_->menus().item(QStringLiteral("mnuFileProperties")).click();
    section("Report Groups")->setExpanded(true);
    click(child(section("Report Groups"), QStringLiteral("FINANCE")));
    press("Properties");
    click(profile("PAYROLL"));
    clickRow(rows().front());
    EXPECT_TRUE(window_->menus().item(QStringLiteral("mnuFileProperties")).enabled());
    window_->menus().item(QStringLiteral("mnuFileProperties")).click();
    EXPECT_EQ(ran_, (QStringList{"mnuServerProperties", "mnuServerProperties", "mnuGroupProperties",
                                 "mnuVersionProperties"}));
}

TEST_F(ToolbarTest, PrintAsksForThePrinterAndCancelPrintsNothing)
{
    logOn(1);
    const qvtest::RecordingPrinter printer;
    click(section("All Reports"));
    // The answer is arranged before the press, because the dialog asks for it while the button's
    // command is still running.
    commonDialogs_->cancel(ui::CommonDialogKind::Printer);
    press("Print");
    ASSERT_EQ(commonDialogs_->shown().size(), 1u);
    EXPECT_EQ(commonDialogs_->shown()[0].data.Flags, 0x100040);
    EXPECT_TRUE(commonDialogs_->shown()[0].data.PrinterDefault);
    EXPECT_TRUE(printer.context().calls().empty());
}

} // namespace
} // namespace desk::test
