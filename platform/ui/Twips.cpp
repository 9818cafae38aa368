#include "platform/ui/Twips.h"

#include "platform/gdi/Dpi.h"

#include <cmath>

namespace ui {

double twipsPerPixel()
{
    return static_cast<double>(kTwipsPerInch) / gdi::logicalDpi();
}

int twipsToPixels(double twips, int dpi)
{
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

double pixelsToTwips(int pixels, int dpi)
{
    return static_cast<double>(pixels) * kTwipsPerInch / dpi;
}

int twipsToPixels(double twips)
{
    return twipsToPixels(twips, gdi::logicalDpi());
}

double pixelsToTwips(int pixels)
{
    return pixelsToTwips(pixels, gdi::logicalDpi());
}

} // namespace ui
