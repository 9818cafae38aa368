// The tree view as the main window's server tree uses it: keyed nodes, sorted children,
// placeholder nodes loaded on expansion, hit tests and clicks in twips.
#include "platform/ui/TreeView.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/tests/ControlErrorOf.h"
#include "testing/QtPrinters.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

using test::errorOf;

// Puts a keyed tree widget through its own calls, through the Qt model under it and through real
// key and mouse events. The fixture gives an empty tree a stock image list and the tests add the
// nodes they need. This helper reads the order of children straight from the Qt items, so
// placement is checked apart from the nodes' own sibling calls. Refusals are compared as error
// codes, mostly followed by a check that the tree is unchanged. Tests that need rows on screen
// show the tree first.
QStringList childTexts(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest()
    {
        tree.setImageList(&images);
        tree.resize(300, 240);
    }

    // Pending events are run so that the tree is shown and laid out before a test reads row
    // rectangles or sends input.
    void show()
    {
        tree.show();
        QCoreApplication::processEvents();
    }

    // Declared before the tree, so it is destroyed after it: the tree is handed the list's
    // address.
    ImageList images = ImageList::stock({"Network", "Server", "AllReports"});
    TreeView tree;
};

TEST_F(TreeViewTest, KeysAreUniqueWithoutRegardToCaseAndFreedWithTheirSubtree)
{
    TreeNode* root = tree.add(nullptr, Relationship::Last, "#:Network:#Report Servers",
                              "Report Servers", "Network");
    TreeNode* server = tree.add(root, Relationship::Child, "srv;A", "A", "Server");
    // Empty keys do not count as duplicates of each other, so any number of nodes may go without
    // one.
    tree.add(server, Relationship::Child, "", "Dummy");
    tree.add(server, Relationship::Child, "", "Dummy");

    EXPECT_EQ(errorOf([&] { tree.add(root, Relationship::Child, "SRV;a", "again"); }),
              kKeyNotUnique);
    // The refused add left nothing behind: the root still has its one child, and the total is
    // root, server and two dummies.
    EXPECT_EQ(root->children(), 1);
    EXPECT_EQ(tree.count(), 4);
    EXPECT_EQ(tree.find("srv;A"), server);
    EXPECT_EQ(errorOf([&] { tree.node("none"); }), kElementNotFound);

    // The two dummies go with the server, 4 - 3 = 1, and its key is free to be given again below.
    tree.remove(server);
    EXPECT_EQ(tree.count(), 1);
    EXPECT_EQ(tree.find("srv;a"), nullptr);
    EXPECT_NE(tree.add(root, Relationship::Child, "srv;A", "A"), nullptr);
}

TEST_F(TreeViewTest, AKeyGivenAfterAddFindsTheNodeAndStaysUnique)
{
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "Root", "Network");
    TreeNode* group = tree.add(root, Relationship::Child, "", "PAYROLL");
    TreeNode* other = tree.add(root, Relationship::Child, "", "SALES");
    group->setKey("root;#:Group:#PAYROLL");
    EXPECT_EQ(tree.find("ROOT;#:GROUP:#payroll"), group);
    EXPECT_EQ(tree.count(), 3);

    // A refused key leaves the node as it was, here still without one.
    EXPECT_EQ(errorOf([&] { other->setKey("root;#:group:#payroll"); }), kKeyNotUnique);
    EXPECT_EQ(other->key(), "");
    group->setKey("ROOT;#:Group:#PAYROLL"); // its own key in another case
    EXPECT_EQ(group->key(), "ROOT;#:Group:#PAYROLL");

    // Clearing a key drops it from the lookup, so another node can take the same key.
    group->setKey("");
    EXPECT_EQ(tree.find("root;#:Group:#PAYROLL"), nullptr);
    other->setKey("root;#:Group:#PAYROLL");
    EXPECT_EQ(tree.find("root;#:Group:#PAYROLL"), other);
    tree.remove(other);
    EXPECT_EQ(tree.count(), 2);
}

