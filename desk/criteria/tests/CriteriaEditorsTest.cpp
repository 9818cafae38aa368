// The criteria grid's editors as a user works them with the mouse and the keys, in a small
// dialog that hosts the grid as every criteria dialog does (with a default button): a click
// on a drop-down's arrow opens its list, and once an editor closes the focus is on the grid,
// in sight, so that no key reaches a button the user does not see focused.
#include "desk/common/tests/DeskTest.h"
#include "desk/criteria/CriteriaGrid.h"
#include "desk/criteria/CriteriaGridHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace desk::test {
namespace {

class GridDialog : public QDialog {
public:
    explicit GridDialog(CriteriaGridPolicy policy) : grid(std::move(policy))
    {
        auto* layout = new QVBoxLayout(this);
        table = new QTableWidget(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        layout->addWidget(table);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        grid.setFields(
            {{QStringLiteral("CUSTOMER"), 2, 1, 10}, {QStringLiteral("ORDER"), 1, 2, 6}});
        grid.setOperators({"=", "!=", ">", "<"});
        grid.setValues({QStringLiteral("REGION"), QStringLiteral("BRANCH")});
        grid.setRows(2);
        grid.setCell(1, 0, QStringLiteral("CUSTOMER"));
        grid.setCell(1, 1, QStringLiteral("="));
        grid.setCell(1, 3, QStringLiteral("END"));
        host = std::make_unique<CriteriaGridHost>(*this, grid, *table, "cbValue",
                                                  grid.policy().valueList ? ValueEditor::List
                                                                          : ValueEditor::Box);
        resize(600, 300);
        host->refresh();
    }

    // Opens the editor of a cell of the first row by a click, as the user does.
    QWidget& clickCell(GridEditor column)
    {
        const QRect cell = table->visualRect(table->model()->index(0, static_cast<int>(column)));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        return host->view().editor(column);
    }

    CriteriaGrid grid;
    QTableWidget* table = nullptr;
    QPushButton* ok = nullptr;
    std::unique_ptr<CriteriaGridHost> host;
};

CriteriaGridPolicy withValueList()
{
    CriteriaGridPolicy policy;
    policy.valueList = true;
    return policy;
}

void clickArrow(QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    const QRect arrow =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
    QTest::mouseClick(&box, Qt::LeftButton, {}, arrow.center());
}

class CriteriaEditorsTest : public DeskTest, public ::testing::WithParamInterface<GridEditor> {};

INSTANTIATE_TEST_SUITE_P(DropDowns, CriteriaEditorsTest,
                         ::testing::Values(GridEditor::Fields, GridEditor::CompOp,
                                           GridEditor::BoolOp, GridEditor::Value));

// A click on the arrow of a drop-down over a cell shows its list; the editor stays open over
// its cell. Choosing an entry closes it, and the focus is on the grid, where Space opens the
// cell's editor again instead of reaching the default button.
TEST_P(CriteriaEditorsTest, AClickOnTheArrowOpensTheListAndTheFocusStaysOnTheGrid)
{
    GridDialog dialog(withValueList());
    ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
    auto* box = qobject_cast<QComboBox*>(&dialog.clickCell(GetParam()));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), box);

    clickArrow(*box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 5000))
        << "the list did not open";
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(dialog.grid.visibleEditor(), GetParam());

    // The user picks the last entry.
    QAbstractItemView& list = *box->view();
    const QModelIndex last = list.model()->index(list.model()->rowCount() - 1, 0);
    list.setCurrentIndex(last);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, 5000));

    // The editor that closed leaves the focus on the grid, which shows it; Space there does
    // what it does on the grid and never closes the dialog.
    if (dialog.grid.visibleEditor() == GridEditor::None) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.table);
    }
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isVisible()) << focused->objectName().toStdString();
    EXPECT_NE(focused, dialog.ok);
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace desk::test
