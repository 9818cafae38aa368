#pragma once
// The assignment list pair of the membership dialogs: the names an owner has (assigned, on
// the left) and the names it could have (available, on the right), both sorted by character
// code, with Assign and Remove moving the selected names across. A mouse press over a list
// with a current entry enables its move button; a double-click moves as the button does.
// Each dialog gives its move hooks (what a move also does to the object it edits) and its
// after-move effect.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

namespace desk {

// Removes from `available` every name of `assigned` in one forward pass over both (sorted
// alike); the assigned name the pass did not find, and then the pass stops. Names are equal
// only character for character.
[[nodiscard]] std::optional<QString> pruneAssigned(const QStringList& assigned,
                                                   QStringList& available);

class AssignmentListPair : public QObject {
public:
    AssignmentListPair(QListWidget& assigned, QListWidget& available, QPushButton& assign,
                       QPushButton& remove);

    // Run for each moved name, in the order moved (the source's last entry first).
    std::function<void(const QString& name)> onAssign;
    std::function<void(const QString& name)> onRemove;
    // Run after every move; `assigned` tells the direction.
    std::function<void(bool assigned)> afterMove;
    // Asked before each name moves, when set; a name it refuses stays where it is.
    std::function<bool(const QString& name, bool assigned)> mayMove;

    // Fills both lists; neither has a current entry and both move buttons are disabled.
    void fill(const QStringList& assigned, const QStringList& available);
    void Assign();
    void Remove();
    [[nodiscard]] QStringList assignedNames() const;
    [[nodiscard]] QStringList availableNames() const;

private:
    void move(QListWidget& from, QListWidget& to, QPushButton& button,
              const std::function<void(const QString&)>& hook, bool assigned);

    QListWidget& assigned_;
    QListWidget& available_;
    QPushButton& assign_;
    QPushButton& remove_;
};

} // namespace desk
