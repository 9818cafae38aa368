/*
 * Implements line, rectangle, fill and bitmap-copy calls on top of DeviceContext::draw(). Each
 * drawing call reads the selected pen, brush or source pixels first, turns them into Qt values and
 * captures those by copy in an operation, because a context may run the operation later. paint()
 * then looks up the target and hands the operation over with the area it can touch. MoveToEx() and
 * LineTo() share the context's current position.
 */
#include "platform/gdi/Drawing.h"

#include "platform/gdi/DeviceContext.h"

#include <QPainter>
#include <QPen>

#include <cstdlib>
#include <optional>

namespace gdi {

namespace {

// The dash patterns of the platform's one-pixel pens, in pen widths.
QPen toQPen(const PenObject& pen)
{
    if (pen.style == PS_NULL) return QPen(Qt::NoPen);
    QPen result(toQColor(pen.color));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide under any transform.
    result.setWidth(pen.width <= 1 ? 0 : pen.width);
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    switch (pen.style) {
    case PS_DASH: result.setDashPattern({18, 6}); break;
    case PS_DOT: result.setDashPattern({3, 3}); break;
    case PS_DASHDOT: result.setDashPattern({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: result.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return result;
}

// A RECT excludes its right and bottom edges: left 2 and right 10 give width 8, and QRect::right()
// is then 9.
QRect toQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Runs one operation on the context; false when the handle or the surface fails.
BOOL paint(HDC dc, const QRect& bounds, const DeviceContext::Operation& operation,
           bool inverting = false)
{
    const auto context = deviceContext(dc);
    return context && context->draw(bounds, operation, inverting) ? 1 : 0;
}

// The area a pen of this width may touch around a line or frame.
QRect penBounds(const QRect& rect, const QPen& pen)
{
    // Wide enough for the whole pen on either side: a cosmetic pen (width 0) gets a margin of 1, a
    // pen of width 3 gets 4. Lines drawn upwards or to the left give a reversed rectangle, hence
    // normalized().
    const int margin = pen.width() + 1;
    return rect.normalized().adjusted(-margin, -margin, margin, margin);
}

std::shared_ptr<BrushObject> brushOf(HBRUSH brush)
{
    return HandleTable::instance().get<BrushObject>(brush);
}

QBrush qBrush(const BrushObject& brush)
{
    // The pattern is anchored at the surface's origin, so bands drawn in steps line up.
    if (brush.style == BS_HALFTONE) return QBrush(toQColor(brush.color), Qt::Dense4Pattern);
    return QBrush(toQColor(brush.color));
}

void invert(QPainter& painter, const QRect& rect)
{
    // XOR with white flips all colour bits, so inverting the same area a second time restores it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(rect, Qt::white);
}

} // namespace

// Draws nothing; it sets where the next LineTo() starts. The position is logical, so the viewport
// origin is applied at drawing time.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    if (previous) *previous = context->position;
    context->position = {x, y};
    return 1;
}

// Draws from the current position to (x, y) and moves the position there only if the drawing
// succeeded, so a failed call can be repeated from the same start.
BOOL LineTo(HDC dc, int x, int y)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    const QPoint from(context->position.x, context->position.y);
    const QPoint to(x, y);
    const QPen pen = toQPen(context->pen());
    // A flat-capped line stops short of its end point, as the platform's does.
    const bool drawn = context->draw(
        penBounds(QRect(from, to), pen),
        [=](QPainter& painter) {
            painter.setPen(pen);
            painter.drawLine(from, to);
            return true;
        },
        false);
    if (drawn) context->position = {x, y};
    return drawn ? 1 : 0;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    const QRect rect(left, top, right - left, bottom - top);
    const BrushObject& brush = context->brush();
    // The colour is copied out here, since the brush reference must not be used by an operation
    // that runs after another brush is selected. An empty optional means no fill.
    const std::optional<QColor> fill =
        brush.style != BS_NULL ? std::optional<QColor>(toQColor(brush.color)) : std::nullopt;
    const QPen pen = toQPen(context->pen());
    return paint(dc, penBounds(rect, pen), [=](QPainter& painter) {
        // An empty or reversed rectangle draws nothing but still counts as success.
        if (right <= left || bottom <= top) return true;
        if (fill) painter.fillRect(rect, *fill);
        if (pen.style() != Qt::NoPen) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Qt's outline with a thin pen covers one pixel more than the given size each way. For
            // (0, 0, 10, 5) the size passed is 9 by 4, and the frame covers 10 by 5, the same area
            // as the fill.
            painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        }
        return true;
    });
}

BOOL FillRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    const auto fill = brushOf(brush);
    // A handle that is no brush fails, whereas a BS_NULL brush succeeds without painting.
    if (!fill) return 0;
    const QRect r = toQRect(rect);
    const bool none = fill->style == BS_NULL;
    const QBrush qbrush = qBrush(*fill);
    return paint(dc, r, [=](QPainter& painter) {
        if (!none) painter.fillRect(r, qbrush);
        return true;
    });
}

