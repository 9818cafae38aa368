#pragma once
// The main window's tests: QvLink and QvSash registered from the build, a cache directory,
// servers registered through QvLink's own objects, and a window the program's openers
// are installed for.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempDir.h"

#include <QString>
#include <QStringList>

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
    // The texts of the node's children, in tree order.
    static QStringList nodeTexts(const ui::TreeNode* node);
    // The texts of the window's list rows in a column (0: the rows' own texts).
    static QStringList listColumn(const frmReportSelMain& window, int column = 0);
    // Selects the list's row of that text alone and uses it as a click does; false when no
    // row has it.
    static bool useListRow(frmReportSelMain& window, const QString& text);
    // Chooses the item of the kind's pop-up menu.
    void choosePopup(frmReportSelMain& window, const QString& kind, const char* item);

    // The cache directory of the machine settings, which unloading clears.
    qvtest::TempDir cache_;
};

} // namespace desk::test
