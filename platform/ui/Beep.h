#pragma once
// The warning beep, through a replaceable service so tests can count beeps.
#include "platform/ui/Service.h"

namespace ui {

class BeepService : public Service<BeepService> {
public:
    virtual void beep() = 0;
};
template <> ServiceSlot<BeepService>& Service<BeepService>::slot();

void Beep();

} // namespace ui
