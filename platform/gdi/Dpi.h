#pragma once
// The logical DPI of the screen: what LOGPIXELSX / LOGPIXELSY of a screen or memory
// device context report, what twips and HIMETRIC sizes convert with. It comes from the
// primary screen unless a value was set (tests set 96 or 120; the value is process-wide).
namespace gdi {

// The set value, else the primary screen's logical DPI rounded, else 96.
int logicalDpi();
// 0 returns to the screen's value.
void setLogicalDpi(int dpi);

// Sets the logical DPI for the object's lifetime and puts the previous setting back.
class ScopedDpi {
public:
    explicit ScopedDpi(int dpi);
    ~ScopedDpi();
    ScopedDpi(const ScopedDpi&) = delete;
    ScopedDpi& operator=(const ScopedDpi&) = delete;

private:
    int previous_;
};

// The screen's device pixel ratio: how many device pixels a logical pixel has (2 on a
// HiDPI screen set to 200 %). Memory bitmaps keep that many pixels per logical pixel, so
// what is drawn into them (a page) stays sharp when it is copied to a window. The set
// value, else the primary screen's, else 1; tests set it process-wide.
double devicePixelRatio();
// 0 returns to the screen's value.
void setDevicePixelRatio(double ratio);

class ScopedDevicePixelRatio {
public:
    explicit ScopedDevicePixelRatio(double ratio);
    ~ScopedDevicePixelRatio();
    ScopedDevicePixelRatio(const ScopedDevicePixelRatio&) = delete;
    ScopedDevicePixelRatio& operator=(const ScopedDevicePixelRatio&) = delete;

private:
    double previous_;
};

} // namespace gdi
