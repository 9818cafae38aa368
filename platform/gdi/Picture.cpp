/*
 * Decodes an image from a file or device, works out its size in HIMETRIC, and draws a chosen part
 * of it on a device context. load() opens the file and passes it to read(), which checks the
 * format before decoding and returns null on failure. render() converts the source rectangle back
 * to pixels with the same stored sizes, so the full HIMETRIC extent maps to the full image.
 */
#include "platform/gdi/Picture.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/PictureFile.h"

#include <QPainter>

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <array>

namespace gdi {

namespace {

constexpr int kHimetricPerInch = 2540;

bool acceptedFormat(const QByteArray& format)
{
    static constexpr std::array<const char*, 8> kFormats = {"bmp", "dib", "gif", "jpeg",
                                                            "jpg", "png", "ico", "cur"};
    const QByteArray lower = format.toLower();
    return std::any_of(kFormats.begin(), kFormats.end(),
                       [&](const char* name) { return lower == name; });
}

} // namespace

Picture::Picture(QImage image) : image_(std::move(image))
{
    const int dpi = logicalDpi();
    // At 96 DPI, an image 192 pixels wide gives 192 * 2540 / 96 = 5080.
    widthHimetric_ = MulDiv(image_.width(), kHimetricPerInch, dpi);
    heightHimetric_ = MulDiv(image_.height(), kHimetricPerInch, dpi);
}

std::unique_ptr<Picture> Picture::load(const QString& path)
{
    QFile file;
    if (!openPictureFile(file, path)) return nullptr;
    return read(file);
}

std::unique_ptr<Picture> Picture::read(QIODevice& device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    // Checked before read(), so a format outside the list is refused without decoding its pixels.
    if (!acceptedFormat(reader.format())) return nullptr;
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    return std::unique_ptr<Picture>(new Picture(std::move(image)));
}

BOOL Picture::render(HDC dc, int x, int y, int cx, int cy, int xSrc, int ySrc, int cxSrc,
                     int cySrc) const
{
    const auto context = deviceContext(dc);
    if (!context || widthHimetric_ <= 0 || heightHimetric_ <= 0 || cxSrc == 0 || cySrc == 0)
        return 0;
    const int w = image_.width();
    const int h = image_.height();
    // HIMETRIC to pixel columns from the left and rows from the top.
    const int left = MulDiv(xSrc, w, widthHimetric_);
    // Both edges are converted, not the width, so that neighbouring source parts meet on the same
    // pixel column despite rounding.
    const int right = MulDiv(xSrc + cxSrc, w, widthHimetric_);
    // Source y grows upwards and image rows grow downwards. With a height of 5080 over 192 rows,
    // ySrc = 5080 and cySrc = -5080 give top 0 and bottom 192, so nothing is flipped.
    const int top = MulDiv(heightHimetric_ - ySrc, h, heightHimetric_);
    const int bottom = MulDiv(heightHimetric_ - (ySrc + cySrc), h, heightHimetric_);
    // The rectangle loses the direction of the edges; their original order decides the mirroring
    // below.
    const QRect source(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                       std::abs(bottom - top));
    if (source.isEmpty()) return 0;
    const QImage part = image_.copy(source).mirrored(right < left, bottom < top);

    const QRect target(x, y, cx, cy);
    return context->draw(
               target.normalized(),
               [=](QPainter& painter) {
                   painter.drawImage(target, part);
                   return true;
               },
               false)
               ? 1
               : 0;
}

} // namespace gdi
