#pragma once
// The top-level windows of the display, as the window manager lists them
// (_NET_CLIENT_LIST), or from the window tree when no window manager runs; their titles
// (_NET_WM_NAME, else WM_NAME) and owning processes (_NET_WM_PID).
#include "platform/x11/Connection.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace x11 {

// Topmost first. Without a window manager: the mapped windows below the root (each
// resolved to the client window that carries WM_STATE, if any), leaving out
// override-redirect pop-ups, which are not application windows.
std::vector<WindowId> topLevelWindows(const Connection& connection);

// UTF-8; empty when the window has no title or is gone.
std::string windowTitle(const Connection& connection, WindowId window);
// 0 when the window does not say.
pid_t windowPid(const Connection& connection, WindowId window);

// The class part of WM_CLASS; nothing when the window has none or is gone.
std::optional<std::string> windowClass(const Connection& connection, WindowId window);
// The window it is transient for (WM_TRANSIENT_FOR), its owner; 0 for none.
WindowId transientFor(const Connection& connection, WindowId window);
// Whether it and every window above it are mapped.
bool isViewable(const Connection& connection, WindowId window);

// The first top-level window whose title is exactly `title` (UTF-8); 0 when none is.
WindowId findWindowByTitle(const Connection& connection, std::string_view title);
std::vector<WindowId> findWindowsByPid(const Connection& connection, pid_t pid);

} // namespace x11
