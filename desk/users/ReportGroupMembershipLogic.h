#pragma once
// What the three report group membership dialogs decide apart from their widgets: the
// report groups of a user (frmUserGroupMaint), the users of a report group
// (frmGroupUserMaint) and the report groups of a report profile (frmProfileGroupMaint).
// Each fetches the owner's object, lists its names against every name the server offers,
// applies each move to the object at once and saves it whole with Update at OK. Tests drive
// it directly.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/NameWalk.h"
#include "desk/server/UserMembership.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

// The texts of one of the three dialogs.
struct MembershipTexts {
    QString caption;
    QString ownerCaption;
    QString assignedCaption;
    QString availableCaption;
    QString lookupFailureTitle;
    QString listFailureTitle;
    QString pruneFailureHead; // the missing name follows it
    QString pruneFailureTail;
    QString pruneFailureTitle;
    QString updateFailure;
};
[[nodiscard]] const MembershipTexts& membershipTexts(MembershipKind kind);

// What opening shows, and the box to show first; `close` ends the dialog after it.
struct MembershipOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString owner;
    QStringList assigned;  // sorted
    QStringList available; // sorted, without the assigned names
};

class ReportGroupMembershipLogic {
public:
    explicit ReportGroupMembershipLogic(MembershipKind kind) : kind_(kind) {}

    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    // The user id, report group or report profile; trailing blanks are cut.
    void setOwner(const QString& owner);
    [[nodiscard]] MembershipKind kind() const { return kind_; }
    // True once OK saved the list.
    [[nodiscard]] bool OKay() const { return OKay_; }

    [[nodiscard]] MembershipOpening Load();
    // The moves, applied to the edited object on the client side only (their statuses are
    // not looked at: a name already there or already gone leaves the object as it is).
    // Moves one name on the owner's object; the box when the object did not take the move,
    // which then does not happen.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Assign(const QString& name);
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Remove(const QString& name);
    // Asked before a name moves: the box when the caller may not make the move. A department
    // administrator moves only the users of its own department in and out of a report
    // group's users (the server refuses any other at OK, naming none); the user's profile is
    // read to tell. Nothing is asked of the other two lists, whose dialogs such a caller
    // reaches only for what it administers.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> MoveRefusal(const QString& name,
                                                                   bool assign) const;
    // How the store's questions are asked (the dialog asks over itself). Its lists are
    // compared name by name and an owner made anew is taken as changed, so none is asked
    // today; the store is given one like every other.
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Saves the list: this dialog's moves over the list as the server holds it now (a list
    // that cannot be read again is an error, and nothing is stored); the box when the server
    // refused (naming the assigned entries, or the user or report group, that the server no longer
    // holds), and the dialog stays open with its moves so that OK can be pressed again.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK();

private:
    // "The user CLERK", "The report group HR", "The report profile PAYROLL".
    [[nodiscard]] QString ownerWhat() const;
    // The box of a refused store when the user or report group itself has been deleted
    // elsewhere; nothing when it is listed or the list could not be read.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> goneOwner() const;

    MembershipKind kind_;
    std::shared_ptr<clsServer> Server_;
    QString owner_;
    // The edited object's members, bound at load.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    moved(const std::function<ServerResult(const QString&)>& move, const QString& name) const;

    std::function<ServerResult(const QString&)> assign_;
    std::function<ServerResult(const QString&)> unassign_;
    std::function<ServerResult()> update_;
    // The walk of the edited object's names, as the moves left them.
    NameCall first_;
    NameCall next_;
    // The owner's names as loaded.
    OwnedNames loaded_;
    bool OKay_ = false;
    Ask ask_ = [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbCancel); };
};

} // namespace desk
