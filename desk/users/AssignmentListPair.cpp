/*
 * Moves the selected names between two list widgets, and separately strips assigned names from a
 * list of available ones. Buttons and the handlers on the lists end in Assign or Remove, which run
 * one shared move with source, target, button and hook exchanged. The rows are the only copy of
 * the names, so assignedNames and availableNames read them back from the widgets.
 */
#include "desk/users/AssignmentListPair.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/ListMoveKeys.h"

#include <QListWidget>
#include <QPushButton>

namespace desk {

// The index never goes back, so both lists must be in the same order. With assigned {B, D} and
// available {A, B, C, D}, B goes at index 1, the scan resumes there at C, and D goes at 2, leaving
// {A, C}. On a missing name, earlier removals stay done.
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

// The assigned list becomes the QObject parent and deletes this pair with itself; all four widgets
// are held by reference.
AssignmentListPair::AssignmentListPair(QListWidget& assigned, QListWidget& available,
                                       QPushButton& assign, QPushButton& remove)
    : QObject(&assigned), assigned_(assigned), available_(available), assign_(assign),
      remove_(remove)
{
    for (QListWidget* list : {&assigned_, &available_}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSortingEnabled(true);
    }
    new ListMoveKeys(
        available_, assign_, [this] { return available_.currentRow() >= 0; }, [this] { Assign(); });
    new ListMoveKeys(
        assigned_, remove_, [this] { return assigned_.currentRow() >= 0; }, [this] { Remove(); });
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

// A refused name keeps its row but loses its selection. The hook runs while the name is still in
// both lists, and afterMove runs even when no name moved.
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
        // takeItem hands the item over to the caller, so it has to be deleted here; the name was
        // copied out first.
        delete from.takeItem(row);
    }
    from.clearSelection();
    from.setCurrentRow(-1);
    button.setEnabled(false);
    if (afterMove) afterMove(assigned);
}

} // namespace desk
