/*
 * Provides device contexts for widgets in two modes, told apart by whether the context owns a
 * QPainter. GetDC makes one without a painter, which answers measurements and sends inversions to
 * the widget's FeedbackLayer. PaintDC makes one with a painter, draws directly, and at its end
 * paints the feedback layer on top before the handle is removed.
 */
#include "platform/gdi/WindowDC.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"
#include "platform/gdi/FeedbackLayer.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace gdi {

namespace {

class WindowContext final : public DeviceContext {
public:
    WindowContext(QWidget* widget, bool painting) : DeviceContext(Type::Window), widget_(widget)
    {
        if (painting && widget) painter_.emplace(widget);
    }

    int dpiX() const override { return logicalDpi(); }
    int dpiY() const override { return logicalDpi(); }
    // widget_ is a QPointer and turns null when the widget is destroyed, so a context that
    // outlives its widget reports an empty size.
    QSize areaPixels() const override { return widget_ ? widget_->size() : QSize(); }
    QPainter* beginPainting() override
    {
        return painter_ && painter_->isActive() && widget_ ? &*painter_ : nullptr;
    }
    QPainter* beginInverting() override
    {
        // Inside a paint event the inversion goes straight to the widget; otherwise it goes to the
        // feedback layer.
        if (painter_) return beginPainting();
        return widget_ ? FeedbackLayer::of(widget_).beginPainting() : nullptr;
    }
    void finishInverting() override
    {
        if (!painter_ && widget_) FeedbackLayer::of(widget_).finishPainting();
    }
    QWidget* widget() const { return widget_; }

    // The end of a paint event: what was drawn outside paint events goes on top.
    void overlayFeedback()
    {
        if (!painter_ || !painter_->isActive() || !widget_) return;
        // find may return null, and then there is nothing to lay over.
        if (const FeedbackLayer* layer = FeedbackLayer::find(widget_)) layer->paintOver(*painter_);
    }

private:
    QPointer<QWidget> widget_;
    std::optional<QPainter> painter_;
};

} // namespace

HDC GetDC(QWidget* widget)
{
    return HandleTable::instance().add(std::make_shared<WindowContext>(widget, false));
}

int ReleaseDC(QWidget* widget, HDC dc)
{
    const auto context = HandleTable::instance().get<WindowContext>(dc);
    // A handle paired with the wrong widget is refused and stays in the table.
    if (!context || context->widget() != widget) return 0;
    return HandleTable::instance().remove(dc) ? 1 : 0;
}

PaintDC::PaintDC(QWidget* widget)
    : dc_(HandleTable::instance().add(std::make_shared<WindowContext>(widget, true)))
{
}

PaintDC::~PaintDC()
{
    // The overlay needs the live painter, so it comes before the removal that drops the table's
    // reference to the context.
    if (const auto context = HandleTable::instance().get<WindowContext>(dc_))
        context->overlayFeedback();
    HandleTable::instance().remove(dc_);
}

} // namespace gdi
