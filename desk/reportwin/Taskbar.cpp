/*
 * Subtracts the work area's height from the screen's to get the reserved rows.
 */
#include "desk/reportwin/Taskbar.h"

#include "platform/x11/WindowControl.h"

namespace desk::Taskbar {

std::int32_t TaskbarHeight(const x11::Connection& connection)
{
    const x11::Rect screen = x11::screenArea(connection);
    const x11::Rect work = x11::workArea(connection);
    // Heights of 1080 and 1040 give 40; a work height of 0 gives 0, not 1080.
    return work.height > 0 && work.height < screen.height ? screen.height - work.height : 0;
}

} // namespace desk::Taskbar
