// The identification and definition dialogs as shown, at 96 and 144 DPI: where the focus
// starts, the order Tab takes (disabled buttons passed over), the rows the lists and the
// criteria grid show, the grid's rows as high as the field list its editors match, and the
// dialogs that open over their owner centred on it.
#include "desk/criteria/tests/EditorKeysAndWheel.h"
#include "desk/profiles/frmHeaderFooter.h"
#include "desk/profiles/frmReportDateTime.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmReportIDCriteria.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "desk/profiles/tests/IdentificationProfile.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ListView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class DefinitionFormsTest : public IdentificationProfile,
                            public ::testing::WithParamInterface<int> {
protected:
    DefinitionFormsTest()
    {
        // Inside the offscreen screen, so that no dialog is pushed back onto it.
        owner_.setGeometry(100, 80, 600, 440);
        owner_.show();
    }
    // Shown and active; the focus is where the dialog put it.
    static void shownActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void expectCentredOnOwner(const QWidget& dialog) const
    {
        const QPoint gap = dialog.frameGeometry().center() - owner_.frameGeometry().center();
        EXPECT_LE(gap.manhattanLength(), 2) << gap.x() << ", " << gap.y();
    }

    gdi::ScopedDpi formDpi_{GetParam()};
    QWidget owner_;
};

TEST_P(DefinitionFormsTest, IdentifierEditorStartsOnTheNameAndSelectsEachBoxEntered)
{
    frmReportIDEdit dialog(&owner_);
    dialog.Load();
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtFieldName());
    EXPECT_EQ(tabOrder(), (QStringList{"edtFieldName", "edtRow", "edtColumn", "edtLength", "btnOK",
                                       "btnCancel"}));
    dialog.edtFieldName().setFocus();
    QTest::keyClick(&dialog.edtFieldName(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtRow());
    EXPECT_EQ(dialog.edtRow().selectedText(), QStringLiteral("0"));
}

TEST_P(DefinitionFormsTest, IdentificationListsTheIdentifiersAndPassesOverDisabledButtons)
{
    frmReportID dialog(&owner_);
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    ASSERT_EQ(dialog.lvReportIDFields().count(), 1);
    EXPECT_EQ(dialog.lvReportIDFields().item(1)->text(), QStringLiteral("TITLE"));
    EXPECT_TRUE(dialog.lvReportIDFields().item(1)->selected());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.lvReportIDFields());
    EXPECT_EQ(tabOrder(), (QStringList{"lvReportIDFields", "btnNew", "btnEdit", "btnDelete",
                                       "btnSetCriteria", "btnOK", "btnCancel", "btnHelp"}));

    dialog.lvReportIDFields().setFocus();
    dialog.lvReportIDFields().clearSelection();
    EXPECT_FALSE(dialog.btnEdit().isEnabled());
    EXPECT_EQ(tabOrder(), (QStringList{"lvReportIDFields", "btnNew", "btnSetCriteria", "btnOK",
                                       "btnCancel", "btnHelp"}));
}

