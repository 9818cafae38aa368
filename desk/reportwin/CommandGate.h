#pragma once
// The enabled state of the report window's commands as its procedures set it, kept apart
// from what the user can press: a command that has no handler is shown disabled whatever
// its state. Those are the viewer pop-up's items but Go To Page: the form declares that
// menu, but nothing shows it and its other items have no command of their own.
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace desk {

class CommandGate {
public:
    using Apply = std::function<void(bool enabled)>;

    // A command and how its widget is enabled; `hasCommand` says whether pressing it does
    // anything. It starts enabled.
    void add(const QString& name, Apply apply, bool hasCommand);
    void setEnabled(const QString& name, bool enabled);
    // The state the procedures set; a name that was never added is false.
    [[nodiscard]] bool enabled(const QString& name) const;
    // Every command's name.
    [[nodiscard]] std::vector<QString> names() const;

private:
    struct Entry {
        Apply apply;
        bool hasCommand = false;
        bool enabled = true;
    };
    std::map<QString, Entry> entries_;
};

} // namespace desk
