#pragma once
// What the inherited access dialog decides apart from its widgets: the users and page access
// groups whose access one supervisor (a user id or a user access group) inherits. Moves are
// kept as pending removals and additions and sent only at OK, removals first. Tests drive it
// directly.
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

// What opening shows, and the box to show first; `close` ends the dialog after it.
struct SupervisingOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QStringList assigned;
    QStringList available; // user ids, then page access groups, none of them assigned
};

class frmSupervisingUserMaintLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // Taken as given, blanks and all.
    void setSupervisor(const QString& supervisor) { Supervisor_ = supervisor; }

    [[nodiscard]] SupervisingOpening Load();
    // The move hooks, one name at a time: a move back undoes a pending move.
    void Assign(const QString& name);
    void Remove(const QString& name);
    [[nodiscard]] const QStringList& pendingAdditions() const { return additions_; }
    [[nodiscard]] const QStringList& pendingRemovals() const { return removals_; }

    // Sends the pending moves, dropping each once the server took it; the box of the
    // failed request (the dialog then stays open and the next OK goes on from it).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();

private:
    std::shared_ptr<clsServer> Server_;
    QString Supervisor_;
    QStringList additions_;
    QStringList removals_;
};

} // namespace desk
