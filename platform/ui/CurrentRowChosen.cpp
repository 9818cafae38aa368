#include "platform/ui/CurrentRowChosen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPointer>

namespace ui {

namespace {

class CurrentRowChooser : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn) return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A click chooses its own row; only the keyboard brings the focus without one.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        if (!list || list->selectionMode() == QAbstractItemView::NoSelection) return false;
        QItemSelectionModel* selection = list->selectionModel();
        const QAbstractItemModel* model = list->model();
        if (!selection || !model || selection->hasSelection()) return false;
        // A grid whose cells are chosen one by one (a criteria grid) has no row to choose.
        if (list->selectionBehavior() != QAbstractItemView::SelectRows &&
            model->columnCount(list->rootIndex()) > 1)
            return false;
        // The row the view itself makes current as it takes the focus: its first.
        QModelIndex current = selection->currentIndex();
        if (!current.isValid()) current = model->index(0, 0, list->rootIndex());
        if (!current.isValid() || !(model->flags(current) & Qt::ItemIsSelectable)) return false;
        selection->setCurrentIndex(current,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return false;
    }
};

} // namespace

void chooseCurrentRows()
{
    static QPointer<CurrentRowChooser> chooser;
    if (chooser || !qApp) return;
    chooser = new CurrentRowChooser(qApp);
    qApp->installEventFilter(chooser);
}

} // namespace ui
