#pragma once
// What becomes of an error a window's command lets out. Commands run inside the toolkit's
// event handlers, which must not throw: a window runs each menu, toolbar, key and mouse
// command through runCommand, which shows the error's text in a box and lets the window go
// on. A dialog's handlers are the same kind of command: each is connected through guarded,
// so that an error stops where Qt called it, shown once over the dialog, and never unwinds
// through Qt's code or the event loop of a dialog on screen (which would leave the dialog
// modal with its loop gone). Steps and dialogs whose errors are to be passed over silently
// (the guarded commands, whose dialogs report their own faults) run through ignoringErrors.
#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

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

// A handler that Qt calls (a slot, a control's event), run as a command over `owner`. It
// takes exactly the arguments the handler takes, so Qt passes it as many of a signal's as
// the handler wants.
template <class Handler> class Guarded {
public:
    Guarded(const QObject* owner, Handler handler)
        : owner_(const_cast<QObject*>(owner)), handler_(std::move(handler))
    {
    }

    // A handler that answers Qt (an event filter) answers its type's default (false: the
    // event goes on) when an error ended it.
    template <class... Args>
    requires std::invocable<const Handler&, Args...>
    auto operator()(Args&&... args) const noexcept
    {
        using Result = std::invoke_result_t<const Handler&, Args...>;
        QWidget* box =
            owner_ && owner_->isWidgetType() ? static_cast<QWidget*>(owner_.data()) : nullptr;
        if constexpr (std::is_void_v<Result>) {
            runCommand(box, [&] { std::invoke(handler_, std::forward<Args>(args)...); });
        } else {
            Result result{};
            runCommand(box, [&] { result = std::invoke(handler_, std::forward<Args>(args)...); });
            return result;
        }
    }

private:
    QPointer<QObject> owner_;
    Handler handler_;
};

template <class Handler> [[nodiscard]] auto guarded(const QObject* owner, Handler&& handler)
{
    return Guarded<std::decay_t<Handler>>(owner, std::forward<Handler>(handler));
}

// A button's click runs a command of `form` (a box over it shows its error).
template <class Handler> void onClicked(QAbstractButton* button, QObject* form, Handler&& handler)
{
    QObject::connect(button, &QAbstractButton::clicked, form,
                     guarded(form, std::forward<Handler>(handler)));
}

} // namespace desk
