/*
 * Sounds the warning beep through the current BeepService, for which the slot's factory makes a Qt
 * one.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace ui {

namespace {

class QtBeep final : public BeepService {
public:
    void beep() override
    {
        // Without an application object the call does nothing.
        if (qApp != nullptr) QApplication::beep();
    }
};

} // namespace

template <> ServiceSlot<BeepService>& Service<BeepService>::slot()
{
    static ServiceSlot<BeepService> instance(
        []() -> std::shared_ptr<BeepService> { return std::make_shared<QtBeep>(); });
    return instance;
}

void Beep()
{
    BeepService::current()->beep();
}

} // namespace ui
