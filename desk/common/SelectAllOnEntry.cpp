#include "desk/common/SelectAllOnEntry.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace desk {

namespace {

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Later, because the focus change itself places the cursor after this runs.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void selectAllOnEntry(QLineEdit* box)
{
    box->installEventFilter(new SelectAllOnFocus(box));
}

} // namespace desk
