#include "platform/ui/Twips.h"

#include "platform/gdi/Dpi.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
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
