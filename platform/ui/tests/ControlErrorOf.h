#pragma once
// The number of the control error a call raises, for the controls' tests.
#include "platform/ui/ControlError.h"

#include <functional>

namespace ui::test {

// 0 when the call raises none.
inline int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ControlError& e) {
        return e.number();
    }
    return 0;
}

} // namespace ui::test
