#include "platform/gdi/MemoryDC.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"

#include <QPainter>

#include <optional>

namespace gdi {

namespace {

// The largest bitmap a context will allocate: 16384 pixels a side, as the raster engine
// cannot paint beyond 32767 and a larger request is a fault of the caller.
constexpr int kMaxBitmapSide = 16384;

HBITMAP defaultBitmap()
{
    static const HBITMAP handle = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        return HandleTable::instance().add(std::make_shared<BitmapObject>(image), true);
    }();
    return handle;
}

class MemoryContext final : public DeviceContext {
public:
    MemoryContext() : DeviceContext(Type::Memory) { select(defaultBitmap()); }

    int dpiX() const override { return logicalDpi(); }
    int dpiY() const override { return logicalDpi(); }
    QSize areaPixels() const override { return bitmap().image.size(); }

    QPainter* beginPainting() override
    {
        painter_.emplace(&bitmap().image);
        return painter_->isActive() ? &*painter_ : nullptr;
    }
    void finishPainting() override { painter_.reset(); }
    const QImage* sourceImage() const override { return &bitmap().image; }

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
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return 0;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return 0;
    image.fill(Qt::black);
    return HandleTable::instance().add(std::make_shared<BitmapObject>(std::move(image)));
}

} // namespace gdi
