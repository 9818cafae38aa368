#include "desk/common/SelectOnEntry.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace desk {

namespace {

class SelectOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the focus has settled: a mouse press would otherwise place the cursor over
        // the selection.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void selectAllOnEntry(QLineEdit* box)
{
    box->installEventFilter(new SelectOnEntry(box));
}

} // namespace desk