// Draws the frame as four one-pixel fills in the brush's colour, not with the selected pen. All
// four lie inside the rectangle: for (0, 0, 10, 5) the bottom strip is at y 4 and the right one at
// x 9.
BOOL FrameRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    const auto frame = brushOf(brush);
    if (!frame) return 0;
    const QRect r = toQRect(rect);
    const bool none = frame->style == BS_NULL;
    const QColor color = toQColor(frame->color);
    return paint(dc, r, [=](QPainter& painter) {
        if (r.isEmpty() || none) return true;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
        return true;
    });
}

// Asks for the inverting painter, so a window can show the result on its feedback layer even
// outside a paint event.
BOOL InvertRect(HDC dc, const RECT& rect)
{
    const QRect r = toQRect(rect);
    return paint(
        dc, r,
        [=](QPainter& painter) {
            invert(painter, r);
            return true;
        },
        true);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    // These two codes combine with what is already there and so take the inverting painter; the
    // others overwrite and use the ordinary one.
    const bool inverting = rop == PATINVERT || rop == DSTINVERT;
    const QRect rect(x, y, width, height);
    const BrushObject& brush = context->brush();
    const bool none = brush.style == BS_NULL;
    const QBrush qbrush = qBrush(brush);
    return paint(
        dc, rect,
        [=](QPainter& painter) {
            switch (rop) {
            case PATCOPY:
                if (!none) painter.fillRect(rect, qbrush);
                return true;
            case PATINVERT:
                if (none) return true;
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.fillRect(rect, qbrush);
                return true;
            case DSTINVERT: invert(painter, rect); return true;
            case BLACKNESS: painter.fillRect(rect, Qt::black); return true;
            case WHITENESS: painter.fillRect(rect, Qt::white); return true;
            // An unsupported code makes the operation fail, which PatBlt() returns as 0 where the
            // operation is run at once.
            default: return false;
            }
        },
        inverting);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop)
{
    const auto from = deviceContext(source);
    if (!from) return 0;
    // Plain copy and XOR are the only raster operations supported; others are refused before any
    // pixels are copied.
    if (rop != SRCCOPY && rop != SRCINVERT) return 0;
    // Copy the source first: it may be the destination's own bitmap.
    const QImage pixels = from->sourcePixels(QRect(xSrc, ySrc, widthSrc, heightSrc));
    // Covers a source context that has no pixels to give.
    if (pixels.isNull()) return 0;
    const QRect target(x, y, width, height);
    return paint(dest, target, [=](QPainter& painter) {
        painter.setCompositionMode(rop == SRCCOPY ? QPainter::CompositionMode_Source
                                                  : QPainter::RasterOp_SourceXorDestination);
        // Scales the whole copied image onto the target. The copy may hold more pixels than the
        // logical size asked for: a 10 by 10 area at ratio 2 arrives as 20 by 20, and that detail
        // is kept when the target has the same ratio.
        painter.drawImage(target, pixels);
        return true;
    });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
            DWORD rop)
{
    // Equal source and target sizes make this a copy without stretching in logical pixels.
    return StretchBlt(dest, x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

} // namespace gdi