// Each add is relative to B, so its siblings grow as B, then B C, then A B C, then First and Last
// at the two ends. Only Child goes a level down, under B itself.
TEST_F(TreeViewTest, RelationshipsPlaceNodesAmongTheRelativesSiblings)
{
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "root");
    TreeNode* b = tree.add(root, Relationship::Child, "b", "B");
    tree.add(b, Relationship::Next, "c", "C");
    tree.add(b, Relationship::Previous, "a", "A");
    tree.add(b, Relationship::First, "first", "First");
    tree.add(b, Relationship::Last, "last", "Last");
    tree.add(b, Relationship::Child, "b1", "B1");
    EXPECT_EQ(childTexts(root), (QStringList{"First", "A", "B", "C", "Last"}));
    EXPECT_EQ(childTexts(b), QStringList{"B1"});
    // Next needs a relative to stand after; a null relative is accepted with Last, which makes a
    // top-level node.
    EXPECT_EQ(errorOf([&] { tree.add(nullptr, Relationship::Next, "x", "X"); }),
              kInvalidPropertyValue);
    EXPECT_EQ(b->nextSibling()->text(), "C");
    EXPECT_EQ(b->previousSibling()->text(), "A");
    EXPECT_EQ(root->firstChild()->text(), "First");
    EXPECT_EQ(root->lastChild()->text(), "Last");
}

TEST_F(TreeViewTest, SortedNodesKeepTheirChildrenInTextOrderUntilTheFlagIsCleared)
{
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "Report Servers", "Network");
    tree.add(root, Relationship::Child, "", "zeta");
    tree.add(root, Relationship::Child, "", "Beta");
    root->setSorted(true);
    EXPECT_EQ(childTexts(root), (QStringList{"Beta", "zeta"}));

    // Shows that case is ignored: by character code "Beta" would come before "alpha", since
    // capitals precede small letters.
    tree.add(root, Relationship::Child, "", "alpha");
    // The parent's text order overrides the place asked for: First is requested, yet "omega" lands
    // just before "zeta".
    tree.add(root->firstChild(), Relationship::First, "", "omega");
    tree.add(root, Relationship::Child, "", "beta"); // equal texts keep their order of adding
    EXPECT_EQ(childTexts(root), (QStringList{"alpha", "Beta", "beta", "omega", "zeta"}));

    // Clearing the flag leaves the present order alone and only stops the sorting of later adds,
    // so "aardvark" goes to the end although it would sort first.
    root->setSorted(false);
    tree.add(root, Relationship::Child, "", "aardvark");
    EXPECT_EQ(childTexts(root).last(), "aardvark");
}

// A run of children joins at its place in one step, or in text order under a sorted parent;
// a run with an unknown picture adds none. Siblings found by place stay right as runs and
// single nodes go in before them.
TEST_F(TreeViewTest, ARunOfChildrenJoinsAtItsPlaceAndSiblingsStayInStep)
{
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "root");
    TreeNode* b = tree.add(root, Relationship::Child, "b", "B");
    tree.add(root, Relationship::Child, "e", "E");
    // The index counts the children present at the call: 1 lies between B and E, giving B C D E.
    // The next run at 0 then moves all of them one place on.
    const std::vector<TreeNode*> run = tree.addChildren(root, 1, {"C", "D"}, "Server", "#:Kind:#");
    tree.addChildren(root, 0, {"A"}, "");
    EXPECT_EQ(childTexts(root), (QStringList{"A", "B", "C", "D", "E"}));
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0]->imageKey(), "Server");
    EXPECT_EQ(run[0]->tag, "#:Kind:#");
    EXPECT_EQ(run[1]->tag, "#:Kind:#");
    EXPECT_TRUE(root->firstChild()->tag.isEmpty());
    EXPECT_TRUE(run[0]->key().isEmpty());
    EXPECT_EQ(tree.count(), 6);
    // These nodes have moved since they were added, so a sibling lookup that relied on a
    // remembered position would now find the wrong neighbour.
    EXPECT_EQ(run[0]->previousSibling(), b);
    EXPECT_EQ(run[1]->nextSibling()->text(), "E");
    tree.add(run[1], Relationship::Previous, "", "C2");
    tree.add(b, Relationship::Next, "", "B2");
    EXPECT_EQ(childTexts(root), (QStringList{"A", "B", "B2", "C", "C2", "D", "E"}));
    EXPECT_EQ(run[1]->previousSibling()->text(), "C2");
    EXPECT_EQ(root->lastChild()->previousSibling(), run[1]);

    // Both an unknown picture and a place beyond the last child refuse the whole run, so the root
    // keeps its seven children.
    EXPECT_EQ(errorOf([&] { tree.addChildren(root, 0, {"X"}, "NoSuchPicture"); }),
              kElementNotFound);
    EXPECT_EQ(errorOf([&] { tree.addChildren(root, 99, {"X"}, ""); }), kInvalidPropertyValue);
    EXPECT_EQ(root->children(), 7);

    TreeNode* sorted = tree.add(nullptr, Relationship::Last, "sorted", "sorted");
    sorted->setSorted(true);
    tree.add(sorted, Relationship::Child, "", "m");
    // Index 0 is ignored under a sorted parent. "M" equals the "m" already there and so follows
    // it.
    tree.addChildren(sorted, 0, {"z", "a", "M", "b"}, "");
    EXPECT_EQ(childTexts(sorted), (QStringList{"a", "b", "m", "M", "z"}));
}

