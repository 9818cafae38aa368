#include "platform/ui/Twips.h"

#include "platform/gdi/Dpi.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace ui {

namespace {

constexpr double kDesignCharWidth = 90;   // twips
constexpr double kDesignCharHeight = 195; // twips

// The application font's average character, in pixels.
QSizeF applicationCharacter()
{
    const QFontMetricsF metrics(QGuiApplication::font());
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {metrics.horizontalAdvance(letters) / letters.size(), metrics.height()};
}

int designToPixels(double twips, double character, double designCharacter)
{
    return static_cast<int>(std::lround(twips * character / designCharacter));
}

double pixelsToDesign(int pixels, double character, double designCharacter)
{
    return character > 0 ? pixels * designCharacter / character : 0;
}

} // namespace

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

int designTwipsToPixelsX(double twips)
{
    return designToPixels(twips, applicationCharacter().width(), kDesignCharWidth);
}

int designTwipsToPixelsY(double twips)
{
    return designToPixels(twips, applicationCharacter().height(), kDesignCharHeight);
}

double pixelsToDesignTwipsX(int pixels)
{
    return pixelsToDesign(pixels, applicationCharacter().width(), kDesignCharWidth);
}

double pixelsToDesignTwipsY(int pixels)
{
    return pixelsToDesign(pixels, applicationCharacter().height(), kDesignCharHeight);
}

} // namespace ui
