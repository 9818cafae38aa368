#pragma once
// What becomes of an error a window's command lets out. Commands run inside the toolkit's
// event handlers, which must not throw: a window runs each menu, toolbar, key and mouse
// command through runCommand, which shows the error's text in a box and lets the window go
// on. Steps and dialogs whose errors are to be passed over silently (the guarded commands,
// whose dialogs report their own faults) run through ignoringErrors.
#include <functional>

class QWidget;

namespace desk {

// Runs the command; an error it lets out is shown in a box (OK, critical icon) over
// `owner`, and nothing else leaves.
void runCommand(QWidget* owner, const std::function<void()>& command) noexcept;

// Runs the step; an error it raises is passed over.
template <class Step> void ignoringErrors(Step&& step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace desk
