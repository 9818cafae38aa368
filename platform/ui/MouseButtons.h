#pragma once
// Mouse buttons and shift state as the toolkit's mouse events report them.
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QMouseEvent>

#include <cstdint>
#include <functional>

namespace ui {

constexpr std::int16_t vbLeftButton = 1;
constexpr std::int16_t vbRightButton = 2;
constexpr std::int16_t vbMiddleButton = 4;

inline std::int16_t buttonCodeOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

inline std::int16_t shiftStateOf(const QMouseEvent& event)
{
    return shiftStateOf(event.modifiers());
}

// A control's MouseDown/MouseUp event: button code, shift state, position in twips.
using MouseHandler =
    std::function<void(std::int16_t button, std::int16_t shift, double x, double y)>;

// Raises `handler`, if any, for a Qt mouse event on the control's own widget.
inline void raiseMouse(const MouseHandler& handler, const QMouseEvent& event)
{
    if (!handler) return;
    const QPoint at = event.position().toPoint();
    handler(buttonCodeOf(event.button()), shiftStateOf(event), pixelsToTwips(at.x()),
            pixelsToTwips(at.y()));
}

} // namespace ui
