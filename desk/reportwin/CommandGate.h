#pragma once
// The enabled state of the report window's commands as its procedures set it, kept apart
// from what the user can press: a command whose handler is not part of the program yet is
// shown disabled whatever its state, so the state the procedures computed stays readable
// for the commands that are built later.
#include <QString>

#include <functional>
#include <map>

namespace desk {

class CommandGate {
public:
    using Apply = std::function<void(bool enabled)>;

    // A command and how its widget is enabled; `built` says whether pressing it does
    // anything yet. It starts enabled.
    void add(const QString& name, Apply apply, bool built);
    void setEnabled(const QString& name, bool enabled);
    // The state the procedures set; a name that was never added is false.
    [[nodiscard]] bool enabled(const QString& name) const;
    [[nodiscard]] bool built(const QString& name) const;

private:
    struct Entry {
        Apply apply;
        bool built = false;
        bool enabled = true;
    };
    std::map<QString, Entry> entries_;
};

} // namespace desk
