#pragma once
// A user moving about while a criteria grid's Value editor is open: the keys the editor does
// not use (Page Down, Page Up, Down, Down), which reach the table behind it, and one wheel
// step over it, which the line edit leaves to the table's viewport.
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace desk::test {

inline void keysAndWheelOverEditor(QTableWidget& grid, QLineEdit& editor)
{
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Down})
        QTest::keyClick(&editor, key);
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_GT(grid.currentRow(), 0) << "the keys reach the table";
    QScrollBar& bar = *grid.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the rows scroll";
    const int before = bar.value();
    const QPoint over = editor.geometry().center();
    QWheelEvent wheel(QPointF(over), QPointF(grid.viewport()->mapToGlobal(over)), QPoint(),
                      QPoint(0, before > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_NE(bar.value(), before) << "the wheel scrolls the table";
}

} // namespace desk::test
