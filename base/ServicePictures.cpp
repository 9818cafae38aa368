#include "base/ServicePictures.h"

#include <QImage>

namespace qvbase {

namespace {

constexpr int kSize = 13;
// The palette's bright green, bright red and dark green.
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kDark = qRgb(0, 128, 0);

// The tick: a short stroke down to the right, then a long one up to the right.
bool onTick(int x, int y)
{
    if (x >= 2 && x <= 5) return y == x + 4 || y == x + 3;
    if (x >= 6 && x <= 10) return y == 14 - x || y == 13 - x;
    return false;
}

} // namespace

QPixmap ServicePicture(int resource)
{
    if (resource < kPictureOn || resource > kPictureOff) return {};
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            QRgb colour = kRed;
            switch (resource) {
            case kPictureOn: colour = onTick(x, y) ? kDark : kGreen; break;
            case kPictureProgramRunning: colour = y < kSize / 2 ? kGreen : kRed; break;
            case kPictureChanging: colour = x + y < kSize - 1 ? kGreen : kRed; break;
            default: break;
            }
            image.setPixel(x, y, colour);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace qvbase
