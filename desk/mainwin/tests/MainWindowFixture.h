#pragma once
// The main window's tests: QvLink and QvSash registered from the build, a cache directory,
// servers registered through QvLink's own objects, and a window the program's openers
// are installed for.
#include "desk/common/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempDir.h"

#include <QString>

#include <memory>

namespace desk::test {

class MainWindowTest : public DeskTest {
protected:
    MainWindowTest();

    static void unregisterQvLink() { EXPECT_TRUE(qvtest::unregisterLibrary(QVLINK_LIBRARY_PATH)); }

    // A new window, loaded and not shown.
    std::unique_ptr<frmReportSelMain> load();

    // The child of the tree node with that text; null when it has none.
    static ui::TreeNode* childNode(const ui::TreeNode* node, const QString& text);
    // Selects the node in the window's tree and handles the click on it.
    static void clickNode(frmReportSelMain& window, ui::TreeNode* node);

    // The cache directory of the machine settings, which unloading clears.
    qvtest::TempDir cache_;
};

} // namespace desk::test