// A node's text and picture are what the view reads and shows; changing either tells the
// view, and other data stays the node's too.
TEST_F(TreeViewTest, ANodeShowsItsTextAndPictureAndTellsTheViewOfAChange)
{
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "Report Servers", "Network");
    const std::vector<TreeNode*> run = tree.addChildren(root, 0, {"PAYROLL"}, "Server");
    TreeNode* node = run.front();
    const QModelIndex index = tree.indexFromItem(node);
    QAbstractItemModel* model = tree.model();
    EXPECT_EQ(model->data(index, Qt::DisplayRole).toString(), "PAYROLL");
    EXPECT_EQ(model->data(index, Qt::EditRole).toString(), "PAYROLL");
    EXPECT_FALSE(model->data(index, Qt::DecorationRole).value<QIcon>().isNull());
    // The base class is named because the node has its own text() without a column. The base
    // version reads through the virtual data(), so it must give the same text as the model.
    EXPECT_EQ(node->QTreeWidgetItem::text(0), "PAYROLL");

    // Connected only after the nodes are in, so the list counts just the changes made below.
    std::vector<QModelIndex> changed;
    QObject::connect(
        model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& first, const QModelIndex&) { changed.push_back(first); });
    node->setText("INVOICE");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.front().row(), index.row());
    EXPECT_EQ(model->data(index, Qt::DisplayRole).toString(), "INVOICE");
    node->setText("INVOICE");
    EXPECT_EQ(changed.size(), 1u) << "the same text again changes nothing";

    // An empty key takes the picture away and is announced like any other change, bringing the
    // count from 1 to 2.
    node->setImageKey("");
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_TRUE(model->data(index, Qt::DecorationRole).value<QIcon>().isNull());
    node->setImageKey("AllReports");
    EXPECT_FALSE(model->data(index, Qt::DecorationRole).value<QIcon>().isNull());

    // Writing through the model is the way an in-place editor in the view would do it; the text
    // must reach the node itself.
    EXPECT_TRUE(model->setData(index, QStringLiteral("STOCK"), Qt::EditRole));
    EXPECT_EQ(node->text(), "STOCK");
    // A tool tip is stored next to the text and must not disturb it.
    node->setToolTip(0, "a profile");
    EXPECT_EQ(model->data(index, Qt::ToolTipRole).toString(), "a profile");
    EXPECT_EQ(node->text(), "STOCK");
}

TEST_F(TreeViewTest, APlaceholderMakesANodeExpandableAndTheExpandEventLoadsIt)
{
    show();
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "Report Servers", "Network");
    TreeNode* all = tree.add(root, Relationship::Child, "all", "All Reports", "AllReports");
    // A node without children cannot be opened, so this stand-by child is what lets the Right key
    // expand it.
    tree.add(all, Relationship::Child, "", "Dummy");
    // Expanded before the handlers are set, so it is not recorded, and needed so that the node
    // below is visible to take the selection.
    root->setExpanded(true);

    std::vector<QString> expanded;
    std::vector<QString> collapsed;
    // Runs while the node is being expanded. Looking for the "Dummy" text makes the loading happen
    // once: after the first expansion the first child is "PAYROLL" and a later one adds nothing.
    tree.onExpand = [&](TreeNode* node) {
        expanded.push_back(node->text());
        if (node->firstChild() && node->firstChild()->text() == "Dummy") {
            tree.remove(node->firstChild());
            tree.add(node, Relationship::Child, "", "PAYROLL");
            tree.add(node, Relationship::Child, "", "INVOICES");
        }
    };
    tree.onCollapse = [&](TreeNode* node) { collapsed.push_back(node->text()); };

    tree.setFocus();
    tree.setSelectedItem(all);
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_EQ(expanded, std::vector<QString>{"All Reports"});
    // The node must stay open even though the handler left it without children for a moment.
    EXPECT_TRUE(all->expanded());
    EXPECT_EQ(childTexts(all), (QStringList{"PAYROLL", "INVOICES"}));
    // A rectangle that is not empty shows that the rows added during the expansion were really
    // laid out.
    EXPECT_FALSE(tree.visualItemRect(all->child(1)).isEmpty());

    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(collapsed, std::vector<QString>{"All Reports"});
    EXPECT_FALSE(all->expanded());
}

