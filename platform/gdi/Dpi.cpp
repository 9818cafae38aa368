/*
 * Answers the screen's logical DPI and device pixel ratio, each from a process-wide override if
 * set, else from the primary screen, else from a fixed default. The scoped classes swap an
 * override in and put the former one back.
 */
#include "platform/gdi/Dpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace gdi {

namespace {
// Zero means no override; the setters turn negative values into zero as well.
std::atomic<int> g_setDpi{0};
std::atomic<double> g_setRatio{0};
constexpr int kDefaultDpi = 96;
} // namespace

int logicalDpi()
{
    if (const int set = g_setDpi.load(); set > 0) return set;
    // Without a QGuiApplication there is no screen to ask.
    if (qGuiApp != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
            if (dpi > 0) return dpi;
        }
    }
    return kDefaultDpi;
}

void setLogicalDpi(int dpi)
{
    g_setDpi.store(dpi > 0 ? dpi : 0);
}

// Saves the raw setting, not logicalDpi(), so that a former 0 comes back as "follow the screen"
// and not as a fixed number. Nested scopes must end in reverse order.
ScopedDpi::ScopedDpi(int dpi) : previous_(g_setDpi.load())
{
    setLogicalDpi(dpi);
}

ScopedDpi::~ScopedDpi()
{
    setLogicalDpi(previous_);
}

double devicePixelRatio()
{
    if (const double set = g_setRatio.load(); set > 0) return set;
    if (qGuiApp != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double ratio = screen->devicePixelRatio();
            if (ratio > 0) return ratio;
        }
    }
    return 1;
}

void setDevicePixelRatio(double ratio)
{
    g_setRatio.store(ratio > 0 ? ratio : 0);
}

ScopedDevicePixelRatio::ScopedDevicePixelRatio(double ratio) : previous_(g_setRatio.load())
{
    setDevicePixelRatio(ratio);
}

ScopedDevicePixelRatio::~ScopedDevicePixelRatio()
{
    setDevicePixelRatio(previous_);
}

} // namespace gdi
