#pragma once
// A window or dialog that one window family opens for another without including it. The
// family that owns the window installs its opener once at start-up (desk/app); tests
// install the ones they drive. Calling an opener that nobody installed is a wiring fault
// of the program, not a state a user can reach, so it stops the program with its name
// rather than doing nothing where the user asked for a window.
#include <QtGlobal>

#include <functional>
#include <string_view>
#include <utility>

namespace desk {

template <class Signature> class Opener;

template <class R, class... Args> class Opener<R(Args...)> {
public:
    explicit Opener(std::string_view name) : name_(name) {}

    void install(std::function<R(Args...)> open) { open_ = std::move(open); }
    [[nodiscard]] bool installed() const { return static_cast<bool>(open_); }
    [[nodiscard]] std::string_view name() const { return name_; }

    R operator()(Args... args) const
    {
        if (!open_) qFatal("QvDesk: no opener installed for %.*s", int(name_.size()), name_.data());
        return open_(std::forward<Args>(args)...);
    }

private:
    std::string_view name_;
    std::function<R(Args...)> open_;
};

} // namespace desk
