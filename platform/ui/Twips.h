#pragma once
// Twips, the toolkit's unit of form and printer geometry: 1440 to the inch. On the
// screen they convert with the logical DPI (gdi/Dpi.h): 15 twips a pixel at 96 DPI,
// 12 at 120.
namespace ui {

constexpr int kTwipsPerInch = 1440;

double twipsPerPixel();
// Rounded to the nearest pixel.
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// The same at another resolution (a printer's).
int twipsToPixels(double twips, int dpi);
double pixelsToTwips(int pixels, int dpi);

} // namespace ui
