#include "platform/gdi/Dpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace gdi {

namespace {
std::atomic<int> g_setDpi{0};
constexpr int kDefaultDpi = 96;
} // namespace

int logicalDpi()
{
    if (const int set = g_setDpi.load(); set > 0) return set;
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

ScopedDpi::ScopedDpi(int dpi) : previous_(g_setDpi.load())
{
    setLogicalDpi(dpi);
}

ScopedDpi::~ScopedDpi()
{
    setLogicalDpi(previous_);
}

} // namespace gdi
