#include "desk/users/ReportGroupMembershipLogic.h"

#include "desk/common/AdministeredUser.h"
#include "desk/common/AutomationText.h"
#include "desk/common/BareName.h"
#include "desk/common/ChangedElsewhere.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/RecordStoreMembership.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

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

namespace {

// The object that holds the owner's list, bound to the hooks of the logic; the status of
// the lookup (-1 when it failed as a call).
template <class I>
std::int32_t lookUp(qvlink::IClient& client, const QString& owner,
                    win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*, std::int32_t*),
                    com::ComPtr<I>& object)
{
    com::Variant made;
    const ServerResult read = serverCall(client, get, toBstr(owner).get(), &made);
    object = answeredObject<I>(read, made);
    return object ? 0 : boxStatus(read);
}

// Binds the object's members to the logic's hooks and the walk of its names.
template <class I> struct OwnerMembers {
    win::HRESULT (I::*assign)(com::BSTR, std::int32_t*);
    win::HRESULT (I::*unassign)(com::BSTR, std::int32_t*);
    win::HRESULT (I::*first)(com::VARIANT*, std::int32_t*);
    win::HRESULT (I::*next)(com::VARIANT*, std::int32_t*);
};

// Looks the owner's object up and binds it; the lookup's status.
template <class I>
std::int32_t bindOwner(qvlink::IClient& client, const QString& owner,
                       win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*,
                                                            std::int32_t*),
                       const OwnerMembers<I>& m, const MembershipHooks& out)
{
    com::ComPtr<I> object;
    const std::int32_t status = lookUp(client, owner, get, object);
    if (status != 0) return status;
    const auto call = [object](auto member) {
        return [object, member](const QString& name) {
            return serverCall(object, member, toBstr(name).get());
        };
    };
    out.assign = call(m.assign);
    out.unassign = call(m.unassign);
    out.update = membershipUpdate(object);
    out.first = [object, f = m.first](com::VARIANT* n) { return serverCall(object, f, n); };
    out.next = [object, f = m.next](com::VARIANT* n) { return serverCall(object, f, n); };
    return 0;
}

// What the server offers to a dialog of the kind: every user id for the users of a group,
// every report group for the others. Nothing when a call fails part way (a part of the list
// would make the rest look gone); `firstStatus` is -1 then.
std::optional<QStringList> serverNames(qvlink::IClient& client, MembershipKind kind,
                                       std::int32_t* firstStatus)
{
    std::optional<QStringList> names;
    if (kind == MembershipKind::GroupUsers) {
        com::Variant userName;
        names = readNames(
            NameCall([&](com::VARIANT* id) {
                return serverCall(client, &qvlink::IClient::GetFirstUserID, id, &userName);
            }),
            NameCall([&](com::VARIANT* id) {
                return serverCall(client, &qvlink::IClient::GetNextUserID, id, &userName);
            }),
            firstStatus);
    } else {
        names = readNames(NameCall([&](com::VARIANT* name) {
                              return serverCall(client, &qvlink::IClient::GetFirstGroup, name,
                                                com::Variant::missing());
                          }),
                          NameCall([&](com::VARIANT* name) {
                              return serverCall(client, &qvlink::IClient::GetNextGroup, name);
                          }),
                          firstStatus);
    }
    if (!names && firstStatus) *firstStatus = -1;
    return names;
}

} // namespace

std::int32_t ReportGroupMembershipLogic::bind(qvlink::IClient& client,
                                              const MembershipHooks& bound) const
{
    using UserInfo = qvlink::IUserProfileInfo;
    using GroupInfo = qvlink::IReportGroupInfo;
    using ProfileInfo = qvlink::IReportProfileInfo;
    switch (kind_) {
    case MembershipKind::UserGroups:
        return bindOwner<UserInfo>(client, owner_, &qvlink::IClient::GetUserProfileInfo,
                                   {&UserInfo::AssignReportGroup, &UserInfo::UnassignReportGroup,
                                    &UserInfo::GetFirstGroupName, &UserInfo::GetNextGroupName},
                                   bound);
    case MembershipKind::GroupUsers:
        return bindOwner<GroupInfo>(client, owner_, &qvlink::IClient::GetReportGroupInfo,
                                    {&GroupInfo::AssignUser, &GroupInfo::UnassignUser,
                                     &GroupInfo::GetFirstUserID, &GroupInfo::GetNextUserID},
                                    bound);
    case MembershipKind::ProfileGroups: break;
    }
    return bindOwner<ProfileInfo>(client, owner_, &qvlink::IClient::GetReportProfileInfo,
                                  {&ProfileInfo::AssignReportGroup,
                                   &ProfileInfo::UnassignReportGroup,
                                   &ProfileInfo::GetFirstGroupName, &ProfileInfo::GetNextGroupName},
                                  bound);
}

