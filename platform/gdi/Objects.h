#pragma once
// Fonts, pens, brushes and bitmaps behind handles, and the stock objects.
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Types.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace gdi {

class RealizedFont;

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
// The halftone pattern brush (gdi/FeedbackLayer.h): white on every other pixel.
constexpr int BS_HALFTONE = 3;

// GetStockObject indexes.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// GetObjectType results.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_MEMDC = 10;

class FontObject : public GdiObject {
public:
    explicit FontObject(const LOGFONT& logFont);
    ~FontObject() override;
    ObjectKind kind() const override { return ObjectKind::Font; }
    const LOGFONT& logFont() const { return logFont_; }
    // Made on first use and kept: every text call of the font measures the same.
    const RealizedFont& realized() const;
    bool releaseQtResources() override;

private:
    LOGFONT logFont_;
    mutable std::unique_ptr<RealizedFont> realized_;
};

struct PenObject : GdiObject {
    PenObject(int style_, int width_, COLORREF color_) : style(style_), width(width_), color(color_)
    {
    }
    ObjectKind kind() const override { return ObjectKind::Pen; }
    int style;
    int width; // 0 is one pixel, whatever the device
    COLORREF color;
};

struct BrushObject : GdiObject {
    BrushObject(int style_, COLORREF color_) : style(style_), color(color_) {}
    ObjectKind kind() const override { return ObjectKind::Brush; }
    int style;
    COLORREF color;
};

// A bitmap too tall for one image (a page of thousands of lines): it keeps the drawing
// operations made on it, each with the area it can touch, and draws the ones that touch
// a part when that part is read. Its memory grows with what is drawn, not with its size.
struct TallPage {
    using Operation = std::function<bool(QPainter&)>;
    QSize size;       // logical pixels
    double ratio = 1; // device pixels to a logical pixel
    std::vector<std::pair<QRect, Operation>> operations;
    // The part's pixels; black where nothing was drawn, as a new bitmap is.
    QImage render(const QRect& area) const;
};

struct BitmapObject : GdiObject {
    explicit BitmapObject(QImage image_) : image(std::move(image_)) {}
    explicit BitmapObject(std::shared_ptr<TallPage> tall_) : tall(std::move(tall_)) {}
    ObjectKind kind() const override { return ObjectKind::Bitmap; }
    QImage image; // null for a tall page
    std::shared_ptr<TallPage> tall;
    bool selected = false; // a bitmap is selected into at most one memory context
};

HFONT CreateFontIndirect(const LOGFONT& logFont);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int index);
// Frees the handle. Stock objects stay; an object still selected into a context lives
// on until it is deselected (the context holds its own reference).
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// The LOGFONT of a font handle.
std::optional<LOGFONT> GetFontObject(HFONT font);

// A bitmap over an image (converted to 32-bit RGB) and read access to a bitmap's pixels.
HBITMAP createBitmap(const QImage& image);
// The bitmap's pixels, or a null image for a handle that is no bitmap.
QImage bitmapImage(HBITMAP bitmap);

} // namespace gdi
