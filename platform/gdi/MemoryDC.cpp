/*
 * Lets a client draw into a bitmap instead of a window. CreateCompatibleBitmap chooses between a
 * real image and a TallPage by the height in device pixels, and MemoryContext follows that choice.
 * An image is painted directly, while a tall page only records operations, which sourcePixels
 * replays for the area asked. Sizes passed in and reported are logical pixels.
 */
#include "platform/gdi/MemoryDC.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"

#include <QPainter>

#include <cmath>
#include <optional>

namespace gdi {

namespace {

// The largest bitmap held as one image: 16384 pixels a side (the raster engine cannot
// paint beyond 32767). A taller one, up to 2^24 rows, is a tall page drawn part by part;
// wider or larger requests are a fault of the caller.
constexpr int kMaxBitmapSide = 16384;
constexpr int kMaxTallPageHeight = 1 << 24;

HBITMAP defaultBitmap()
{
    static const HBITMAP handle = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Permanent, because contexts share this one bitmap and DeleteObject must not take its
        // handle away.
        return HandleTable::instance().add(std::make_shared<BitmapObject>(image), true);
    }();
    return handle;
}

class MemoryContext final : public DeviceContext {
public:
    // With a bitmap selected from the start, bitmap() has an object to refer to before the client
    // selects its own.
    MemoryContext() : DeviceContext(Type::Memory) { select(defaultBitmap()); }

    int dpiX() const override { return logicalDpi(); }
    int dpiY() const override { return logicalDpi(); }
    QSize areaPixels() const override
    {
        // An image of 200 x 100 device pixels at ratio 2 reports 100 x 50.
        return bitmap().tall ? bitmap().tall->size
                             : bitmap().image.deviceIndependentSize().toSize();
    }

    QPainter* beginPainting() override
    {
        if (bitmap().tall) return nullptr;
        painter_.emplace(&bitmap().image);
        return painter_->isActive() ? &*painter_ : nullptr;
    }
    void finishPainting() override { painter_.reset(); }
    const QImage* sourceImage() const override { return bitmap().tall ? nullptr : &bitmap().image; }
    QImage sourcePixels(const QRect& area) const override
    {
        if (!bitmap().tall) return DeviceContext::sourcePixels(area);
        return bitmap().tall->render(area);
    }
    bool drawOnSurface(const QRect& bounds, const Operation& operation, bool inverting) override
    {
        const std::shared_ptr<TallPage>& tall = bitmap().tall;
        if (!tall) return DeviceContext::drawOnSurface(bounds, operation, inverting);
        const QRect within = bounds.normalized().intersected(QRect(QPoint(0, 0), tall->size));
        // The operation is stored and runs later, perhaps several times, so it must own whatever
        // it draws with. One that lies wholly off the page is dropped and still counts as success.
        if (!within.isEmpty()) tall->operations.emplace_back(within, operation);
        return true;
    }

protected:
    bool acceptsBitmap() const override { return true; }

private:
    BitmapObject& bitmap() const { return static_cast<BitmapObject&>(*bitmapSelection().object); }
    std::optional<QPainter> painter_;
};

} // namespace

HDC CreateCompatibleDC(HDC)
{
    return HandleTable::instance().add(std::make_shared<MemoryContext>());
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (dc != 0 && !deviceContext(dc)) return 0;
    // The limits hold for device pixels, which the screen's ratio multiplies.
    const double ratio = devicePixelRatio();
    const auto device = [ratio](int logical) {
        // Rounded up so that a partial pixel gets room: 101 at ratio 1.5 is 151.5 and becomes 152.
        // The wide type lets oversized requests reach the limit checks without overflow.
        return static_cast<long long>(std::ceil(logical * ratio));
    };
    if (width <= 0 || height <= 0 || device(width) > kMaxBitmapSide ||
        device(height) > kMaxTallPageHeight)
        return 0;
    // At ratio 1.5 a height of 12000 is 18000 device pixels, so it becomes a tall page.
    if (device(height) > kMaxBitmapSide) {
        auto tall = std::make_shared<TallPage>();
        tall->size = QSize(width, height);
        tall->ratio = ratio;
        return HandleTable::instance().add(std::make_shared<BitmapObject>(std::move(tall)));
    }
    QImage image(static_cast<int>(device(width)), static_cast<int>(device(height)),
                 QImage::Format_RGB32);
    if (image.isNull()) return 0;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return HandleTable::instance().add(std::make_shared<BitmapObject>(std::move(image)));
}

} // namespace gdi
