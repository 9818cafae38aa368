// The demo catalogue's whole tree, walked as a system administrator through QvLink itself
// against the stand-in server: every section expanded and shown, every report profile's
// versions, every group's profiles.
#include "desk/common/tests/DemoServer.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace desk::test {
namespace {

// Walks the demo catalogue's tree the way a user would and checks what the tree and the list
// beside it show. A test loads a window, logs on through demo_ to get the server's node, then
// expands nodes to fill the tree and clicks them to fill the list. The static helpers turn both
// into plain string lists, so a whole section is compared in one expectation.
class TreeWalkTest : public MainWindowTest {
protected:
    // A null node gives an empty list, so a failed lookup shows up as a mismatch instead of a
    // crash.
    static QStringList texts(const ui::TreeNode* node)
    {
        QStringList list;
        for (int i = 0; node && i < node->children(); ++i)
            list << node->child(i)->text();
        return list;
    }
    // Searches direct children only, with an exact, case-sensitive match. A null node gives null,
    // which lets lookups be nested: a missing section makes the inner result null as well.
    static ui::TreeNode* child(const ui::TreeNode* node, const QString& text)
    {
        for (int i = 0; node && i < node->children(); ++i)
            if (node->child(i)->text() == text) return node->child(i);
        return nullptr;
    }
    // List items count from 1 while the returned strings count from 0. Column 0 is the item's own
    // text; the other columns are read as its subitems.
    QStringList rows(const frmReportSelMain& window, int column = 0) const
    {
        QStringList list;
        for (int i = 1; i <= window.List().count(); ++i)
            list << (column ? window.List().item(i)->subItem(column)
                            : window.List().item(i)->text());
        return list;
    }
    // The DEMO server's node once ADMIN has logged on and the tree is built; none when the
    // logon fails.
    ui::TreeNode* logOnAsAdministrator(frmReportSelMain& window)
    {
        auto demo = window.state().mServers.find(DemoServer::name());
        if (!demo || !demo_.logOn(*demo, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")))
            return nullptr;
        // The tree is built only after the logon has succeeded, and the node is then looked up by
        // the key that the server tree gives for DEMO.
        window.serverTree().BuildServerTree(*demo);
        return window.Tree().find(window.serverTree().ServerKey(QStringLiteral("DEMO")));
    }
    static void click(frmReportSelMain& window, ui::TreeNode* node)
    {
        // The node is selected before the handler is called, so NodeClick runs with the selection
        // already in place.
        window.Tree().setSelectedItem(node);
        window.NodeClick(node);
    }

    // As a fixture member it outlives the window, which is a local of each test body.
    DemoServer demo_;
};

TEST_F(TreeWalkTest, TheDemoCataloguesWholeTree)
{
    const auto window = load();
    ui::TreeNode* server = logOnAsAdministrator(*window);
    ASSERT_NE(server, nullptr);

    const QStringList profiles{"COMMISS", "DELIVER", "GLEDGER", "INVOICE", "OLDINV", "PAYROLL",
                               "SALESRP", "STAFF",   "STMTS",   "STOCK",   "TRIALBL"};
    ui::TreeNode* all = child(server, QStringLiteral("All Reports"));
    // Expanding loads the section's children, so it has to come before they are read or looked up
    // by name.
    all->setExpanded(true);
    EXPECT_EQ(texts(all), profiles);
    click(*window, all);
    EXPECT_EQ(rows(*window), profiles);
    EXPECT_TRUE(rows(*window, 1).contains(QStringLiteral("Monthly payroll register")));

    for (const QString& profile : profiles) {
        SCOPED_TRACE(profile.toStdString());
        click(*window, child(all, profile));
        // With at least two versions, the order check below has a pair to compare.
        EXPECT_GE(window->List().count(), 2);
        EXPECT_LE(window->List().count(), 50) << "the retrieval limit";
        // Column 4 is compared as text and must strictly fall, so a repeated number fails too.
        // Text order matches numeric order only at equal width: "10" followed by "9" would fail,
        // as "1" sorts before "9".
        const QStringList numbers = rows(*window, 4);
        for (int i = 1; i < numbers.size(); ++i)
            EXPECT_GT(numbers[i - 1].compare(numbers[i]), 0) << "newest first";
        EXPECT_TRUE(window->lblList().text().startsWith(QStringLiteral(" Contents of: ") + profile +
                                                        QStringLiteral(" - ")));
    }

    ui::TreeNode* groups = child(server, QStringLiteral("Report Groups"));
    groups->setExpanded(true);
    EXPECT_EQ(texts(groups), (QStringList{"ARCHIVE", "FINANCE", "HR", "OPERATNS", "SALES"}));
    // A profile may belong to several groups: INVOICE is expected under both FINANCE and SALES,
    // each time as a child of that group's own node.
    const std::pair<const char*, QStringList> members[] = {
        {"ARCHIVE", {"OLDINV"}},
        {"FINANCE", {"GLEDGER", "INVOICE", "PAYROLL", "STMTS", "TRIALBL"}},
        {"HR", {"PAYROLL", "STAFF"}},
        {"OPERATNS", {"DELIVER", "STOCK"}},
        {"SALES", {"COMMISS", "INVOICE", "SALESRP", "STMTS"}},
    };
    for (const auto& [group, expected] : members) {
        SCOPED_TRACE(group);
        ui::TreeNode* node = child(groups, QString::fromLatin1(group));
        node->setExpanded(true);
        EXPECT_EQ(texts(node), expected);
        click(*window, node);
        EXPECT_EQ(rows(*window), expected);
        click(*window, node->firstChild());
        EXPECT_GE(window->List().count(), 2) << "a profile's versions from its group";
    }

    const std::pair<const char*, QStringList> sections[] = {
        {"Master Indexes", {"CUSTNO", "REGION"}},
        {"Custom Indexes", {"101"}},
        {"Import Profiles", {"INVIMP", "PAYIMP", "STKIMP"}},
    };
    // These sections are clicked without being expanded; their entries are checked in the list
    // alone.
    for (const auto& [name, expected] : sections) {
        SCOPED_TRACE(name);
        click(*window, child(server, QString::fromLatin1(name)));
        EXPECT_EQ(rows(*window), expected);
    }
    click(*window, child(server, QStringLiteral("User Profiles")));
    EXPECT_EQ(window->List().count(), 8);
    EXPECT_TRUE(rows(*window).contains(QStringLiteral("CLERK")));
    // The two access group nodes sit one level deeper, so they are looked up under Security Groups
    // and not under the server.
    ui::TreeNode* security = child(server, QStringLiteral("Security Groups"));
    click(*window, child(security, QStringLiteral("Page Access Groups")));
    EXPECT_EQ(rows(*window), QStringList{"PAYVIEW"});
    EXPECT_EQ(rows(*window, 1), QStringList{"Payroll readers"});
    click(*window, child(security, QStringLiteral("User Access Groups")));
    EXPECT_EQ(rows(*window), QStringList{"LEADS"});
    click(*window, child(server, QStringLiteral("Command Security")));
    EXPECT_EQ(window->List().count(), 4);
    // No message box may have been raised at any point of the walk, which also catches an error
    // that left the lists intact.
    EXPECT_TRUE(boxes_->boxes().empty());
}

// A first run, at two fonts and two scales: the window opens wide enough for the tree's
// names and the version list's texts, measured against the font the window shows.
class FirstRunTest : public TreeWalkTest,
                     public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override
    {
        // The application font is shared by the whole process; without this, later tests would run
        // with this case's size.
        QApplication::setFont(font_);
        TreeWalkTest::TearDown();
    }
    static void expandAll(ui::TreeNode* node)
    {
        // A node is expanded before its children are counted, because expanding may replace what
        // is under it.
        node->setExpanded(true);
        for (int i = 0; i < node->children(); ++i)
            expandAll(node->child(i));
    }
    // The width a column's texts take, its caption included.
    static int textsWidth(QTreeView& view, int column)
    {
        // QTreeView makes sizeHintForColumn protected, while its base QAbstractItemView has it
        // public, hence the cast.
        return std::max(static_cast<QAbstractItemView&>(view).sizeHintForColumn(column),
                        view.header()->sectionSizeHint(column));
    }

    // Read when the fixture is constructed, before the test body changes the font.
    QFont font_ = QApplication::font();
};

// Each pair is a font size in points and a DPI; 192 is twice the scale of 96.
INSTANTIATE_TEST_SUITE_P(FontsAndScales, FirstRunTest,
                         ::testing::Values(std::pair{9, 96}, std::pair{9, 192}, std::pair{14, 96},
                                           std::pair{14, 192}));

TEST_P(FirstRunTest, TheWindowShowsTheTreesNamesAndTheVersionListWhole)
{
    QFont font = font_;
    font.setPointSize(GetParam().first);
    // Font and DPI are both set before the window is loaded, so that its opening size is worked
    // out from them.
    QApplication::setFont(font);
    const gdi::ScopedDpi dpi(GetParam().second);
    const auto window = load();
    window->show();
    ui::TreeNode* server = logOnAsAdministrator(*window);
    ASSERT_NE(server, nullptr);
    expandAll(server);
    // Lets pending layout and resize events run, so the widths measured below are settled ones.
    QCoreApplication::processEvents();
    ui::TreeView& tree = window->Tree();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // A window as wide as the screen shares it: the list's columns first, as its right ones
    // say what a version is; the tree keeps a quarter of the window at least.
    const bool screenFull = window->frameGeometry().width() >= room.width();
    if (!screenFull) {
        EXPECT_LE(textsWidth(tree, 0), tree.viewport()->width()) << "a name of the tree is cut";
    }
    // The smaller of the two needs applies, less 2 pixels of tolerance: with names 400 wide in a
    // window of 1200, the tree must be at least min(400, 300) - 2 = 298.
    EXPECT_GE(tree.width(), std::min(textsWidth(tree, 0), window->width() / 4) - 2);

    click(*window, child(child(server, QStringLiteral("All Reports")), QStringLiteral("INVOICE")));
    QCoreApplication::processEvents();
    ui::ListView& list = window->List();
    ASSERT_GE(list.count(), 2);
    int columns = 0;
    for (int c = 0; c < list.columnCount(); ++c) {
        EXPECT_GE(list.header()->sectionSize(c), textsWidth(list, c)) << "column " << c;
        columns += list.header()->sectionSize(c);
    }
    // As wide as the columns need, or as the screen allows once the tree gave its room.
    if (!screenFull || tree.width() > window->frameGeometry().width() / 4) {
        EXPECT_LE(columns, list.viewport()->width()) << "the columns go past the window";
    }
    // However wide the texts are, the window's frame must stay inside the usable screen area.
    EXPECT_TRUE(room.contains(window->frameGeometry()));
}

} // namespace
} // namespace desk::test
