// The master index windows as a user sees them, at 96 and 144 DPI: where the focus starts,
// the order Tab takes, the rows shown and the buttons in their column.
#include "desk/criteria/tests/EditorKeysAndWheel.h"
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "desk/search/tests/MasterIndexFixture.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include "qvlink/automation/QvLinkLib.h"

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
    // The search over CUSTNO, loaded, shown and active.
    void searchShown(frmMasterIndexSearch& dialog) const
    {
        dialog.logic().setServer(server_);
        dialog.logic().setCurrentMasterIndex(QStringLiteral("CUSTNO"));
        ASSERT_TRUE(dialog.Load());
        shownActive(dialog);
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

TEST_P(MasterIndexFormsTest, SearchStartsInTheGridWithTheButtonsInAColumn)
{
    frmMasterIndexSearch dialog(&owner_);
    ASSERT_NO_FATAL_FAILURE(searchShown(dialog));
    QTableWidget& grid = dialog.grdCriteria();
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtSearchValue());
    EXPECT_TRUE(dialog.label("lblMultiFieldlNotice").isVisible());
    EXPECT_EQ(grid.rowCount(), 3);
    // Tab from the editor goes on as from the grid: OK stays hidden; Remove Row is disabled
    // on a multi-field index.
    QTest::keyClick(&dialog.edtSearchValue(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.button("btnBrowse"));
    // A click on a field name leaves the grid without an editor.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(0, 0)).center());
    EXPECT_EQ(tabOrder(), (QStringList{"grdCriteria", "btnBrowse", "btnClear", "btnDeleteFilter",
                                       "btnCancel", "btnHelp", "cbMasterIndexFilter"}));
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

TEST_P(MasterIndexFormsTest, SearchOpensOnTheFirstValueWithItsOwnColumnWidths)
{
    frmMasterIndexSearch dialog(&owner_);
    ASSERT_NO_FATAL_FAILURE(searchShown(dialog));
    const QTableWidget& grid = dialog.grdCriteria();
    EXPECT_EQ(grid.columnWidth(0), ui::designTwipsToPixelsX(1400));
    EXPECT_EQ(grid.columnWidth(1), ui::designTwipsToPixelsX(700));
    EXPECT_EQ(grid.columnWidth(3), ui::designTwipsToPixelsX(800));
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3),
              grid.viewport()->width());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());

    // The grid has the focus first, so a value typed at once goes into row 1's value, and
    // Enter searches it.
    QLineEdit& editor = dialog.edtSearchValue();
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_EQ(editor.geometry().topLeft(), grid.visualRect(grid.model()->index(0, 2)).topLeft());
    master_->keys = {QStringLiteral("000042SMITH     20240105")};
    dialogs_->respond([](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    QTest::keyClicks(&editor, QStringLiteral("42"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_FALSE(master_->searched.empty());
    EXPECT_EQ(master_->searched.back(),
              (std::vector<std::string>{"0 1 3 000042__________________"}));
    EXPECT_EQ(dialogs_->shown(), (std::vector<QString>{"frmMasterIndexBrowse"}));
}

TEST_P(MasterIndexFormsTest, TheGridsFirstFocusOpensAnEditorHoweverItComes)
{
    enum class Reached { Shown, Tab, Click };
    struct Case {
        const char* what;
        Reached how;
        int row; // the 0-based row and column whose editor opens
        int column;
    } cases[] = {
        {"the dialog opens in the grid", Reached::Shown, 0, 2},
        {"Tab from the filter list", Reached::Tab, 0, 2},
        {"a click opens the cell it lands on", Reached::Click, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMasterIndexSearch dialog(&owner_);
        dialog.logic().setServer(server_);
        dialog.logic().setCurrentMasterIndex(QStringLiteral("CUSTNO"));
        ASSERT_TRUE(dialog.Load());
        if (c.how != Reached::Shown) dialog.cbMasterIndexFilter().setFocus();
        shownActive(dialog);
        QTableWidget& grid = dialog.grdCriteria();
        if (c.how == Reached::Tab) QTest::keyClick(&dialog.cbMasterIndexFilter(), Qt::Key_Tab);
        if (c.how == Reached::Click)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(grid.model()->index(c.row, c.column)).center());
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor, c.column == 2 ? static_cast<QWidget*>(&dialog.edtSearchValue())
                                        : static_cast<QWidget*>(&dialog.cbCompOp()));
        EXPECT_EQ(editor->geometry().topLeft(),
                  grid.visualRect(grid.model()->index(c.row, c.column)).topLeft());
        EXPECT_EQ(dialog.logic().grid().EditRow, c.row + 1);
        // A value typed at once is the row's value.
        if (c.column == 2) {
            QTest::keyClicks(editor, QStringLiteral("42"));
            QTest::keyClick(editor, Qt::Key_Tab);
            EXPECT_EQ(grid.item(c.row, 2)->text(), "42");
        }
    }
}

TEST_P(MasterIndexFormsTest, SearchKeysMoveTheCellThatSpaceAndTypingEdit)
{
    frmMasterIndexSearch dialog(&owner_);
    ASSERT_NO_FATAL_FAILURE(searchShown(dialog));
    QTableWidget& grid = dialog.grdCriteria();
    // A click on a field name, which has no editor, leaves the grid with the focus.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(0, 0)).center());
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(&grid, key);
    QTest::keyClick(&grid, Qt::Key_Space);
    QLineEdit& editor = dialog.edtSearchValue();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(dialog.logic().grid().EditRow, 2);
    EXPECT_EQ(editor.geometry().topLeft(), grid.visualRect(grid.model()->index(1, 2)).topLeft());
    QTest::keyClicks(&editor, QStringLiteral("SMITH"));
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(grid.item(1, 2)->text(), "SMITH");

    // A key typed on the grid opens the cell's editor with it; on a field name it beeps.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_4);
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_EQ(dialog.logic().grid().EditRow, 1);
    QTest::keyClick(&editor, Qt::Key_2);
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(grid.item(0, 2)->text(), "42");
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Home);
    const int beeps = beeps_->count();
    QTest::keyClick(&grid, Qt::Key_7);
    EXPECT_EQ(beeps_->count(), beeps + 1);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(lastMade(), (std::vector<std::string>{"0 1 1 42", "1 1 1 SMITH", "2 1 3 "}));
}

// On a master index of twelve fields, a value typed in the first row's editor, then keys the
// editor does not use and the wheel: the value stays in the first row and is stored for the
// first field alone.
TEST_P(MasterIndexFormsTest, SearchEditorsTextStaysInItsRowThroughKeysAndTheWheel)
{
    master_->fields.clear();
    for (int f = 1; f <= 12; ++f) {
        const std::string name = "FIELD" + std::to_string(f);
        master_->fields.push_back({std::u16string(name.begin(), name.end()), kTextField, 4});
    }
    frmMasterIndexSearch dialog(&owner_);
    ASSERT_NO_FATAL_FAILURE(searchShown(dialog));
    QTableWidget& grid = dialog.grdCriteria();
    ASSERT_EQ(grid.rowCount(), 12);
    QLineEdit& editor = dialog.edtSearchValue();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_EQ(dialog.logic().grid().EditRow, 1);
    QTest::keyClicks(&editor, QStringLiteral("AB"));
    ASSERT_NO_FATAL_FAILURE(keysAndWheelOverEditor(grid, editor));
    const CriteriaGrid& cells = dialog.logic().grid();
    for (std::int32_t row = 1; row < cells.Rows(); ++row)
        EXPECT_EQ(cells.cell(row, 2), row == 1 ? "AB" : "") << row;

    QTest::keyClick(&editor, Qt::Key_Tab);
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.item(row, 2)->text(), row == 0 ? "AB" : "") << row;
    std::vector<std::string> stored{"0 1 1 AB"};
    for (int field = 1; field < 12; ++field)
        stored.push_back(std::to_string(field) + (field < 11 ? " 1 1 " : " 1 3 "));
    EXPECT_EQ(lastMade(), stored);
}

TEST_P(MasterIndexFormsTest, KeyBrowseShowsAColumnAFieldAndStartsOnTheList)
{
    frmMasterIndexBrowse dialog(&owner_);
    dialog.logic().setServer(server_);
    dialog.logic().setMasterIndex(
        handleOf(com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>()));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    const QTreeWidget& list = dialog.lvIndexValues();
    EXPECT_EQ(list.columnCount(), 3);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "SMITH");
    EXPECT_EQ(list.topLevelItem(0)->text(2), "01/05/2024");
    EXPECT_EQ(QApplication::focusWidget(), &list);
    // The row the list starts on is drawn as current and is the one OK takes.
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_TRUE(dialog.button("btnOK").isEnabled());
    EXPECT_EQ(tabOrder(), (QStringList{"lvIndexValues", "btnOK", "btnCancel", "btnHelp"}));
}

TEST_P(MasterIndexFormsTest, VersionsStartOnTheListAndTabVisitsPrintAndEmail)
{
    frmMasterIndexVersion window(&owner_);
    window.logic().setServer(server_);
    window.logic().setMasterIndex(
        handleOf(com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>()));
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
