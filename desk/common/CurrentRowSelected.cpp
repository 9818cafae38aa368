/*
 * Selects the row of a list's current item when nothing is selected yet, both at the call and at
 * each later change of the current item.
 */
#include "desk/common/CurrentRowSelected.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace desk {

void selectCurrentRow(QAbstractItemView& list)
{
    QItemSelectionModel* selection = list.selectionModel();
    // A view without a model has no selection model. The connection belongs to this one, so call
    // this after setModel, which installs a new one.
    if (!selection) return;
    const auto select = [&list, selection](const QModelIndex& current) {
        if (list.selectionMode() != QAbstractItemView::NoSelection && current.isValid() &&
            !selection->hasSelection())
            selection->select(current,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &list,
                     [select](const QModelIndex& current) { select(current); });
    // An item that is already current sends no signal, so it is handled here.
    select(selection->currentIndex());
}

} // namespace desk
