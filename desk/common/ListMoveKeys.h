#pragma once
// A list whose highlighted rows move to another list by a button or a double-click. The
// keyboard does what the mouse does: a click or a key that leaves the list with a current
// row offers the move (enables its button), and Enter moves the highlighted row as a
// double-click on it does.
#include <QObject>

#include <functional>

class QListWidget;
class QPushButton;

namespace desk {

class ListMoveKeys : public QObject {
public:
    // `offered` says whether the list, as it now is, offers its move; `move` moves the
    // selected rows. The object belongs to the list.
    ListMoveKeys(QListWidget& list, QPushButton& button, std::function<bool()> offered,
                 std::function<void()> move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget& list_;
    // Kept from the start: the filter sees events while the list is being destroyed, when
    // asking the list for its viewport is no longer sound.
    QObject* const viewport_;
    QPushButton& button_;
    std::function<bool()> offered_;
    std::function<void()> move_;
};

} // namespace desk
