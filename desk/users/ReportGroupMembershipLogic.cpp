#include "desk/users/ReportGroupMembershipLogic.h"

#include "desk/common/BareName.h"
#include "desk/server/AdministeredUser.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/UserMembershipCalls.h"
#include "desk/server/UserStores.h"
#include "desk/server/clsServer.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/UserDialogs.h"

namespace desk {

const MembershipTexts& membershipTexts(MembershipKind kind)
{
    static const MembershipTexts userGroups{QStringLiteral("User Maintenance"),
                                            QStringLiteral("User ID:"),
                                            QStringLiteral("Assigned Groups:"),
                                            QStringLiteral("Available Groups:"),
                                            QStringLiteral("Get User Profile Info Failure"),
                                            QStringLiteral("Get First Group Failure"),
                                            QStringLiteral("Assigned group: "),
                                            QStringLiteral(" not found in group table"),
                                            QStringLiteral("Fatal Database Error"),
                                            QStringLiteral("Assign Groups to User Update Failure")};
    static const MembershipTexts groupUsers{QStringLiteral("Report Group Maintenance"),
                                            QStringLiteral("Group:"),
                                            QStringLiteral("Assigned Users:"),
                                            QStringLiteral("Available Users:"),
                                            QStringLiteral("Get Report Group Info Failure"),
                                            QStringLiteral("Get First Userid Failure"),
                                            QStringLiteral("Assigned user: "),
                                            QStringLiteral(" not found in user table"),
                                            QStringLiteral("Fatal Logic Error"),
                                            QStringLiteral("Assign Users to Group Update Failure")};
    // The server's report group list is the user dialog's, so a failure to read it carries
    // that dialog's title.
    static const MembershipTexts profileGroups{
        QStringLiteral("Report Profile Maintenance"),
        QStringLiteral("Profile:"),
        QStringLiteral("Assigned Groups:"),
        QStringLiteral("Available Groups:"),
        QStringLiteral("Get Report Profile Info Failure"),
        QStringLiteral("Get First Group Failure"),
        QStringLiteral("Assigned group: "),
        QStringLiteral(" not found in group table"),
        QStringLiteral("Fatal Logic Error"),
        QStringLiteral("Assign Groups to Profile Update Failure")};
    switch (kind) {
    case MembershipKind::UserGroups: return userGroups;
    case MembershipKind::GroupUsers: return groupUsers;
    case MembershipKind::ProfileGroups: break;
    }
    return profileGroups;
}

void ReportGroupMembershipLogic::setOwner(const QString& owner)
{
    owner_ = bareName(owner);
}

MembershipOpening ReportGroupMembershipLogic::Load()
{
    OKay_ = false;
    MembershipOpening out;
    const MembershipTexts& texts = membershipTexts(kind_);
    const auto client = connectionOf(Server_);
    if (!client)
        return closingWith<MembershipOpening>(failureBox(QStringLiteral("Server Class is Nothing"),
                                                         CallRoute(), ui::vbCritical,
                                                         QStringLiteral("Fatal Error")));
    out.owner = owner_;

    std::optional<OwnerIdentity> identity;
    const std::int32_t status = bindMembershipOwner(
        *Server_, kind_, owner_, {assign_, unassign_, update_, first_, next_, &identity});
    if (status != 0)
        return closingWith<MembershipOpening>(
            failureBox(statusLine(status), client, ui::vbExclamation, texts.lookupFailureTitle));

    // Without what tells the owner, an owner made anew meanwhile would take this dialog's
    // moves unasked: such an opening is a failed lookup.
    const auto assigned = readNames(first_, next_);
    if (!assigned || !identity)
        return closingWith<MembershipOpening>(
            failureBox(statusLine(-1), client, ui::vbExclamation, texts.lookupFailureTitle));
    loaded_ = {*assigned, std::move(*identity)};
    out.assigned = *assigned;
    std::int32_t listStatus = -1;
    const std::optional<QStringList> available = membershipNames(*Server_, kind_, &listStatus);
    // A list that failed is no list to offer, for a profile without groups too.
    if (!available)
        return closingWith<MembershipOpening>(
            failureBox(statusLine(-1), client, ui::vbExclamation, texts.listFailureTitle));
    out.available = *available;
    if (kind_ == MembershipKind::GroupUsers) {
        // The administrator's own membership is not offered for change; it stays in the
        // object and is saved as it was.
        const QString self = Server_->userID();
        out.assigned.removeAll(self);
        out.available.removeAll(self);
    }
    // A server without report groups is a state of its own for a profile without any; a
    // profile that has groups and an unreadable list is a failed list, not a stale name.
    if (listStatus != 0 && (kind_ != MembershipKind::ProfileGroups || !out.assigned.isEmpty()))
        return closingWith<MembershipOpening>(
            failureBox(statusLine(listStatus), client, ui::vbExclamation, texts.listFailureTitle));

    sortByCharacterCode(out.assigned);
    sortByCharacterCode(out.available);
    if (const auto missing = pruneAssigned(out.assigned, out.available))
        return closingWith<MembershipOpening>(
            failureBox(texts.pruneFailureHead + *missing + texts.pruneFailureTail, CallRoute(),
                       ui::vbCritical, texts.pruneFailureTitle));
    return out;
}

std::optional<ui::MessageBoxRequest> ReportGroupMembershipLogic::MoveRefusal(const QString& name,
                                                                             bool assign) const
{
    if (kind_ != MembershipKind::GroupUsers || !Server_) return std::nullopt;
    return departmentMoveRefusal(
        *Server_, name,
        assign ? MoveWords{QStringLiteral("assign"), QStringLiteral("assigned")}
               : MoveWords{QStringLiteral("remove"), QStringLiteral("removed")});
}

std::optional<ui::MessageBoxRequest>
ReportGroupMembershipLogic::moved(const std::function<ServerResult(const QString&)>& move,
                                  const QString& name) const
{
    const QString& failure = membershipTexts(kind_).updateFailure;
    const auto client = connectionOf(Server_);
    if (!move) return failureBox(statusLine(-1), client, ui::vbExclamation, failure);
    const ServerResult result = move(name);
    if (result.answered()) return std::nullopt;
    return failureBox(statusLine(boxStatus(result)), result, client, ui::vbExclamation, failure);
}

std::optional<ui::MessageBoxRequest> ReportGroupMembershipLogic::Assign(const QString& name)
{
    return moved(assign_, name);
}

std::optional<ui::MessageBoxRequest> ReportGroupMembershipLogic::Remove(const QString& name)
{
    return moved(unassign_, name);
}

std::optional<ui::MessageBoxRequest> ReportGroupMembershipLogic::OK()
{
    const QString& failure = membershipTexts(kind_).updateFailure;
    const auto client = connectionOf(Server_);
    if (!update_ || !client) return ui::MessageBoxRequest{failure, ui::vbOKOnly, QString()};
    // The list goes to the server whole: through the record store, which builds it on the
    // list as the server holds it now, with this dialog's moves, so that another
    // administrator's moves since it opened stay.
    const std::optional<QStringList> edited = readNames(first_, next_);
    if (!edited) return rereadFailure(ownerWhat(), client, failure);
    const StoreAnswer answer =
        storeMembership(*Server_, kind_, owner_, loaded_, *edited, ask_, failure);
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: OKay_ = true; return std::nullopt;
    case StoreOutcome::DeletedElsewhere:
        return ui::MessageBoxRequest{withGoneObject(failure, ownerWhat()), ui::vbOKOnly, QString()};
    // Not stored to what may be another owner's list: the dialog stays open on its moves.
    case StoreOutcome::Cancelled:
        return ui::MessageBoxRequest{QStringLiteral("Nothing was stored."), ui::vbInformation,
                                     QString()};
    case StoreOutcome::RereadFailed:
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded:
    case StoreOutcome::Unanswered: return answer.box;
    case StoreOutcome::Refused: break;
    }
    // The server refuses a list that names what it no longer holds; which entries those are
    // is read back, so that the user knows what to remove.
    QStringList gone;
    if (connectionOf(Server_) && first_ && next_) {
        std::int32_t listStatus = -1;
        const std::optional<QStringList> listed = membershipNames(*Server_, kind_, &listStatus);
        const std::optional<QStringList> assigned = readNames(first_, next_);
        if (listed && assigned && listStatus == 0) gone = goneFrom(*assigned, *listed);
        if (const auto gone = goneOwner()) return gone;
    }
    const bool users = kind_ == MembershipKind::GroupUsers;
    return ui::MessageBoxRequest{
        answer.boxText(withGoneEntries(
            failure, gone, users ? QStringLiteral("user") : QStringLiteral("report group"),
            users ? QStringLiteral("users") : QStringLiteral("report groups"),
            membershipTexts(kind_).assignedCaption.chopped(1).prepend(u'"') + u'"')),
        ui::vbOKOnly, QString()};
}

QString ReportGroupMembershipLogic::ownerWhat() const
{
    return membershipOwnerWhat(kind_, owner_);
}

std::optional<ui::MessageBoxRequest> ReportGroupMembershipLogic::goneOwner() const
{
    if (membershipOwnerListing(*Server_, kind_, owner_) != Listing::Missing) return std::nullopt;
    return ui::MessageBoxRequest{withGoneObject(membershipTexts(kind_).updateFailure, ownerWhat()),
                                 ui::vbOKOnly, QString()};
}

} // namespace desk
