#pragma once
// The main window's servers (mServers): one clsServer per registered server, keyed by its
// name without regard to case, in the order the servers were first listed.
#include "desk/server/clsServer.h"

#include <QString>

#include <memory>
#include <vector>

namespace desk {

class ServerCollection {
public:
    using Entry = std::shared_ptr<clsServer>;

    // Null when no entry has the name.
    [[nodiscard]] Entry find(const QString& name) const;
    // False when an entry of that name is there already.
    bool add(Entry server);
    void remove(const QString& name);
    [[nodiscard]] int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace desk
