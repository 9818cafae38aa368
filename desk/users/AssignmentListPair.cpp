#include "desk/users/AssignmentListPair.h"

#include "desk/common/CommandGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace desk {

std::optional<QString> pruneAssigned(const QStringList& assigned, QStringList& available)
{
    qsizetype j = 0;
    for (const QString& name : assigned) {
        while (j < available.size() && available.at(j) != name)
            ++j;
        if (j == available.size()) return name;
        available.removeAt(j);
    }
    return std::nullopt;
}

namespace {

QStringList namesOf(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

} // namespace

AssignmentListPair::AssignmentListPair(QListWidget& assigned, QListWidget& available,
                                       QPushButton& assign, QPushButton& remove)
    : QObject(&assigned), assigned_(assigned), available_(available), assign_(assign),
      remove_(remove)
{
    for (QListWidget* list : {&assigned_, &available_}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSortingEnabled(true);
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }
    QObject::connect(&available_, &QListWidget::itemDoubleClicked, this,
                     guarded(this, [this] { Assign(); }));
    QObject::connect(&assigned_, &QListWidget::itemDoubleClicked, this,
                     guarded(this, [this] { Remove(); }));
    onClicked(&assign_, this, [this] { Assign(); });
    onClicked(&remove_, this, [this] { Remove(); });
}

void AssignmentListPair::fill(const QStringList& assigned, const QStringList& available)
{
    for (auto [list, names] :
         {std::pair{&assigned_, &assigned}, std::pair{&available_, &available}}) {
        list->clear();
        list->addItems(*names);
        list->setCurrentRow(-1);
    }
    assign_.setEnabled(false);
    remove_.setEnabled(false);
}

void AssignmentListPair::Assign()
{
    move(available_, assigned_, assign_, onAssign, true);
}

void AssignmentListPair::Remove()
{
    move(assigned_, available_, remove_, onRemove, false);
}

QStringList AssignmentListPair::assignedNames() const
{
    return namesOf(assigned_);
}

QStringList AssignmentListPair::availableNames() const
{
    return namesOf(available_);
}

void AssignmentListPair::move(QListWidget& from, QListWidget& to, QPushButton& button,
                              const std::function<void(const QString&)>& hook, bool assigned)
{
    // From the last entry up, so that taking one out moves none still to be visited.
    for (int row = from.count() - 1; row >= 0; --row) {
        if (!from.item(row)->isSelected()) continue;
        const QString name = from.item(row)->text();
        if (mayMove && !mayMove(name, assigned)) continue;
        to.addItem(name);
        if (hook) hook(name);
        delete from.takeItem(row);
    }
    from.clearSelection();
    from.setCurrentRow(-1);
    button.setEnabled(false);
    if (afterMove) afterMove(assigned);
}

// A press or a key is looked at when it is over, once the list has made its entry current:
// a row reached by arrows, Home, End or type-ahead enables the move as a click does.
bool AssignmentListPair::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        const bool inAvailable = watched == &available_ || watched == available_.viewport();
        const bool inAssigned = watched == &assigned_ || watched == assigned_.viewport();
        QListWidget* list = inAvailable ? &available_ : inAssigned ? &assigned_ : nullptr;
        if (!list) return QObject::eventFilter(watched, event);
        const bool onList = watched == list;
        if (onList && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
                // Enter moves the highlighted row, as a double-click on it does.
                list->currentItem()->setSelected(true);
                if (inAvailable)
                    Assign();
                else
                    Remove();
                return true;
            }
        }
        const bool over = event->type() == QEvent::MouseButtonRelease ||
                          (onList && event->type() == QEvent::KeyRelease);
        if (over && list->currentRow() >= 0) (inAvailable ? assign_ : remove_).setEnabled(true);
        return QObject::eventFilter(watched, event);
    })();
}

} // namespace desk
