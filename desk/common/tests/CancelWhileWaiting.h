#pragma once
// For a test of long work over a slowed server: counts the times the windows' events run
// while the work waits, and presses the runner's Cancel the first time they do. Made just
// before the work starts; the events run only while something lets them in.
#include "desk/common/LongAction.h"

#include <QAbstractButton>
#include <QTimer>

namespace desk::test {

class CancelWhileWaiting {
public:
    CancelWhileWaiting()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (++ticks_ != 1) return;
            LongAction* action = LongAction::running();
            if (!action || !action->window()) return;
            auto* cancel =
                action->window()->findChild<QAbstractButton*>(QStringLiteral("btnCancel"));
            if (!cancel) return;
            pressed_ = true;
            cancel->click();
        });
        timer_.start(0);
    }

    // How often the events ran.
    [[nodiscard]] int ticks() const { return ticks_; }
    // Whether the runner's Cancel was pressed.
    [[nodiscard]] bool pressed() const { return pressed_; }

private:
    QTimer timer_;
    int ticks_ = 0;
    bool pressed_ = false;
};

} // namespace desk::test
