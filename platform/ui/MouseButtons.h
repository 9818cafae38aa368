#pragma once
// Mouse buttons and shift state as the toolkit's mouse events report them.
#include "platform/ui/KeyCodes.h"

#include <QMouseEvent>

#include <cstdint>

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

} // namespace ui
