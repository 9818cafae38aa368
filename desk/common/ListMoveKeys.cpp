#include "desk/common/ListMoveKeys.h"

#include "desk/common/CommandGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace desk {

ListMoveKeys::ListMoveKeys(QListWidget& list, QPushButton& button, std::function<bool()> offered,
                           std::function<void()> move)
    : QObject(&list), list_(list), viewport_(list.viewport()), button_(button),
      offered_(std::move(offered)), move_(std::move(move))
{
    list_.installEventFilter(this);
    viewport_->installEventFilter(this);
    QObject::connect(&list_, &QListWidget::itemDoubleClicked, this,
                     guarded(this, [this] { move_(); }));
}

// A press or a key is looked at when it is over, once the list has made its row current.
bool ListMoveKeys::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        const bool onList = watched == &list_;
        if (onList && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_.currentItem()) {
                list_.currentItem()->setSelected(true);
                if (offered_()) move_();
                return true;
            }
        }
        // Tab's release comes to the list it moved the focus into: no row was chosen.
        const auto rowKey = [event] {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        };
        const bool over = (watched == viewport_ && event->type() == QEvent::MouseButtonRelease) ||
                          (onList && event->type() == QEvent::KeyRelease && rowKey());
        if (over && offered_()) button_.setEnabled(true);
        return QObject::eventFilter(watched, event);
    })();
}

} // namespace desk
