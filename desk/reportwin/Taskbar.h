#pragma once
// The height of the desktop's panel that windows must leave free: the rows of the screen that
// panels reserve (the screen's height less the work area's). A panel that hides itself
// reserves nothing and counts 0, as a taskbar set to auto-hide does.
#include <cstdint>

namespace x11 {
class Connection;
}

namespace desk::Taskbar {

[[nodiscard]] std::int32_t TaskbarHeight(const x11::Connection& connection);

} // namespace desk::Taskbar
