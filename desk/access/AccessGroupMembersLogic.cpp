#include "desk/access/AccessGroupMembersLogic.h"

#include "desk/access/RecordStoreAccessGroup.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ObjectOf.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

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

namespace {

using Save = std::function<std::int32_t(const QString&, const QStringList&)>;

// Looks the group up; its status (-1 when the call failed), and on success its members,
// its description and its save bound.
template <class Group>
std::int32_t lookUp(qvlink::IClient& client,
                    win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*, std::int32_t*),
                    const QString& name, MembersOpening& out, Save& save)
{
    com::Variant made;
    std::int32_t istat = -1;
    if (win::FAILED((client.*get)(toBstr(name).get(), &made, &istat))) return -1;
    if (istat != 0) return istat;
    const com::ComPtr<Group> group = objectOf<Group>(made);
    if (!group) return -1;
    com::Bstr description;
    if (!win::FAILED(group->get_Description(description.out())))
        out.description = fromBstr(description);
    const auto members =
        readNames([&](com::VARIANT* n, std::int32_t* s) { return group->GetFirstMemberName(n, s); },
                  [&](com::VARIANT* n, std::int32_t* s) { return group->GetNextMemberName(n, s); });
    if (!members) return -1;
    out.members = *members;
    save = [group](const QString& text, const QStringList& members) {
        // Only Update's status decides: the others change the object on the client side.
        std::int32_t ignored = 0;
        (void)group->RemoveAll(&ignored);
        (void)group->put_Description(toBstr(text).get());
        for (const QString& member : members)
            (void)group->AddMember(toBstr(member).get(), &ignored);
        std::int32_t istat = -1;
        if (win::FAILED(group->Update(&istat))) return std::int32_t{-1};
        return istat;
    };
    return 0;
}

} // namespace

MembersOpening AccessGroupMembersLogic::Load()
{
    Ok_ = false;
    const AccessGroupMembersTexts& texts = accessGroupMembersTexts(kind_);
    qvlink::IClient* client = connectionOf(Server_);
    if (!client)
        return closingWith<MembersOpening>(
            criticalBox(QStringLiteral("Internal Error, Server is required")));
    if (GroupName_.isEmpty())
        return closingWith<MembersOpening>(
            criticalBox(QStringLiteral("Internal Error, GroupName is required")));
    MembersOpening out;
    if (lookUpGroup(*client, out, save_) != 0)
        return closingWith<MembersOpening>(
            serverFailureBox(client, texts.lookupFailure, ui::vbExclamation));
    loadedDescription_ = out.description;
    loadedMembers_ = out.members;

    com::Variant userName;
    std::int32_t first = -1;
    // Every user id is offered, the logged-on administrator's too.
    const std::optional<QStringList> users = readNames(
        [&](com::VARIANT* id, std::int32_t* s) { return client->GetFirstUserID(id, &userName, s); },
        [&](com::VARIANT* id, std::int32_t* s) { return client->GetNextUserID(id, &userName, s); },
        &first);
    // A list that fails part way offers none of it: what it left out would look like users
    // who are not there.
    if (users && first == 0) out.available = *users;
    if (!users && first == 0) {
        out.message = serverFailureBox(client, QStringLiteral("Error getting the list of userIds"),
                                       ui::vbExclamation);
        return out;
    }
    if (first != 0) {
        out.message = serverFailureBox(client, QStringLiteral("Error getting first userId"),
                                       ui::vbExclamation);
        return out;
    }
    // A member that is no longer a user id is told once, stays a member that can be removed,
    // and the walk goes on, so that no later member is offered as available too.
    bool missing = false;
    for (const QString& member : out.members)
        if (out.available.removeAll(member) == 0) missing = true;
    if (missing) out.message = criticalBox(QStringLiteral("Assigned member not found"));
    return out;
}

std::int32_t lookUpAccessGroup(qvlink::IClient& client, AccessGroupKind kind, const QString& name,
                               MembersOpening& out, AccessGroupSave& save)
{
    return kind == AccessGroupKind::Page
               ? lookUp<qvlink::ISecurityGroup>(client, &qvlink::IClient::GetSecurityGroup, name,
                                                out, save)
               : lookUp<qvlink::ISupervisorGroup>(client, &qvlink::IClient::GetSupervisorGroup,
                                                  name, out, save);
}

std::int32_t AccessGroupMembersLogic::lookUpGroup(qvlink::IClient& client, MembersOpening& out,
                                                  Save& save)
{
    return lookUpAccessGroup(client, kind_, GroupName_, out, save);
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
    qvlink::IClient* client = connectionOf(Server_);
    const ui::MessageBoxRequest refused =
        serverFailureBox(client, texts.updateFailure, ui::vbExclamation);
    if (!client || !save_) return refused;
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
    case StoreOutcome::RulesBroken: return answer.box;
    case StoreOutcome::Refused: return refused;
    }
    Ok_ = true;
    return std::nullopt;
}
} // namespace desk
