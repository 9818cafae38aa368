#include "desk/mainwin/tests/MainWindowFixture.h"

#include "desk/app/Wiring.h"
#include "platform/ui/TreeView.h"

namespace desk::test {

MainWindowTest::MainWindowTest()
{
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
    for (int i = 0; node && i < node->children(); ++i)
        if (node->child(i)->text() == text) return node->child(i);
    return nullptr;
}

void MainWindowTest::clickNode(frmReportSelMain& window, ui::TreeNode* node)
{
    ASSERT_NE(node, nullptr);
    window.Tree().setSelectedItem(node);
    window.NodeClick(node);
}

} // namespace desk::test
