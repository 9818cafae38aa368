/*
 * Keeps, for a widget, an image of pending inversions and combines it with the painted content by
 * XOR. Drawing calls bracket their work with beginPainting and finishPainting, which asks for a
 * repaint, and paintOver then shows the result. InvalidateRect zeroes part of the image before it
 * asks for the repaint. DrawDragRect moves a frame through PatBlt by inverting only what differs.
 */
#include "platform/gdi/FeedbackLayer.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Objects.h"

#include <QPainter>
#include <QWidget>

namespace gdi {

namespace {

constexpr char kLayerName[] = "qv_feedback_layer";

// The region a drag frame of thickness `size` covers inside `rect`.
QRegion frameRegion(const RECT& rect, SIZE size)
{
    const QRect outer(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    const QRect inner = outer.adjusted(size.cx, size.cy, -size.cx, -size.cy);
    // A frame too thick to leave an interior covers the whole rectangle: in 100 x 50 a thickness
    // of 2 leaves 96 x 46, but 30 makes the inner height -10 and so invalid.
    return inner.isValid() ? QRegion(outer).subtracted(inner) : QRegion(outer);
}

} // namespace

FeedbackLayer::FeedbackLayer(QWidget* widget) : QObject(widget), widget_(widget)
{
    setObjectName(QLatin1String(kLayerName));
}

FeedbackLayer& FeedbackLayer::of(QWidget* widget)
{
    if (FeedbackLayer* layer = find(widget)) return *layer;
    return *new FeedbackLayer(widget);
}

FeedbackLayer* FeedbackLayer::find(const QWidget* widget)
{
    // The name identifies the layer, as the class declares no Q_OBJECT of its own. Only direct
    // children count, so a child widget's layer is not taken for this one's.
    return widget ? widget->findChild<FeedbackLayer*>(QLatin1String(kLayerName),
                                                      Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QPainter* FeedbackLayer::beginPainting()
{
    // The mask does not shrink: 800 x 600 on a widget now 1000 x 500 gives 1000 x 600.
    const QSize size = widget_->size().expandedTo(mask_.size());
    if (mask_.size() != size) {
        // The widget grew: the mask grows with it, keeping what it holds.
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(0);
        QPainter copy(&grown);
        copy.drawImage(0, 0, mask_);
        mask_ = std::move(grown);
    }
    painter_ = std::make_unique<QPainter>(&mask_);
    painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    return painter_.get();
}

void FeedbackLayer::finishPainting()
{
    painter_.reset();
    // What changed is repainted; the mask's pixels outside every drawing stay 0.
    dirty_ = QRegion(mask_.rect());
    widget_->update();
}

void FeedbackLayer::paintOver(QPainter& painter) const
{
    if (dirty_.isEmpty()) return;
    painter.save();
    // XOR with 0 leaves a pixel alone and with white flips it: 0x336699 shows as 0xCC9966.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(0, 0, mask_);
    painter.restore();
}

void FeedbackLayer::clear(const QRect& area)
{
    if (mask_.isNull()) return;
    QPainter painter(&mask_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, QColor(0, 0, 0));
}

BOOL InvalidateRect(QWidget* window, const RECT* rect)
{
    if (!window) return 0;
    const QRect area =
        rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
             : window->rect();
    // find rather than of, so that invalidating a window makes no layer.
    if (FeedbackLayer* layer = FeedbackLayer::find(window)) layer->clear(area);
    window->update(area);
    return 1;
}

HBRUSH CreateHalftoneBrush()
{
    return HandleTable::instance().add(
        std::make_shared<BrushObject>(BS_HALFTONE, RGB(255, 255, 255)));
}

BOOL DrawDragRect(HDC dc, const RECT& rect, SIZE size, const RECT* last, SIZE lastSize)
{
    // Where the old and the new frame overlap, the pixels stay inverted: only the
    // difference of the two is inverted, so nothing flickers.
    QRegion change = frameRegion(rect, size);
    // Two equal frames cancel to an empty region, and then nothing is drawn.
    if (last) change = change.xored(frameRegion(*last, lastSize));
    const HBRUSH halftone = CreateHalftoneBrush();
    const HGDIOBJ previous = SelectObject(dc, halftone);
    BOOL ok = previous != 0;
    if (ok) {
        // PatBlt stands before ok so that one failed strip does not skip the rest.
        for (const QRect& r : change)
            ok = PatBlt(dc, r.x(), r.y(), r.width(), r.height(), PATINVERT) && ok;
        SelectObject(dc, previous);
    }
    DeleteObject(halftone);
    return ok;
}

} // namespace gdi
