/*
 * Sets up and drives the main window for its tests. The constructor registers the libraries and
 * the cache path first, so a window from load() finds them; the other helpers then act on that
 * window by calling its handlers directly, or read its tree and list back as texts.
 */
#include "desk/mainwin/tests/MainWindowFixture.h"

#include "desk/app/Wiring.h"
#include "desk/mainwin/TreeEvents.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"

namespace desk::test {

MainWindowTest::MainWindowTest()
{
    // EXPECT, since gtest's ASSERT macros return and cannot compile in a constructor.
    EXPECT_TRUE(qvtest::registerLibrary(QVLINK_LIBRARY_PATH));
    EXPECT_TRUE(qvtest::registerLibrary(QVSASH_LIBRARY_PATH));
    setSetting("CacheRes", cache_.path());
}

std::unique_ptr<frmReportSelMain> MainWindowTest::load()
{
    // The window opens the other families' windows through the program's openers.
    installOpeners();
    return std::make_unique<frmReportSelMain>();
}

ui::TreeNode* MainWindowTest::childNode(const ui::TreeNode* node, const QString& text)
{
    // A null node ends the loop at once, so lookups can be nested; among equal texts the first
    // child wins.
    for (int i = 0; node && i < node->children(); ++i)
        if (node->child(i)->text() == text) return node->child(i);
    return nullptr;
}

void MainWindowTest::clickNode(frmReportSelMain& window, ui::TreeNode* node)
{
    // Leaves only this helper; the calling test runs on.
    ASSERT_NE(node, nullptr);
    window.Tree().setSelectedItem(node);
    window.NodeClick(node);
}

QStringList MainWindowTest::nodeTexts(const ui::TreeNode* node)
{
    QStringList texts;
    for (int i = 0; node && i < node->children(); ++i)
        texts << node->child(i)->text();
    return texts;
}

QStringList MainWindowTest::listColumn(const frmReportSelMain& window, int column)
{
    QStringList texts;
    const ui::ListView& list = window.List();
    // Rows count from 1, tree children from 0.
    for (int i = 1; i <= list.count(); ++i)
        texts << (column ? list.item(i)->subItem(column) : list.item(i)->text());
    return texts;
}

bool MainWindowTest::useListRow(frmReportSelMain& window, const QString& text)
{
    ui::ListView& list = window.List();
    for (int i = 1; i <= list.count(); ++i) {
        ui::ListItem* row = list.item(i);
        if (row->text() != text) continue;
        // Drops earlier selections, leaving this row alone selected.
        list.clearSelection();
        row->setSelected(true);
        list.setSelectedItem(row);
        window.treeEvents().ListItemClick(row);
        return true;
    }
    return false;
}

void MainWindowTest::choosePopup(frmReportSelMain& window, const QString& kind, const char* item)
{
    // The choice must be set before the menu is shown.
    popups_->choose(QString::fromLatin1(item));
    window.ShowPopupMenu(kind);
}

} // namespace desk::test
