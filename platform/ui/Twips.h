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

// Twips of a form's design: the sizes of its controls, the widths of its columns and the
// splits of its panes were chosen for the 8-point design font, whose average character is
// 6 x 13 pixels at 96 DPI (90 x 195 twips). As dialog units do, they convert through the
// application font's average character (of A-Z and a-z) and its line height instead, so
// texts fit them at any font, DPI and scale. Sizes kept in settings stay design twips.
int designTwipsToPixelsX(double twips);
int designTwipsToPixelsY(double twips);
double pixelsToDesignTwipsX(int pixels);
double pixelsToDesignTwipsY(int pixels);

// A place or size in twips read from a settings file, held to the screen's range: no
// further from 0, either way, than the whole desktop of every screen is wide or high. A
// file may hold any number ("6e10"), and no window is placed or sized beyond the screens.
// Design twips and screen twips alike: at any font the desktop's extent bounds both.
double clampedToScreen(double twips);

} // namespace ui
