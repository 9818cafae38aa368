/*
 * Keeps the drawing state that all kinds of device context share and offers it through
 * handle-based functions. Those functions look the handle up first and answer with a failure value
 * when it is no device context. Each selected object is held as a handle, to give back to callers,
 * together with a shared pointer, to draw with. Drawing enters at draw(), which applies the
 * viewport origin, and goes on to the virtual drawOnSurface(), which opens a painter and runs the
 * operation.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/PaintScope.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <cmath>

namespace gdi {

namespace {

DeviceContext::Selection stock(int index)
{
    const HGDIOBJ handle = GetStockObject(index);
    return {handle, HandleTable::instance().get(handle)};
}

} // namespace

// Font, pen and brush start with stock objects because font(), pen() and brush() dereference their
// selection without a check. The bitmap selection starts empty.
DeviceContext::DeviceContext(Type type)
    : type_(type), font_(stock(SYSTEM_FONT)), pen_(stock(BLACK_PEN)), brush_(stock(WHITE_BRUSH))
{
}

DeviceContext::~DeviceContext()
{
    // Clears the mark so that another context can select the bitmap. With no bitmap selected the
    // cast yields null and nothing happens.
    if (auto* bitmap = dynamic_cast<BitmapObject*>(bitmap_.object.get())) bitmap->selected = false;
}

int DeviceContext::deviceCaps(int index) const
{
    // A recording context answers as a printer, so layout code under test takes its printing path.
    const bool printer = type_ == Type::Printer || type_ == Type::Recording;
    switch (index) {
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Pixels to millimetres at 25.4 mm per inch: 960 pixels at 96 dpi give 960 * 25.4 / 96 = 254.
    case HORZSIZE: return static_cast<int>(std::lround(areaPixels().width() * 25.4 / dpiX()));
    case VERTSIZE: return static_cast<int>(std::lround(areaPixels().height() * 25.4 / dpiY()));
    case HORZRES: return areaPixels().width();
    case VERTRES: return areaPixels().height();
    case BITSPIXEL: return printer ? 24 : 32;
    case PLANES: return 1;
    case LOGPIXELSX: return dpiX();
    case LOGPIXELSY: return dpiY();
    case PHYSICALWIDTH: return printer ? sheetPixels().width() : 0;
    case PHYSICALHEIGHT: return printer ? sheetPixels().height() : 0;
    case PHYSICALOFFSETX: return printer ? areaOffset().x() : 0;
    case PHYSICALOFFSETY: return printer ? areaOffset().y() : 0;
    default: return 0;
    }
}

namespace {
// Shared answer of the document calls below, which printing contexts override. The -1 equals
// SP_ERROR, and the last error is set as callers of those calls expect.
int refuseDocument()
{
    win::SetLastError(win::ERROR_NOT_SUPPORTED);
    return -1;
}
} // namespace

int DeviceContext::startDoc(const std::string&, const std::string&)
{
    return refuseDocument();
}
int DeviceContext::startPage()
{
    return refuseDocument();
}
int DeviceContext::endPage()
{
    return refuseDocument();
}
int DeviceContext::endDoc()
{
    return refuseDocument();
}
int DeviceContext::abortDoc()
{
    return refuseDocument();
}

// Finds the slot from the object's own kind, so the caller need not name it. The refusals return
// before anything is changed, so a failed call leaves the old selection in place.
HGDIOBJ DeviceContext::select(HGDIOBJ handle)
{
    auto object = HandleTable::instance().get(handle);
    if (!object) return 0;
    Selection* slot = nullptr;
    switch (object->kind()) {
    case ObjectKind::Font: slot = &font_; break;
    case ObjectKind::Pen: slot = &pen_; break;
    case ObjectKind::Brush: slot = &brush_; break;
    case ObjectKind::Bitmap: {
        if (!acceptsBitmap()) return 0;
        auto* bitmap = static_cast<BitmapObject*>(object.get());
        // Permanent handles are never marked as selected, so several contexts can hold the same
        // one at once.
        const bool shared = HandleTable::instance().isPermanent(handle);
        // A marked bitmap belongs to some context. Selecting it again into the context that
        // already holds it is allowed.
        if (bitmap->selected && bitmap_.object != object) return 0;
        // The old mark goes before the new one is set. In the reverse order, selecting the same
        // bitmap again would leave it unmarked while still in use.
        if (auto* old = dynamic_cast<BitmapObject*>(bitmap_.object.get())) old->selected = false;
        if (!shared) bitmap->selected = true;
        slot = &bitmap_;
        break;
    }
    case ObjectKind::DeviceContext: return 0;
    }
    // The slot takes a share in the object, which therefore lives at least as long as it stays
    // selected.
    const HGDIOBJ previous = slot->handle;
    *slot = {handle, std::move(object)};
    return previous;
}

HGDIOBJ DeviceContext::current(ObjectKind kind) const
{
    switch (kind) {
    case ObjectKind::Font: return font_.handle;
    case ObjectKind::Pen: return pen_.handle;
    case ObjectKind::Brush: return brush_.handle;
    case ObjectKind::Bitmap: return bitmap_.handle;
    case ObjectKind::DeviceContext: return 0;
    }
    return 0;
}

QImage DeviceContext::sourcePixels(const QRect& area) const
{
    const QImage* image = sourceImage();
    if (!image) return QImage();
    // Areas are logical pixels; a bitmap may hold more device pixels to each.
    const double ratio = image->devicePixelRatio();
    // With one device pixel per logical pixel the area needs no conversion.
    if (ratio == 1) return image->copy(area);
    // Fractional edges are widened to whole pixels: at ratio 1.5, x 3 and width 5 span 4.5 to 12,
    // so toAlignedRect() copies pixels 4 to 11, eight in all.
    const QRectF device(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    QImage part = image->copy(device.toAlignedRect());
    part.setDevicePixelRatio(ratio);
    return part;
}

// Moves both the bounds and the drawing by the viewport origin, since a surface may use the bounds
// to decide which operations touch a part. With origin (10, 20), bounds starting at (5, 5) reach
// the surface at (15, 25).
bool DeviceContext::draw(const QRect& bounds, const Operation& operation, bool inverting)
{
    if (viewportOrigin.x == 0 && viewportOrigin.y == 0)
        return drawOnSurface(bounds, operation, inverting);
    const QPoint origin(viewportOrigin.x, viewportOrigin.y);
    // The wrapper captures the operation and the origin by value: a surface may keep it past this
    // call, when viewportOrigin may have changed.
    return drawOnSurface(
        bounds.translated(origin),
        [operation, origin](QPainter& painter) {
            // The translation must not leak into whatever is drawn next with the same painter.
            painter.save();
            painter.translate(origin);
            const bool drawn = operation(painter);
            painter.restore();
            return drawn;
        },
        inverting);
}

// Draws at once, so the bounds are not needed. Contexts that keep operations for later override
// this.
bool DeviceContext::drawOnSurface(const QRect&, const Operation& operation, bool inverting)
{
    PaintScope painter(*this, inverting ? PaintScope::Inverting : PaintScope::Drawing);
    // Without a painter the operation is not run and the call reports false.
    return painter && operation(*painter);
}

// The unchecked casts here and in pen() and brush() hold because select() files each object under
// its own kind. The object behind the reference is held by the selection, so don't keep the
// reference across a select().
const RealizedFont& DeviceContext::font() const
{
    return static_cast<const FontObject&>(*font_.object).realized();
}
const PenObject& DeviceContext::pen() const
{
    return static_cast<const PenObject&>(*pen_.object);
}
const BrushObject& DeviceContext::brush() const
{
    return static_cast<const BrushObject&>(*brush_.object);
}

QColor toQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF fromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

std::shared_ptr<DeviceContext> deviceContext(HDC dc)
{
    return HandleTable::instance().get<DeviceContext>(dc);
}

BOOL DeleteDC(HDC dc)
{
    // Makes sure the handle is a device context, so that a pen or font handle passed here is not
    // removed from the table.
    if (!deviceContext(dc)) return 0;
    return HandleTable::instance().remove(dc) ? 1 : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    const auto context = deviceContext(dc);
    return context ? context->select(object) : 0;
}

HGDIOBJ GetCurrentObject(HDC dc, DWORD kind)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    switch (kind) {
    case OBJ_FONT: return context->current(ObjectKind::Font);
    case OBJ_PEN: return context->current(ObjectKind::Pen);
    case OBJ_BRUSH: return context->current(ObjectKind::Brush);
    case OBJ_BITMAP: return context->current(ObjectKind::Bitmap);
    default: return 0;
    }
}

int GetDeviceCaps(HDC dc, int index)
{
    const auto context = deviceContext(dc);
    return context ? context->deviceCaps(index) : 0;
}

namespace {

// The colour and mode setters share one shape: swap in the new value, give the old back.
template <class T, class Field> T exchange(HDC dc, Field field, T value, T failure)
{
    const auto context = deviceContext(dc);
    if (!context) return failure;
    // The field comes as a member pointer, so one body serves both the colours and the mode.
    T& slot = (*context).*field;
    const T previous = slot;
    slot = value;
    return previous;
}

template <class T, class Field> T read(HDC dc, Field field, T failure)
{
    const auto context = deviceContext(dc);
    return context ? (*context).*field : failure;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return exchange(dc, &DeviceContext::textColor, color, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc)
{
    return read(dc, &DeviceContext::textColor, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return exchange(dc, &DeviceContext::bkColor, color, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc)
{
    return read(dc, &DeviceContext::bkColor, CLR_INVALID);
}
int SetBkMode(HDC dc, int mode)
{
    // Zero can stand for failure because the two valid modes are 1 and 2.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return exchange(dc, &DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC dc)
{
    return read(dc, &DeviceContext::bkMode, 0);
}

// Takes effect in draw() for later operations. The current position stays in logical coordinates
// and is not adjusted.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    const auto context = deviceContext(dc);
    if (!context) return 0;
    if (previous) *previous = context->viewportOrigin;
    context->viewportOrigin = {x, y};
    return 1;
}

} // namespace gdi
