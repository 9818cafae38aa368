#include "platform/gdi/Drawing.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PaintScope.h"

#include <QPen>

#include <cstdlib>

namespace gdi {

namespace {

// The dash patterns of the platform's one-pixel pens, in pen widths.
QPen toQPen(const PenObject& pen)
{
    if (pen.style == PS_NULL) return QPen(Qt::NoPen);
    QPen result(toQColor(pen.color));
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

QRect toQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Runs `draw` with the context's painter; false when the handle or the surface fails.
// Inverting operations may also draw on a window's feedback layer.
template <class Draw> BOOL paint(HDC dc, Draw draw, PaintScope::Mode mode = PaintScope::Drawing)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    PaintScope painter(*context, mode);
    if (!painter) return 0;
    return draw(*context, *painter) ? 1 : 0;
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
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(rect, Qt::white);
}

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    if (previous) *previous = context->position;
    context->position = {x, y};
    return 1;
}

BOOL LineTo(HDC dc, int x, int y)
{
    return paint(dc, [x, y](DeviceContext& context, QPainter& painter) {
        const POINT from = context.position;
        context.position = {x, y};
        // A flat-capped line stops short of its end point, as the platform's does.
        painter.setPen(toQPen(context.pen()));
        painter.drawLine(QPoint(from.x, from.y), QPoint(x, y));
        return true;
    });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return paint(dc, [=](DeviceContext& context, QPainter& painter) {
        if (right <= left || bottom <= top) return true;
        const BrushObject& brush = context.brush();
        if (brush.style != BS_NULL)
            painter.fillRect(QRect(left, top, right - left, bottom - top), toQColor(brush.color));
        const QPen pen = toQPen(context.pen());
        if (pen.style() != Qt::NoPen) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        }
        return true;
    });
}

BOOL FillRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    const auto fill = brushOf(brush);
    if (!fill) return 0;
    return paint(dc, [&](DeviceContext&, QPainter& painter) {
        if (fill->style != BS_NULL) painter.fillRect(toQRect(rect), toQColor(fill->color));
        return true;
    });
}

BOOL FrameRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    const auto frame = brushOf(brush);
    if (!frame) return 0;
    return paint(dc, [&](DeviceContext&, QPainter& painter) {
        const QRect r = toQRect(rect);
        if (r.isEmpty() || frame->style == BS_NULL) return true;
        const QColor color = toQColor(frame->color);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
        return true;
    });
}

BOOL InvertRect(HDC dc, const RECT& rect)
{
    return paint(
        dc,
        [&](DeviceContext&, QPainter& painter) {
            invert(painter, toQRect(rect));
            return true;
        },
        PaintScope::Inverting);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    const bool inverting = rop == PATINVERT || rop == DSTINVERT;
    return paint(
        dc,
        [=](DeviceContext& context, QPainter& painter) {
            const QRect rect(x, y, width, height);
            const BrushObject& brush = context.brush();
            switch (rop) {
            case PATCOPY:
                if (brush.style != BS_NULL) painter.fillRect(rect, qBrush(brush));
                return true;
            case PATINVERT:
                if (brush.style == BS_NULL) return true;
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.fillRect(rect, qBrush(brush));
                return true;
            case DSTINVERT: invert(painter, rect); return true;
            case BLACKNESS: painter.fillRect(rect, Qt::black); return true;
            case WHITENESS: painter.fillRect(rect, Qt::white); return true;
            default: return false;
            }
        },
        inverting ? PaintScope::Inverting : PaintScope::Drawing);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop)
{
    const auto from = deviceContext(source);
    if (!from || !from->sourceImage()) return 0;
    if (rop != SRCCOPY && rop != SRCINVERT) return 0;
    // Copy the source first: it may be the destination's own bitmap.
    const QImage pixels = from->sourceImage()->copy(QRect(xSrc, ySrc, widthSrc, heightSrc));
    return paint(dest, [&](DeviceContext&, QPainter& painter) {
        painter.setCompositionMode(rop == SRCCOPY ? QPainter::CompositionMode_Source
                                                  : QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(QRect(x, y, width, height), pixels);
        return true;
    });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
            DWORD rop)
{
    return StretchBlt(dest, x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

} // namespace gdi
