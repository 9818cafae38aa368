#include "desk/server/RecordStoreAccessGroup.h"

#include "desk/server/AutomationText.h"
#include "desk/common/BareName.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/MadeAnewEvidence.h"
#include "desk/server/NameWalk.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/AccessSecurityObjects.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

const QString kGroupDescriptionKey = QStringLiteral("Description");
const QString kGroupMemberPrefix = QStringLiteral("Member ");

// The save of a group object: the object's own steps (they change it on the client side)
// each looked at, and the Update sent only when every one of them was taken.
template <class Group> AccessGroupSave saveOf(com::ComPtr<Group> group)
{
    return [group](const AccessGroupRecord& record) {
        FirstFailure steps;
        steps.add(serverCall(group, &Group::RemoveAll));
        steps.add(serverInvoke(group, &Group::put_Description, toBstr(record.description).get()));
        for (const QString& member : record.members)
            steps.add(serverCall(group, &Group::AddMember, toBstr(member).get()));
        ServerResult taken = steps.take();
        if (taken.failed()) return taken;
        return recordWrite(group, &Group::Update);
    };
}

template <class Group>
AccessGroupRead readGroup(qvlink::IClient& client,
                          win::HRESULT (qvlink::IClient::*get)(com::BSTR, com::VARIANT*,
                                                               std::int32_t*),
                          const QString& name)
{
    com::Variant made;
    const ServerResult lookup = serverCall(client, get, toBstr(name).get(), &made);
    AccessGroupRead out;
    out.listing = securityObjectListing(lookup);
    if (out.listing != Listing::Listed) {
        out.failure = lookup.description();
        return out;
    }
    const com::ComPtr<Group> group = objectOf<Group>(made);
    if (!group) {
        out.listing = Listing::Unknown;
        return out;
    }
    const ServerValue<QString> description = serverRead(group, &Group::get_Description);
    const std::optional<QStringList> members =
        readNames([&](com::VARIANT* n) { return serverCall(group, &Group::GetFirstMemberName, n); },
                  [&](com::VARIANT* n) { return serverCall(group, &Group::GetNextMemberName, n); });
    if (description.failed() || !members) {
        out.listing = Listing::Unknown;
        out.failure = description.description();
        return out;
    }
    out.record = {description.value(), *members};
    out.save = saveOf(group);
    return out;
}

template <class Group>
AccessGroupMade createGroup(qvlink::IClient& client,
                            win::HRESULT (qvlink::IClient::*create)(com::BSTR, com::VARIANT*,
                                                                    std::int32_t*),
                            const QString& name)
{
    com::Variant made;
    ServerResult result = serverCall(client, create, toBstr(name).get(), &made);
    const com::ComPtr<Group> group = answeredObject<Group>(result, made);
    if (result.answered() && !group) return {ServerResult(win::E_POINTER), {}};
    return {std::move(result), group ? saveOf(group) : AccessGroupSave()};
}

AccessGroupRead accessGroupRead(qvlink::IClient& client, AccessGroupKind kind, const QString& name)
{
    return kind == AccessGroupKind::Page
               ? readGroup<qvlink::ISecurityGroup>(client, &qvlink::IClient::GetSecurityGroup, name)
               : readGroup<qvlink::ISupervisorGroup>(client, &qvlink::IClient::GetSupervisorGroup,
                                                     name);
}

} // namespace

AccessGroupRead readAccessGroup(const clsServer& server, AccessGroupKind kind, const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {};
    return accessGroupRead(*client, kind, name);
}

AccessGroupMade createAccessGroup(const clsServer& server, AccessGroupKind kind,
                                  const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), {}};
    return kind == AccessGroupKind::Page
               ? createGroup<qvlink::ISecurityGroup>(*client, &qvlink::IClient::CreateSecurityGroup,
                                                     name)
               : createGroup<qvlink::ISupervisorGroup>(
                     *client, &qvlink::IClient::CreateSupervisorGroup, name);
}

QString AccessGroupTraits::what(const Key& key)
{
    return (key.kind == AccessGroupKind::Page ? QStringLiteral("The page access group ")
                                              : QStringLiteral("The user access group ")) +
           key.name;
}

Held<AccessGroupRecord> AccessGroupTraits::read(Context& context, const Key& key)
{
    AccessGroupRead held = accessGroupRead(context.client, key.kind, key.name);
    context.heldSave = held.listing == Listing::Listed ? held.save : AccessGroupSave();
    if (held.listing == Listing::Listed)
        return {Listing::Listed, std::move(held.record), QString()};
    return {held.listing, std::nullopt,
            held.listing == Listing::Unknown ? context.lookupFailure : QString()};
}

StoredValues AccessGroupTraits::values(const Record& record)
{
    StoredValues out{{kGroupDescriptionKey, record.description}};
    for (const QString& member : record.members)
        setValue(out, kGroupMemberPrefix + bareName(member), QStringLiteral("1"));
    return out;
}

AccessGroupRecord AccessGroupTraits::merged(const Record& edited, const StoredValues& values)
{
    Record out;
    const QString* description = valueOf(values, kGroupDescriptionKey);
    out.description = description ? *description : edited.description;
    for (const StoredValue& value : values)
        if (value.key.startsWith(kGroupMemberPrefix))
            out.members << value.key.mid(kGroupMemberPrefix.size());
    return out;
}

ServerResult AccessGroupTraits::write(Context& context, const Key&, const Record& record)
{
    // The group as the store's read found it; one deleted meanwhile (stored again only after
    // the user said so), or a new one, through the object the dialog loaded or made, whose
    // Update creates it.
    const AccessGroupSave& save = context.heldSave ? context.heldSave : context.loadedSave;
    if (!save) return ServerResult(win::E_POINTER);
    return save(record);
}

std::optional<ui::MessageBoxRequest>
AccessGroupTraits::madeAnewQuestion(const Record& loaded, const Record& held, const Key& key)
{
    return madeAnewByParts(
        what(key),
        {{QStringLiteral("description"), {loaded.description}, {held.description}},
         {QStringLiteral("members"), loaded.members, held.members}},
        hooks.madeAnew);
}

} // namespace desk
