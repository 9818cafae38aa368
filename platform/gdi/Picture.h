#pragma once
// Pictures as the platform's picture object offers them: loaded from a file whose
// content decides the format (BMP, GIF, JPEG, PNG, ICO), sized in HIMETRIC (0.01 mm) at
// the screen's logical DPI, and rendered into a rectangle of a device context.
#include "platform/gdi/Types.h"

#include <QImage>
#include <QString>

#include <memory>

class QIODevice;

namespace gdi {

class Picture {
public:
    // Decoding stops at this many megabytes of pixels: a picture file is outside input
    // and its header alone must not make us allocate gigabytes.
    static constexpr int kAllocationLimitMb = 128;

    // Null when the file cannot be read or holds no picture of an accepted format.
    static std::unique_ptr<Picture> load(const QString& path);
    static std::unique_ptr<Picture> read(QIODevice& device);

    const QImage& image() const { return image_; }
    // The natural size in HIMETRIC, fixed at load from the screen's logical DPI.
    int widthHimetric() const { return widthHimetric_; }
    int heightHimetric() const { return heightHimetric_; }

    // Draws the source part (HIMETRIC, y measured up from the bottom edge, as the
    // platform's Render takes it: ySrc = height with cySrc = -height is the whole
    // picture upright) into (x, y, cx, cy) device pixels. A negative extent mirrors.
    BOOL render(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                int cySrc) const;

private:
    explicit Picture(QImage image);
    QImage image_;
    int widthHimetric_ = 0;
    int heightHimetric_ = 0;
};

} // namespace gdi
