#include "platform/gdi/SysColors.h"

#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Objects.h"

#include <array>
#include <mutex>

namespace gdi {

namespace {

constexpr std::array<COLORREF, COLOR_INFOBK + 1> kColors = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // background
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3D dark shadow
    RGB(192, 192, 192), // 3D light
    RGB(0, 0, 0),       // tool tip text
    RGB(255, 255, 225), // tool tip background
};

} // namespace

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kColors.size())) return 0;
    return kColors[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    static std::mutex mutex;
    static std::array<HBRUSH, kColors.size()> brushes{};
    if (index < 0 || index >= static_cast<int>(kColors.size())) return 0;
    std::lock_guard lock(mutex);
    HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
    if (brush == 0)
        brush = HandleTable::instance().add(
            std::make_shared<BrushObject>(BS_SOLID, GetSysColor(index)), true);
    return brush;
}

} // namespace gdi
