/*
 * Makes the drawing objects and files them in the handle table, so that callers hold only numbers.
 * The Create functions add entries that DeleteObject can remove, while GetStockObject adds
 * permanent ones when an index is first asked for. Two kinds of work are put off: a font is
 * realized when it is first needed, and a tall page is drawn when TallPage::render is asked for a
 * part of it.
 */
#include "platform/gdi/Objects.h"

#include <QPainter>

#include <cmath>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RealizedFont.h"

#include <array>
#include <mutex>

namespace gdi {

FontObject::FontObject(const LOGFONT& logFont) : logFont_(logFont) {}
// Defined here, where RealizedFont is a complete type, as the unique_ptr needs that to delete it.
FontObject::~FontObject() = default;

const RealizedFont& FontObject::realized() const
{
    // The reference handed out holds until releaseQtResources drops the realized font or the
    // object is destroyed. A later call realizes it again from logFont_.
    if (!realized_) realized_ = std::make_unique<RealizedFont>(logFont_);
    return *realized_;
}

bool FontObject::releaseQtResources()
{
    realized_.reset();
    // False keeps the entry in the table, so the handle stays valid.
    return false;
}

HFONT CreateFontIndirect(const LOGFONT& logFont)
{
    return HandleTable::instance().add(std::make_shared<FontObject>(logFont));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // The styles run from 0 to 6 without a gap, so a range test covers them.
    if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) return 0;
    return HandleTable::instance().add(std::make_shared<PenObject>(style, width, color));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return HandleTable::instance().add(std::make_shared<BrushObject>(BS_SOLID, color));
}

namespace {

LOGFONT stockFont(const char* face, LONG height, LONG weight, win::BYTE pitch)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitch;
    return lf;
}

std::shared_ptr<GdiObject> makeStock(int index)
{
    switch (index) {
    case WHITE_BRUSH: return std::make_shared<BrushObject>(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return std::make_shared<BrushObject>(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return std::make_shared<BrushObject>(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return std::make_shared<BrushObject>(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return std::make_shared<BrushObject>(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return std::make_shared<BrushObject>(BS_NULL, 0);
    case WHITE_PEN: return std::make_shared<PenObject>(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN: return std::make_shared<PenObject>(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN: return std::make_shared<PenObject>(PS_NULL, 0, 0);
    // The platform's bitmap faces have no equal here; these are their nearest outline
    // faces at the sizes the platform gives them at 96 DPI.
    case ANSI_FIXED_FONT:
        return std::make_shared<FontObject>(
            stockFont("Courier New", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    case ANSI_VAR_FONT:
        return std::make_shared<FontObject>(
            stockFont("Arial", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    case SYSTEM_FONT:
        return std::make_shared<FontObject>(
            stockFont("Arial", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    case DEFAULT_GUI_FONT:
        // Negative, so 11 pixels is the em height, unlike the cell heights of the fonts above.
        return std::make_shared<FontObject>(
            stockFont("Arial", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    // Indexes with no object here, such as 9 or 14, end as handle 0 in GetStockObject.
    default: return nullptr;
    }
}

} // namespace

HGDIOBJ GetStockObject(int index)
{
    static std::mutex mutex;
    static std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> handles{};
    if (index < 0 || index > DEFAULT_GUI_FONT) return 0;
    // Held from the check to the store, so two threads asking for the same index get one handle.
    std::lock_guard lock(mutex);
    HGDIOBJ& handle = handles[static_cast<std::size_t>(index)];
    if (handle == 0) {
        if (auto object = makeStock(index))
            handle = HandleTable::instance().add(std::move(object), true);
    }
    return handle;
}

BOOL DeleteObject(HGDIOBJ object)
{
    HandleTable& table = HandleTable::instance();
    // Deleting a stock object reports success although nothing is freed.
    if (table.isPermanent(object)) return 1;
    const auto found = table.get(object);
    // Device contexts live in the same table but are refused here.
    if (!found || found->kind() == ObjectKind::DeviceContext) return 0;
    return table.remove(object) ? 1 : 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
    const auto found = HandleTable::instance().get(object);
    if (!found) return 0;
    switch (found->kind()) {
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::DeviceContext:
        // kind() has already settled the type, so an unchecked cast is enough.
        return std::static_pointer_cast<DeviceContext>(found)->type() == DeviceContext::Type::Memory
                   ? OBJ_MEMDC
                   : OBJ_DC;
    }
    return 0;
}

std::optional<LOGFONT> GetFontObject(HFONT font)
{
    const auto found = HandleTable::instance().get<FontObject>(font);
    if (!found) return std::nullopt;
    return found->logFont();
}

QImage TallPage::render(const QRect& area) const
{
    // An area of 800 x 101 at ratio 1.5 gives 1200 x 152 device pixels, the height rounded up from
    // 151.5.
    const QSize device(static_cast<int>(std::ceil(area.width() * ratio)),
                       static_cast<int>(std::ceil(area.height() * ratio)));
    QImage part(device, QImage::Format_RGB32);
    if (part.isNull()) return part;
    part.setDevicePixelRatio(ratio);
    part.fill(Qt::black);
    QPainter painter(&part);
    // Operations draw in page coordinates. For an area starting at y = 20000, a line at y = 20050
    // lands at 50, which is device row 75 at ratio 1.5.
    painter.translate(-area.topLeft());
    // Replayed in the order recorded, so later drawing covers earlier and an inversion finds the
    // pixels it was meant to flip.
    for (const auto& [bounds, operation] : operations) {
        if (!bounds.intersects(area)) continue;
        // Keeps a pen, clip or transform set by one operation from reaching the next.
        painter.save();
        operation(painter);
        painter.restore();
    }
    return part;
}

HBITMAP createBitmap(const QImage& image)
{
    if (image.isNull()) return 0;
    return HandleTable::instance().add(
        std::make_shared<BitmapObject>(image.convertToFormat(QImage::Format_RGB32)));
}

QImage bitmapImage(HBITMAP bitmap)
{
    const auto found = HandleTable::instance().get<BitmapObject>(bitmap);
    // A tall page gives a null image too, as its pixels exist only through TallPage::render.
    return found ? found->image : QImage();
}

} // namespace gdi
