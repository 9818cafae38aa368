#include "desk/access/AccessGroupMembersLogic.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/users/UserDialogs.h"

namespace desk {

const AccessGroupMembersTexts& accessGroupMembersTexts(AccessGroupKind kind)
{
    static const AccessGroupMembersTexts page{QStringLiteral("frmSecurityGroupUserMaint"),
                                              QStringLiteral("Page Access Group:"),
                                              QStringLiteral("Group Members:"),
                                              QStringLiteral("Error getting SecurityGroup"),
                                              QStringLiteral("Error updating Security group"),
                                              503};
    static const AccessGroupMembersTexts user{QStringLiteral("frmSupervisorGroupUserMaint"),
                                              QStringLiteral("User Access Group:"),
                                              QStringLiteral("Assigned Users:"),
                                              QStringLiteral("Error getting Supervisor Group"),
                                              QStringLiteral("Error updating Supervisor Group"),
                                              513};
    return kind == AccessGroupKind::Page ? page : user;
}

MembersOpening AccessGroupMembersLogic::Load()
{
    Ok_ = false;
    const AccessGroupMembersTexts& texts = accessGroupMembersTexts(kind_);
    auto* client = connectionOf(Server_);
    if (!client)
        return closingWith<MembersOpening>(
            failureBox(QStringLiteral("Internal Error, Server is required"), CallRoute()));
    if (GroupName_.isEmpty())
        return closingWith<MembersOpening>(
            failureBox(QStringLiteral("Internal Error, GroupName is required"), CallRoute()));
    MembersOpening out;
    AccessGroupRead group = readAccessGroup(*Server_, kind_, GroupName_);
    if (group.listing != Listing::Listed)
        return closingWith<MembersOpening>(failureRequest(
            failureOf(texts.lookupFailure, group.failure, client, ui::vbExclamation)));
    out.description = loadedDescription_ = group.record.description;
    out.members = loadedMembers_ = group.record.members;
    save_ = std::move(group.save);

    std::int32_t first = -1;
    // Every user id is offered, the logged-on administrator's too.
    const std::optional<QStringList> users = userIds(*client, &first);
    // A list that fails part way offers none of it: what it left out would look like users
    // who are not there. Nor does the dialog stay open on it to store a group after a read
    // that failed.
    if (users && first == 0) out.available = *users;
    if (!users && first == 0)
        return closingWith<MembersOpening>(failureBox(
            QStringLiteral("Error getting the list of userIds"), client, ui::vbExclamation));
    if (first != 0)
        return closingWith<MembersOpening>(
            failureBox(QStringLiteral("Error getting first userId"), client, ui::vbExclamation));
    // A member that is no longer a user id is reported once, stays a member that can be removed,
    // and the walk goes on, so that no later member is offered as available too.
    bool missing = false;
    for (const QString& member : out.members)
        if (out.available.removeAll(member) == 0) missing = true;
    if (missing) out.message = failureBox(QStringLiteral("Assigned member not found"), CallRoute());
    return out;
}

QString AccessGroupMembersLogic::what() const
{
    return (kind_ == AccessGroupKind::Page ? QStringLiteral("The page access group ")
                                           : QStringLiteral("The user access group ")) +
           GroupName_;
}

std::optional<ui::MessageBoxRequest>
AccessGroupMembersLogic::OK(const QString& description, const QStringList& members, const Ask& ask)
{
    Ok_ = false;
    const AccessGroupMembersTexts& texts = accessGroupMembersTexts(kind_);
    auto* client = connectionOf(Server_);
    const ui::MessageBoxRequest refused =
        failureBox(texts.updateFailure, client, ui::vbExclamation);
    if (!client || !save_) return refused;
    // The server keeps members as user ids: a user another administrator deleted after the
    // dialog offered him is made no member, since the membership would pass to whoever is
    // created later under the id. Only the user list says he is gone.
    QStringList added;
    for (const QString& member : members)
        if (!loadedMembers_.contains(member)) added << member;
    if (!added.isEmpty()) {
        const std::optional<QStringList> users = userIds(*client);
        if (!users)
            return failureBox(QStringLiteral("The server could not be asked whether "
                                             "it still holds ") +
                                  added.join(QStringLiteral(", ")) +
                                  QStringLiteral(". Nothing was stored."),
                              client);
        if (const QStringList gone = goneFrom(added, *users); !gone.isEmpty())
            return ui::MessageBoxRequest{deletedElsewhereText(QStringLiteral("The user ") +
                                                              gone.join(QStringLiteral(", "))) +
                                             QStringLiteral(" Nothing was stored."),
                                         ui::vbExclamation, QString()};
    }
    // Through the record store: the group read again, the other administrator's members
    // and description kept (a description both changed is asked about), one deleted
    // meanwhile created again only when the user says so, and the status of the store.
    AccessGroupContext context{*client, save_, texts.lookupFailure};
    const StoreAnswer answer =
        RecordStore<AccessGroupTraits>::opened(
            {kind_, GroupName_}, AccessGroupRecord{loadedDescription_, loadedMembers_})
            .store(context, {description, members}, ask);
    switch (answer.outcome) {
    case StoreOutcome::Stored:
    case StoreOutcome::NothingToStore: break;
    case StoreOutcome::Cancelled: return std::nullopt;
    case StoreOutcome::RereadFailed:
    case StoreOutcome::DeletedElsewhere:
    case StoreOutcome::RulesBroken:
    case StoreOutcome::LogonEnded:
    case StoreOutcome::Unanswered: return answer.box;
    case StoreOutcome::Refused: return refused;
    }
    Ok_ = true;
    return std::nullopt;
}
} // namespace desk
