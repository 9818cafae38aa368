/*
 * Shows requested message boxes and selects a line edit's text when it gains focus.
 */
#include "desk/common/DialogBoxes.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace desk {

namespace {

class SelectAllOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Selecting waits for the event loop, since the mouse press that brought the focus would
        // otherwise clear the selection.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showBox(const ui::MessageBoxRequest& box, QWidget* owner)
{
    ui::MsgBox(box.text, box.style, box.title, owner);
}

void selectAllOnEntry(QLineEdit* box)
{
    // The box owns its filter.
    box->installEventFilter(new SelectAllOnEntry(box));
}

} // namespace desk
