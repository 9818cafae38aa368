#include "platform/ui/Validation.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

constexpr const char* kCausesValidation = "causesValidation";

// Eats the mouse press that tried to move the focus away and its release, whichever
// widget they go to (a focus proxy may take the focus for the widget clicked).
class SwallowClick final : public QObject {
public:
    explicit SwallowClick(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Windows pass their mouse events on to widgets; only the widgets' copy is eaten.
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::MouseButtonRelease:
            // Done at once: the next click must not wait for the deferred delete.
            qApp->removeEventFilter(this);
            deleteLater();
            return true;
        default: return false;
        }
    }
};

class ValidateFilter final : public QObject {
public:
    ValidateFilter(QWidget* widget, ValidateHandler handler)
        : QObject(widget), widget_(widget), handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // While a refused value takes the focus back, the widget that held it for a moment
        // never really had it: it is not validated (two refusing fields would otherwise hand
        // the focus back and forth for ever).
        if (event->type() != QEvent::FocusOut || running_ || restoring_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
        QWidget* next = QApplication::focusWidget();
        if (!next || next == widget_ || next->window() != widget_->window() ||
            !causesValidation(next))
            return false;
        bool cancel = false;
        running_ = true;
        try {
            handler_(cancel);
        } catch (...) {
            cancel = false; // a failing handler lets the focus go
        }
        running_ = false;
        if (cancel && widget_) {
            if (reason == Qt::MouseFocusReason) new SwallowClick(widget_);
            restoring_ = true;
            widget_->setFocus(Qt::OtherFocusReason);
            restoring_ = false;
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    ValidateHandler handler_;
    bool running_ = false;
    // One for the thread: any watched widget's focus leave while the focus goes back.
    static inline thread_local bool restoring_ = false;
};

} // namespace

void onValidate(QWidget* widget, ValidateHandler handler)
{
    if (widget) new ValidateFilter(widget, std::move(handler));
}

void setCausesValidation(QWidget* widget, bool causes)
{
    if (widget) widget->setProperty(kCausesValidation, causes);
}

bool causesValidation(const QWidget* widget)
{
    const QVariant value = widget->property(kCausesValidation);
    return !value.isValid() || value.toBool();
}

} // namespace ui