TEST_P(DefinitionFormsTest, CriteriaGridRowsAreAsHighAsTheFieldListAndTabLeavesTheGrid)
{
    ReportIDList ids;
    clsReportID title = record(QStringLiteral("TITLE"));
    title.SequenceNumber = 1;
    ids.add(title);
    frmReportIDCriteria dialog(&owner_);
    dialog.logic().setReportIDs(&ids);
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    expectCentredOnOwner(dialog);
    QTableWidget& grid = dialog.grdCriteria();
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(tabOrder(),
              (QStringList{"grdCriteria", "btnOK", "btnRemoveRow", "btnDelete", "btnCancel"}));
    // The buttons stand in a column right of the grid, in their order from the top.
    const QPushButton* column[] = {&dialog.btnOK(), &dialog.btnRemoveRow(), &dialog.btnDelete(),
                                   &dialog.btnCancel()};
    for (const QPushButton* button : column)
        EXPECT_GT(button->x(), grid.geometry().right());
    for (std::size_t b = 1; b < std::size(column); ++b)
        EXPECT_GT(column[b]->y(), column[b - 1]->geometry().bottom());

    // A connector chosen on the last row appends a row of the same height, and the editor
    // laid over a cell covers it.
    const QRect boolean = grid.visualRect(grid.model()->index(0, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, boolean.center());
    ASSERT_TRUE(dialog.cbBoolOp().isVisible());
    EXPECT_EQ(dialog.cbBoolOp().geometry(),
              QRect(boolean.topLeft(), QSize(boolean.width(), grid.rowHeight(0))));
    dialog.cbBoolOp().activated(dialog.cbBoolOp().findText(QStringLiteral("AND")));
    ASSERT_EQ(grid.rowCount(), 2);
    const int listHeight = dialog.cbFields().sizeHint().height();
    EXPECT_EQ(grid.horizontalHeader()->height(), listHeight);
    for (int r = 0; r < grid.rowCount(); ++r)
        EXPECT_EQ(grid.rowHeight(r), listHeight) << r;
}

// Keys the Value editor does not use, and the wheel over it, move and scroll the table behind
// it: what was typed goes into the cell the editor was opened on, and only there.
TEST_P(DefinitionFormsTest, CriteriaEditorsTextStaysInItsCellThroughKeysAndTheWheel)
{
    ReportIDList ids;
    clsReportID title = record(QStringLiteral("TITLE"));
    title.SequenceNumber = 1;
    ids.add(title);
    Criteria rows;
    for (int row = 1; row <= 12; ++row)
        rows.push_back({1, 1, row < 12 ? 1 : 3, QString()});
    frmReportIDCriteria dialog(&owner_);
    dialog.logic().setReportIDs(&ids);
    dialog.logic().setReportProfile(profileHandle(profile_));
    dialog.logic().setCriteriaCollection(criteriaHandle(collection(rows)));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    QTableWidget& grid = dialog.grdCriteria();
    ASSERT_EQ(grid.rowCount(), 12);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(0, 2)).center());
    QLineEdit& editor = dialog.edtValue();
    ASSERT_TRUE(editor.isVisible());
    QTest::keyClicks(&editor, QStringLiteral("SMITH"));
    ASSERT_NO_FATAL_FAILURE(keysAndWheelOverEditor(grid, editor));
    QTest::keyClick(&editor, Qt::Key_Tab);
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.item(row, 2)->text(), row == 0 ? "SMITH" : "") << row;

    dialog.btnOK().click();
    ASSERT_TRUE(dialog.logic().Ok());
    const Criteria built = criteriaOf(objectIn(dialog.logic().CriteriaCollection()));
    ASSERT_EQ(built.size(), 12u);
    for (std::size_t row = 0; row < built.size(); ++row)
        EXPECT_EQ(built[row].value, row == 0 ? QStringLiteral("SMITH") : QString()) << row;
}

TEST_P(DefinitionFormsTest, HeaderAndFooterOpensCentredWithItsBoxesLinedUp)
{
    frmHeaderFooter dialog(&owner_);
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    expectCentredOnOwner(dialog);
    EXPECT_EQ(dialog.edtHeaderLines().mapTo(&dialog, QPoint()).x(),
              dialog.edtFooterLines().mapTo(&dialog, QPoint()).x());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtHeaderLines());
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtHeaderLines", "edtFooterLines", "btnOK", "btnCancel", "btnHelp"}));
}

TEST_P(DefinitionFormsTest, ReportInformationTabsThroughEachFrameAndItsDelete)
{
    frmReportDateTime dialog(&owner_);
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.box(frmReportDateTimeLogic::DateRow));
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtDateRow", "edtDateColumn", "edtDateLength", "btnDeleteDate",
                           "edtTimeRow", "edtTimeColumn", "edtTimeLength", "btnDeleteTime", "btnOK",
                           "btnCancel", "btnHelp"}));
    dialog.btnDeleteDate().setFocus();
    QTest::keyClick(&dialog.btnDeleteDate(), Qt::Key_Tab);
    EXPECT_EQ(dialog.box(frmReportDateTimeLogic::TimeRow).selectedText(),
              dialog.box(frmReportDateTimeLogic::TimeRow).text());
}

INSTANTIATE_TEST_SUITE_P(Dpi, DefinitionFormsTest, ::testing::Values(96, 144));

} // namespace
} // namespace desk::test
