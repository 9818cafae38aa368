#include "desk/access/AccessDialogs.h"

#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace desk {

void fixedDialogFrame(QDialog& dialog, const QString& caption)
{
    dialog.setWindowTitle(caption);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
}

void fillRows(QTreeWidget& list, const std::vector<QStringList>& rows)
{
    list.clear();
    for (const QStringList& row : rows)
        list.addTopLevelItem(new QTreeWidgetItem(row));
}

std::vector<std::size_t> selectedRows(const QTreeWidget& list)
{
    std::vector<std::size_t> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected()) rows.push_back(static_cast<std::size_t>(i));
    return rows;
}

void enableOnSelection(const QTreeWidget& list, QPushButton& first, QPushButton& second)
{
    const bool selected = !list.selectedItems().isEmpty();
    first.setEnabled(selected);
    second.setEnabled(selected);
}

} // namespace desk
