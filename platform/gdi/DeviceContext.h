#pragma once
// A device context: drawing state (selected font, pen, brush, bitmap, colours, current
// position) over a surface. The surfaces are a memory image, a widget, a printer or PDF
// file, and a recording context for tests; each kind has its own header that creates it.
// Coordinates are device pixels from the top-left corner of the drawable (for a printer:
// printable) area; text is anchored at its top-left corner.
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Types.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <string>

class QPainter;

namespace gdi {

class RealizedFont;

// GetDeviceCaps indexes.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4; // printable width in millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8; // printable width in pixels
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

class DeviceContext : public GdiObject {
public:
    enum class Type { Memory, Window, Printer, Recording };

    explicit DeviceContext(Type type);
    ~DeviceContext() override;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    ObjectKind kind() const override { return ObjectKind::DeviceContext; }
    bool releaseQtResources() override { return true; }
    Type type() const { return type_; }

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The drawable (printable) area in pixels.
    virtual QSize areaPixels() const = 0;
    // The whole sheet in pixels and where the drawable area starts on it.
    virtual QSize sheetPixels() const { return areaPixels(); }
    virtual QPoint areaOffset() const { return {}; }
    int deviceCaps(int index) const;

    // The painter to draw with now, or null when the surface cannot be drawn on at the
    // moment (a printer between pages, a widget outside its paint event). Every drawing
    // call pairs it with finishPainting().
    virtual QPainter* beginPainting() = 0;
    virtual void finishPainting() {}
    // The painter for inverting operations (XOR), which a window context also offers
    // outside its paint event, on the window's feedback layer.
    virtual QPainter* beginInverting() { return beginPainting(); }
    virtual void finishInverting() { finishPainting(); }
    // The pixels a BitBlt may copy from, or null.
    virtual const QImage* sourceImage() const { return nullptr; }
    // A part of those pixels; null when the context has none to give.
    virtual QImage sourcePixels(const QRect& area) const;

    // One drawing operation, in logical coordinates: the viewport origin moves it onto the
    // surface. `operation` holds copies of the state it draws with, so a context may keep
    // it and draw it later (a page too tall for one image draws the operations that touch
    // a part when that part is asked for); `bounds` is the area it can touch. False when
    // the surface cannot be drawn on now or the operation fails.
    using Operation = std::function<bool(QPainter&)>;
    bool draw(const QRect& bounds, const Operation& operation, bool inverting);
    // Text drawn through this context, for contexts that log it.
    virtual void noteText(int /*x*/, int /*y*/, std::u16string_view /*text*/) {}

    // Print documents; a context that is no printer refuses them.
    virtual int startDoc(const std::string& docName, const std::string& output);
    virtual int startPage();
    virtual int endPage();
    virtual int endDoc();
    virtual int abortDoc();

    // ---- drawing state ----
    struct Selection {
        HGDIOBJ handle = 0;
        std::shared_ptr<GdiObject> object;
    };
    // Returns the previous handle of that kind, 0 when the object cannot be selected.
    HGDIOBJ select(HGDIOBJ handle);
    HGDIOBJ current(ObjectKind kind) const;
    const RealizedFont& font() const;
    const PenObject& pen() const;
    const BrushObject& brush() const;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position;
    // Where the logical point (0, 0) lands on the surface.
    POINT viewportOrigin;

protected:
    // One operation in surface coordinates.
    virtual bool drawOnSurface(const QRect& bounds, const Operation& operation, bool inverting);
    // Memory contexts keep a bitmap; others refuse one.
    virtual bool acceptsBitmap() const { return false; }
    const Selection& bitmapSelection() const { return bitmap_; }

private:
    Type type_;
    Selection font_;
    Selection pen_;
    Selection brush_;
    Selection bitmap_;
};

QColor toQColor(COLORREF color);
COLORREF fromQColor(const QColor& color);

// Looks a handle up as a device context.
std::shared_ptr<DeviceContext> deviceContext(HDC dc);

BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// kind: OBJ_FONT, OBJ_PEN, OBJ_BRUSH or OBJ_BITMAP.
HGDIOBJ GetCurrentObject(HDC dc, DWORD kind);
int GetDeviceCaps(HDC dc, int index);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// Moves what is drawn from now on by (x, y) device pixels.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);

} // namespace gdi