// Runs the fixture at several resolutions: a pixel is 1440 / 96 = 15 twips at 96 DPI and 1440 /
// 120 = 12 at 120, so a factor fixed for one fails at the other.
class TreeViewAtDpi : public TreeViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(TreeViewAtDpi, HitTestsAndMouseEventsSpeakTwips)
{
    const int dpi = GetParam();
    // The fixture has already built the tree, so its conversions must follow the DPI set here and
    // not one read at construction.
    gdi::ScopedDpi scopedDpi(dpi);
    show();
    TreeNode* root = tree.add(nullptr, Relationship::Last, "root", "Report Servers", "Network");
    root->setExpanded(true);
    TreeNode* a = tree.add(root, Relationship::Child, "a", "SERVER1", "Server");
    TreeNode* b = tree.add(root, Relationship::Child, "b", "SERVER2", "Server");
    const auto twips = [dpi](int pixels) { return pixels * 1440.0 / dpi; };

    for (TreeNode* node : {root, a, b}) {
        const QPoint centre = tree.visualItemRect(node).center();
        EXPECT_EQ(tree.hitTest(twips(centre.x()), twips(centre.y())), node)
            << node->text().toStdString();
    }
    // A point 20 pixels under the last row lies in the empty area, where no node is hit.
    const QRect last = tree.visualItemRect(b);
    EXPECT_EQ(tree.hitTest(twips(10), twips(last.bottom() + 20)), nullptr);

    std::int16_t button = 0;
    std::int16_t shift = 0;
    double x = 0;
    double y = 0;
    tree.onMouseDown = [&](std::int16_t bt, std::int16_t sh, double xt, double yt) {
        button = bt;
        shift = sh;
        x = xt;
        y = yt;
    };
    std::vector<TreeNode*> clicked;
    tree.onNodeClick = [&](TreeNode* node) { clicked.push_back(node); };

    // Selected first so that a selection wrongly moved by the right click would show.
    tree.setSelectedItem(root);
    const QPoint onB = tree.visualItemRect(b).center();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::ShiftModifier, onB);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(shift, 1);
    EXPECT_DOUBLE_EQ(x, twips(onB.x()));
    EXPECT_DOUBLE_EQ(y, twips(onB.y()));
    // The position given to the mouse handler can be passed to hitTest as it is, since both use
    // the same twips.
    EXPECT_EQ(tree.hitTest(x, y), b);
    EXPECT_EQ(tree.selectedItem(), root) << "the right button selects nothing by itself";
    EXPECT_TRUE(clicked.empty());

    const QPoint onA = tree.visualItemRect(a).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, onA);
    EXPECT_EQ(button, 1);
    EXPECT_EQ(clicked, std::vector<TreeNode*>{a});
    EXPECT_EQ(tree.selectedItem(), a);
}

INSTANTIATE_TEST_SUITE_P(Dpi, TreeViewAtDpi, ::testing::Values(96, 120));

// The failed add leaves neither a node nor a key registered for one.
TEST_F(TreeViewTest, ANodeWhosePictureIsMissingIsNotAdded)
{
    EXPECT_EQ(errorOf([&] { tree.add(nullptr, Relationship::Last, "x", "X", "NoSuchPicture"); }),
              kElementNotFound);
    EXPECT_EQ(tree.count(), 0);
    EXPECT_EQ(tree.find("x"), nullptr);
}

} // namespace
} // namespace ui
