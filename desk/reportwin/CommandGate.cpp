#include "desk/reportwin/CommandGate.h"

namespace desk {

void CommandGate::add(const QString& name, Apply apply, bool built)
{
    Entry& entry = entries_[name];
    entry.apply = std::move(apply);
    entry.built = built;
    entry.enabled = true;
    entry.apply(built);
}

void CommandGate::setEnabled(const QString& name, bool enabled)
{
    const auto found = entries_.find(name);
    if (found == entries_.end()) return;
    found->second.enabled = enabled;
    found->second.apply(enabled && found->second.built);
}

bool CommandGate::enabled(const QString& name) const
{
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.enabled;
}

bool CommandGate::built(const QString& name) const
{
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.built;
}

} // namespace desk
