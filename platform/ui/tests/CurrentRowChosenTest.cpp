// Lists tabbed into choose the row they draw as current; a click, a list that selects nothing
// and a grid of cells are left alone.
#include "platform/ui/CurrentRowChosen.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ui {
namespace {

// Delivers the event directly and at once, so the lists need not be shown or really get the focus,
// and the test can pick the reason.
void focusIn(QWidget& list, Qt::FocusReason reason)
{
    QFocusEvent event(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(&list, &event);
}

// True only when the whole current row is selected; a list with no current row gives false.
bool currentChosen(const QAbstractItemView& list)
{
    const QModelIndex current = list.currentIndex();
    return current.isValid() &&
           list.selectionModel()->isRowSelected(current.row(), current.parent());
}

TEST(CurrentRowChosenTest, AListTabbedIntoSelectsTheRowItDrawsAsCurrent)
{
    // Takes no list: it is called once, before the lists exist, and works on those made later.
    chooseCurrentRows();
    QListWidget plain;
    plain.addItems({"ALPHA", "BETA"});
    QTreeWidget rows;
    rows.setColumnCount(2);
    rows.addTopLevelItem(new QTreeWidgetItem(QStringList{"ALPHA", "first"}));
    rows.addTopLevelItem(new QTreeWidgetItem(QStringList{"BETA", "second"}));
    rows.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (QAbstractItemView* list :
         {static_cast<QAbstractItemView*>(&plain), static_cast<QAbstractItemView*>(&rows)}) {
        // The mouse comes first, while nothing is selected yet; after the Tab the check for an
        // empty selection would mean nothing.
        focusIn(*list, Qt::MouseFocusReason);
        EXPECT_FALSE(list->selectionModel()->hasSelection()) << "a click chooses its own row";
        focusIn(*list, Qt::TabFocusReason);
        EXPECT_TRUE(currentChosen(*list));
        EXPECT_EQ(list->currentIndex().row(), 0);
    }
    // A current row the program set is the one chosen.
    plain.clearSelection();
    // NoUpdate moves the current row without selecting it, so the selection found below can only
    // come from the focus event.
    plain.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    focusIn(plain, Qt::BacktabFocusReason);
    EXPECT_TRUE(currentChosen(plain));
    EXPECT_EQ(plain.currentRow(), 1);

    QListWidget none;
    none.addItems({"ALPHA"});
    none.setSelectionMode(QAbstractItemView::NoSelection);
    focusIn(none, Qt::TabFocusReason);
    EXPECT_FALSE(none.selectionModel()->hasSelection());
    // Two rows of three cells. Choosing the current row here would select cells the user never
    // picked.
    QTableWidget grid(2, 3);
    focusIn(grid, Qt::TabFocusReason);
    EXPECT_FALSE(grid.selectionModel()->hasSelection()) << "a grid's cells are no rows";
}

} // namespace
} // namespace ui
