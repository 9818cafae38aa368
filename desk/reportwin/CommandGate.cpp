/*
 * Keeps two facts for each command, the state last set and whether it has a handler, and passes
 * their conjunction to the widget through the stored callback.
 */
#include "desk/reportwin/CommandGate.h"

namespace desk {

void CommandGate::add(const QString& name, Apply apply, bool hasCommand)
{
    Entry& entry = entries_[name];
    entry.apply = std::move(apply);
    entry.hasCommand = hasCommand;
    entry.enabled = true;
    // Called at once so the widget matches the fresh entry; adding a name again replaces its
    // callback and resets it to enabled.
    entry.apply(hasCommand);
}

void CommandGate::setEnabled(const QString& name, bool enabled)
{
    const auto found = entries_.find(name);
    if (found == entries_.end()) return;
    found->second.enabled = enabled;
    found->second.apply(enabled && found->second.hasCommand);
}

bool CommandGate::enabled(const QString& name) const
{
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.enabled;
}

std::vector<QString> CommandGate::names() const
{
    std::vector<QString> all;
    all.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        all.push_back(name);
    return all;
}

} // namespace desk
