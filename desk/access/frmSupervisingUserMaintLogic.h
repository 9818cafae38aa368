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
    // Asked before a name moves: the box when the caller may not make the move. A
    // department administrator decides inheritance only between users of its own department,
    // which the server alone knows: the chosen user's profile is read then (one request),
    // and a read that fails refuses the move with its own box. Nothing is sent either way.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> MoveRefusal(const QString& name,
                                                                   bool assign) const;
    // The move hooks, one name at a time: a move back undoes a pending move.
    void Assign(const QString& name);
    void Remove(const QString& name);
    [[nodiscard]] const QStringList& pendingAdditions() const { return additions_; }
    [[nodiscard]] const QStringList& pendingRemovals() const { return removals_; }

    // Sends the pending moves, dropping each once the server holds what it asks for (a
    // removal of what is no longer assigned, or an addition of what is, counts as done). A
    // move the server refused leaves the pending moves, and the box names what was stored,
    // what was refused and what was not sent; the dialog stays open and the next OK sends
    // the rest. A move whose outcome the server could not be asked about stays pending.
    // The move the last OK saw refused: the name and whether it was an assignment.
    struct RefusedMove {
        QString name;
        bool assign = false;
    };
    [[nodiscard]] const std::optional<RefusedMove>& refused() const { return refused_; }
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();
    // Cancel after an OK that stored part of the moves: the box that says what stays stored
    // (and what does not); nothing when no OK stored anything.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> CancelBox() const;

private:
    // The names the supervisor inherits from, as the server holds them now.
    [[nodiscard]] std::optional<QStringList> supervised() const;
    // The pending moves as the boxes name them ("SALES unassigned").
    [[nodiscard]] QStringList unsent() const;

    std::shared_ptr<clsServer> Server_;
    QString Supervisor_;
    // The page access groups offered; the other names are user ids.
    QStringList groups_;
    QStringList additions_;
    QStringList removals_;
    // What the OKs of this dialog stored, in the order stored ("CLERK unassigned").
    QStringList stored_;
    // The moves the server refused, as the boxes name them.
    QStringList refusedMoves_;
    std::optional<RefusedMove> refused_;
};

} // namespace desk
