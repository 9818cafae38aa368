// The master index windows as a user sees them, at 96 and 144 DPI: where the focus starts,
// the order Tab takes, the rows shown and the buttons in their column.
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "desk/search/tests/MasterIndexFixture.h"
#include "platform/gdi/Dpi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class MasterIndexFormsTest : public MasterIndexTest, public ::testing::WithParamInterface<int> {
protected:
    MasterIndexFormsTest()
    {
        owner_.setGeometry(100, 80, 700, 500);
        owner_.show();
        master_->fields = {{u"ACCOUNT", 1, 6}, {u"NAME", 2, 10}, {u"DATE", 4, 10}};
        master_->keys = {QStringLiteral("000042SMITH     20240105")};
        master_->hits[QStringLiteral("K")] = {FakeMasterHit{}, FakeMasterHit{}};
    }
    static void shownActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    gdi::ScopedDpi formDpi_{GetParam()};
    QWidget owner_;
};

TEST_P(MasterIndexFormsTest, SearchStartsOnTheFilterListWithTheButtonsInAColumn)
{
    frmMasterIndexSearch dialog(&owner_);
    dialog.logic().setServer(server_);
    dialog.logic().setCurrentMasterIndex(QStringLiteral("CUSTNO"));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.cbMasterIndexFilter());
    EXPECT_TRUE(dialog.label("lblMultiFieldlNotice").isVisible());
    EXPECT_EQ(dialog.grdCriteria().rowCount(), 3);
    // OK stays hidden; Remove Row is disabled on a multi-field index.
    EXPECT_EQ(tabOrder(), (QStringList{"cbMasterIndexFilter", "grdCriteria", "btnBrowse",
                                       "btnClear", "btnDeleteFilter", "btnCancel", "btnHelp"}));
    const QTableWidget& grid = dialog.grdCriteria();
    const char* column[] = {"btnBrowse",       "btnClear",  "btnRemoveRow",
                            "btnDeleteFilter", "btnCancel", "btnHelp"};
    for (std::size_t b = 0; b < std::size(column); ++b) {
        const QPushButton& button = dialog.button(column[b]);
        EXPECT_GT(button.x(), grid.geometry().right()) << column[b];
        if (b > 0) {
            EXPECT_GT(button.y(), dialog.button(column[b - 1]).geometry().bottom());
        }
    }
    // The value editor laid over a cell covers it.
    const QRect value = grid.visualRect(grid.model()->index(0, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, value.center());
    ASSERT_TRUE(dialog.edtSearchValue().isVisible());
    EXPECT_EQ(dialog.edtSearchValue().geometry().topLeft(), value.topLeft());
    EXPECT_EQ(dialog.edtSearchValue().width(), value.width());
    // Typed and left by Tab, the value is in its cell and stored.
    QTest::keyClicks(&dialog.edtSearchValue(), QStringLiteral("42"));
    QTest::keyClick(&dialog.edtSearchValue(), Qt::Key_Tab);
    EXPECT_FALSE(dialog.edtSearchValue().isVisible());
    EXPECT_EQ(grid.item(0, 2)->text(), "42");
    EXPECT_EQ(master_->criteriaMade.back()->added,
              (std::vector<std::string>{"0 1 1 42", "1 1 1 ", "2 1 3 "}));
}

TEST_P(MasterIndexFormsTest, KeyBrowseShowsAColumnAFieldAndStartsOnTheList)
{
    frmMasterIndexBrowse dialog(&owner_);
    dialog.logic().setServer(server_);
    dialog.logic().setMasterIndex(
        com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>());
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    const QTreeWidget& list = dialog.lvIndexValues();
    EXPECT_EQ(list.columnCount(), 3);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "SMITH");
    EXPECT_EQ(list.topLevelItem(0)->text(2), "01/05/2024");
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_EQ(tabOrder(), (QStringList{"lvIndexValues", "btnCancel", "btnHelp"}));
}

TEST_P(MasterIndexFormsTest, VersionsStartOnTheListAndTabVisitsPrintAndEmail)
{
    frmMasterIndexVersion window(&owner_);
    window.logic().setServer(server_);
    window.logic().setMasterIndex(
        com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>());
    window.logic().setSearchKey(QStringLiteral("K"));
    ASSERT_TRUE(window.Load());
    shownActive(window);
    EXPECT_EQ(QApplication::focusWidget(), &window.lvReportVersions());
    EXPECT_EQ(tabOrder(), (QStringList{"lvReportVersions", "PrintBtn", "EmailBtn", "btnOK",
                                       "btnCancel", "btnHelp"}));
}

INSTANTIATE_TEST_SUITE_P(Dpi, MasterIndexFormsTest, ::testing::Values(96, 144));

} // namespace
} // namespace desk::test