MembershipOpening ReportGroupMembershipLogic::Load()
{
    OKay_ = false;
    MembershipOpening out;
    const MembershipTexts& texts = membershipTexts(kind_);
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return closingWith<MembershipOpening>(failureBox(QStringLiteral("Server Class is Nothing"),
                                                         CallRoute(), ui::vbCritical,
                                                         QStringLiteral("Fatal Error")));
    out.owner = owner_;

    const std::int32_t status = bind(*client, {assign_, unassign_, update_, first_, next_});
    if (status != 0)
        return closingWith<MembershipOpening>(
            failureBox(statusLine(status), client, ui::vbExclamation, texts.lookupFailureTitle));

    const auto assigned = readNames(first_, next_);
    if (!assigned)
        return closingWith<MembershipOpening>(
            failureBox(statusLine(-1), client, ui::vbExclamation, texts.lookupFailureTitle));
    out.assigned = loaded_ = *assigned;
    std::int32_t listStatus = -1;
    const std::optional<QStringList> available = serverNames(*client, kind_, &listStatus);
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
    qvlink::IClient* client = connectionOf(Server_);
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
    qvlink::IClient* client = connectionOf(Server_);
    if (!update_ || !client) return ui::MessageBoxRequest{failure, ui::vbOKOnly, QString()};
    // The list goes to the server whole: through the record store, which builds it on the
    // list as the server holds it now, with this dialog's moves, so that another
    // administrator's moves since it opened stay.
    const std::optional<QStringList> edited = readNames(first_, next_);
    if (!edited) return rereadFailure(ownerWhat(), client, failure);
    MembershipContext context{
        *client,
        [this](qvlink::IClient& c, const MembershipHooks& hooks) { return bind(c, hooks); },
        [this](qvlink::IClient& c) { return ownerListing(c); }, failure};
    const StoreAnswer answer = RecordStore<MembershipTraits>::opened({kind_, owner_}, loaded_)
                                   .store(context, *edited, ask_);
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
    if (qvlink::IClient* client = connectionOf(Server_); client && first_ && next_) {
        std::int32_t listStatus = -1;
        const std::optional<QStringList> listed = serverNames(*client, kind_, &listStatus);
        const std::optional<QStringList> assigned = readNames(first_, next_);
        if (listed && assigned && listStatus == 0) gone = goneFrom(*assigned, *listed);
        if (const auto gone = goneOwner(*client)) return gone;
    }
    const bool users = kind_ == MembershipKind::GroupUsers;
    return ui::MessageBoxRequest{
        answer.told(withGoneEntries(
            failure, gone, users ? QStringLiteral("user") : QStringLiteral("report group"),
            users ? QStringLiteral("users") : QStringLiteral("report groups"),
            membershipTexts(kind_).assignedCaption.chopped(1).prepend(u'"') + u'"')),
        ui::vbOKOnly, QString()};
}

QString membershipOwnerWhat(MembershipKind kind, const QString& owner)
{
    switch (kind) {
    case MembershipKind::UserGroups: return QStringLiteral("The user ") + owner;
    case MembershipKind::GroupUsers: return QStringLiteral("The report group ") + owner;
    case MembershipKind::ProfileGroups: break;
    }
    return QStringLiteral("The report profile ") + owner;
}

QString ReportGroupMembershipLogic::ownerWhat() const
{
    return membershipOwnerWhat(kind_, owner_);
}

Listing ReportGroupMembershipLogic::ownerListing(qvlink::IClient& client) const
{
    // The user or the report group itself may be what has gone (a profile's groups are
    // refused for a profile gone just the same, but its deletion takes the dialog's command
    // away, so it is not looked for).
    Listing owner = Listing::Unknown;
    if (kind_ == MembershipKind::GroupUsers) {
        owner = reportGroupListing(client, owner_);
    } else if (kind_ == MembershipKind::UserGroups &&
               lookupListing([&](std::int32_t* s) {
                   com::Variant info;
                   ServerResult read = serverCall(client, &qvlink::IClient::GetUserProfileInfo,
                                                  toBstr(owner_).get(), &info);
                   *s = read.istat();
                   return read.hr();
               }) == Listing::Missing) {
        // The lookup answers a request the server refused as one for a user it does not
        // hold: only the user id list tells the two apart.
        owner = userIdListing(client, owner_);
    }
    return owner;
}

std::optional<ui::MessageBoxRequest>
ReportGroupMembershipLogic::goneOwner(qvlink::IClient& client) const
{
    if (ownerListing(client) != Listing::Missing) return std::nullopt;
    return ui::MessageBoxRequest{withGoneObject(membershipTexts(kind_).updateFailure, ownerWhat()),
                                 ui::vbOKOnly, QString()};
}

} // namespace desk
