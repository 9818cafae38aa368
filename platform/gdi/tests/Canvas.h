/*
 * Gives drawing tests a bitmap surface and small helpers around it. Canvas selects its bitmap into
 * its own memory context and paints it white, tests draw through dc(), and image() reads the
 * pixels back for checks such as isWhite. Canvas and Font delete their handles when they go out of
 * scope and cannot be copied, so no handle is deleted twice.
 */
#pragma once
// A memory context with a white bitmap to draw on, released with the object.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/MemoryDC.h"
#include "platform/gdi/Objects.h"

#include <QImage>

namespace gdi::test {

class Canvas {
public:
    Canvas(int width, int height)
        : dc_(CreateCompatibleDC(0)), bitmap_(CreateCompatibleBitmap(0, width, height))
    {
        previous_ = SelectObject(dc_, bitmap_);
        clear();
    }
    ~Canvas()
    {
        // The bitmap is taken out of the context before it is deleted, by putting back the object
        // that was selected first.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    QImage image() const { return bitmapImage(bitmap_); }
    void clear() const
    {
        // The size is read from the bitmap itself, so the fill covers it whatever the constructor
        // was given.
        const QImage current = image();
        FillRect(dc_, RECT{0, 0, current.width(), current.height()}, GetStockObject(WHITE_BRUSH));
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = 0;
};

inline bool isWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// An owned font handle.
class Font {
public:
    explicit Font(const LOGFONT& logFont) : handle_(CreateFontIndirect(logFont)) {}
    ~Font() { DeleteObject(handle_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT get() const { return handle_; }

private:
    HFONT handle_;
};

} // namespace gdi::test
