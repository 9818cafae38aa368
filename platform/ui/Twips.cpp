#include "platform/ui/Twips.h"

#include "platform/gdi/Dpi.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ui {

namespace {

constexpr double kDesignCharWidth = 90;   // twips
constexpr double kDesignCharHeight = 195; // twips

// The application font's average character, in pixels.
QSizeF applicationCharacter()
{
    // Measured again only when the font changes: every column and form asks, often many
    // times over, and laying the letters out each time showed in filling a list.
    // The font's key, not the font: nothing of the font system is held past the application.
    thread_local QString measured;
    thread_local std::optional<QSizeF> character;
    const QFont font = QGuiApplication::font();
    const QString key = font.key();
    if (!character || key != measured) {
        const QFontMetricsF metrics(font);
        static const QString letters =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        character = QSizeF(metrics.horizontalAdvance(letters) / letters.size(), metrics.height());
        measured = key;
    }
    return *character;
}

// Pixels as an int: a length beyond the int range saturates rather than wrapping round to
// the other sign.
int wholePixels(double pixels)
{
    constexpr double most = std::numeric_limits<int>::max();
    if (!(pixels == pixels)) return 0; // NaN
    return static_cast<int>(std::lround(std::clamp(pixels, -most, most)));
}

int designToPixels(double twips, double character, double designCharacter)
{
    return wholePixels(twips * character / designCharacter);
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
    return wholePixels(twips * dpi / kTwipsPerInch);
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

double clampedToScreen(double twips)
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->virtualGeometry());
    // Without a screen, the largest extent a window system places windows at.
    const int pixels = desktop.isEmpty() ? 32767 : std::max(desktop.width(), desktop.height());
    // Twips of either kind: a design twip is never more than a few screen twips.
    const double extent = std::max(pixels * twipsPerPixel(), pixelsToDesignTwipsX(pixels));
    if (!(twips == twips)) return 0; // NaN
    return std::clamp(twips, -extent, extent);
}

} // namespace ui
