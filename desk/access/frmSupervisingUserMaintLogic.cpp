#include "desk/access/frmSupervisingUserMaintLogic.h"

#include "desk/server/AccessSupervisionCalls.h"
#include "desk/server/AccessUserIds.h"
#include "desk/server/AdministeredUser.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

#include <tuple>

namespace desk {

SupervisingOpening frmSupervisingUserMaintLogic::Load()
{
    additions_.clear();
    removals_.clear();
    stored_.clear();
    refusedMoves_.clear();
    refused_.reset();
    groups_.clear();
    auto* client = connectionOf(Server_);
    if (!client)
        return closingWith<SupervisingOpening>(
            failureBox(QStringLiteral("Internal Error, Server is required"), CallRoute()));
    if (Supervisor_.isEmpty())
        return closingWith<SupervisingOpening>(
            failureBox(QStringLiteral("Internal Error, Supervisor is required"), CallRoute()));
    SupervisingOpening out;
    const std::optional<QStringList> assigned = supervised();
    if (!assigned)
        return closingWith<SupervisingOpening>(
            failureBox(QStringLiteral("The server could not be asked whom ") + Supervisor_ +
                           QStringLiteral(" inherits access from."),
                       client));
    out.assigned = *assigned;
    // A list that fails part way is not offered as the whole choice.
    const std::optional<QStringList> users = accessUserIds(*Server_);
    const std::optional<QStringList> groups =
        users ? supervisionPageGroups(*Server_) : std::nullopt;
    if (!groups)
        return closingWith<SupervisingOpening>(
            failureBox(QStringLiteral("The server could not list whom ") + Supervisor_ +
                           QStringLiteral(" may inherit access from."),
                       client));
    for (const QString& name : *groups)
        if (!users->contains(name)) groups_ << name;
    for (const QString& name : *users + *groups)
        if (!out.assigned.contains(name)) out.available << name;
    return out;
}

std::optional<ui::MessageBoxRequest> frmSupervisingUserMaintLogic::MoveRefusal(const QString& name,
                                                                               bool assign) const
{
    if (!Server_ || Server_->AuthorityLevel() != kDepartmentAdministrator) return std::nullopt;
    // Undoing a pending move sends nothing.
    if ((assign ? removals_ : additions_).contains(name)) return std::nullopt;
    const QString move = assign ? QStringLiteral("assign ") : QStringLiteral("unassign ");
    if (groups_.contains(name))
        return ui::MessageBoxRequest{QStringLiteral("Only a system administrator can ") + move +
                                         QStringLiteral("the page access group ") + name +
                                         QStringLiteral("."),
                                     ui::vbExclamation, QString()};
    return departmentMoveRefusal(
        *Server_, name,
        assign ? MoveWords{QStringLiteral("assign"), QStringLiteral("assigned")}
               : MoveWords{QStringLiteral("unassign"), QStringLiteral("unassigned")});
}

void frmSupervisingUserMaintLogic::Assign(const QString& name)
{
    if (removals_.removeOne(name)) return;
    if (!additions_.contains(name)) additions_ << name;
}

void frmSupervisingUserMaintLogic::Remove(const QString& name)
{
    if (additions_.removeOne(name)) return;
    if (!removals_.contains(name)) removals_ << name;
}

std::optional<QStringList> frmSupervisingUserMaintLogic::supervised() const
{
    if (!Server_ || !Server_->LoggedOn()) return std::nullopt;
    return supervisedNames(*Server_, Supervisor_);
}

namespace {

QString unassignedText(const QString& name)
{
    return name + QStringLiteral(" unassigned");
}
QString assignedText(const QString& name)
{
    return name + QStringLiteral(" assigned");
}

} // namespace

std::optional<ui::MessageBoxRequest> frmSupervisingUserMaintLogic::OK()
{
    auto* client = connectionOf(Server_);
    refused_.reset();
    // The server stores a supervision of or for a user or group it no longer has: the
    // supervisor (a user, or a user access group) and each user or page access group given
    // to it are asked for first, and a deleted one stores nothing.
    if (client && (!removals_.isEmpty() || !additions_.isEmpty())) {
        // What is gone, each named with its kind ("The user CLERK").
        QStringList gone;
        QStringList unasked;
        const auto sortOut = [&](Listing listing, const QString& what, const QString& name) {
            switch (listing) {
            case Listing::Listed: break;
            case Listing::Missing: gone << (gone.isEmpty() ? what : what.toLower()) + name; break;
            case Listing::Unknown: unasked << name; break;
            }
        };
        // The supervisor is a user or a user access group: the user list says which (a user
        // lookup would answer the same for an id the server does not hold and for a read it
        // refused), then the group's own lookup, whose "not there" is the server's word. A
        // name the server could not be asked about stores nothing either.
        const Listing asUser = userIdListing(*client, Supervisor_);
        sortOut(asUser == Listing::Missing ? userAccessGroupLookup(*Server_, Supervisor_) : asUser,
                QStringLiteral("The user "), Supervisor_);
        for (const QString& name : additions_)
            if (groups_.contains(name))
                sortOut(pageAccessGroupLookup(*Server_, name),
                        QStringLiteral("The page access group "), name);
            else
                sortOut(userIdListing(*client, name), QStringLiteral("The user "), name);
        if (!gone.isEmpty())
            return ui::MessageBoxRequest{deletedElsewhereText(gone.join(QStringLiteral(", "))) +
                                             QStringLiteral(" Nothing was stored."),
                                         ui::vbExclamation, QString()};
        // A supervision stored for a user the server may no longer hold would outlive him.
        if (!unasked.isEmpty())
            return failureBox(QStringLiteral("The server could not be asked whether "
                                             "it still holds ") +
                                  unasked.join(QStringLiteral(", ")) +
                                  QStringLiteral(". Nothing was stored."),
                              client);
    }
    for (auto [pending, failure, done] :
         {std::tuple{&removals_, "Error Unassigning Supervisor.", false},
          std::tuple{&additions_, "Error Assigning Supervisor.", true}})
        while (!pending->isEmpty()) {
            const QString name = pending->front();
            const QString shown = done ? assignedText(name) : unassignedText(name);
            std::optional<ServerResult> moved;
            if (client) moved.emplace(moveSupervision(*Server_, Supervisor_, name, done));
            const bool sent = moved && moved->answered();
            if (!sent) {
                // A refusal of what the server holds already (another administrator made
                // the move, or the list never had what it removes) is a move done; only
                // the server's list says so.
                const std::optional<QStringList> now = supervised();
                if (!now || now->contains(name) != done) {
                    QString text = QString::fromLatin1(failure) + QStringLiteral("\r\n\r\n");
                    if (!stored_.isEmpty())
                        text += QStringLiteral("Stored: ") + stored_.join(QStringLiteral(", ")) +
                                QStringLiteral(".\r\n");
                    if (now) {
                        // The refused move leaves the pending moves, as a refused record
                        // leaves a pending change set: the next OK sends the rest.
                        text += QStringLiteral("Refused: ") + shown + QStringLiteral(".\r\n");
                        refusedMoves_ << shown;
                        refused_ = RefusedMove{name, done};
                        pending->removeFirst();
                    } else {
                        text += QStringLiteral("The server could not be asked whether it holds ") +
                                shown + QStringLiteral(", so it stays to be sent.\r\n");
                    }
                    if (const QStringList rest = unsent(); !rest.isEmpty())
                        text += QStringLiteral("Not stored: ") + rest.join(QStringLiteral(", ")) +
                                QStringLiteral(".\r\nOK sends what is not stored; Cancel "
                                               "leaves it unsent.");
                    return ui::MessageBoxRequest{
                        failureText(text, moved ? &*moved : nullptr, client), ui::vbExclamation,
                        QString()};
                }
            }
            // Stored: a later OK after a failure does not send it again.
            stored_ << shown;
            pending->removeFirst();
        }
    return std::nullopt;
}

QStringList frmSupervisingUserMaintLogic::unsent() const
{
    QStringList names;
    for (const QString& name : removals_)
        names << unassignedText(name);
    for (const QString& name : additions_)
        names << assignedText(name);
    return names;
}

std::optional<ui::MessageBoxRequest> frmSupervisingUserMaintLogic::CancelBox() const
{
    if (stored_.isEmpty()) return std::nullopt;
    const QStringList notStored = unsent();
    QString text = QStringLiteral("These changes stay stored on the server: ") +
                   stored_.join(QStringLiteral(", ")) + u'.';
    if (!refusedMoves_.isEmpty())
        text += QStringLiteral("\r\nRefused: ") + refusedMoves_.join(QStringLiteral(", ")) + u'.';
    if (!notStored.isEmpty())
        text += QStringLiteral("\r\nNot stored: ") + notStored.join(QStringLiteral(", ")) + u'.';
    return ui::MessageBoxRequest{text, ui::vbInformation, QString()};
}

} // namespace desk
