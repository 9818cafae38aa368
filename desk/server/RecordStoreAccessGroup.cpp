/*
 * Reads, creates and writes access groups of both kinds, page and user, with one set of code: a
 * variant holds the COM interface the group has, and std::visit makes the call on it. A successful
 * read or creation hands back a save function that keeps the group object alive. The store's read
 * leaves its save in the context, where the write that follows finds it. For comparison a record
 * is flattened into keyed values, one for the description and one for each member, and built back
 * from them after the merge.
 */
#include "desk/server/RecordStoreAccessGroup.h"

#include "desk/common/BareName.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

#include <memory>
#include <type_traits>
#include <variant>

namespace desk {

struct AccessGroupObject {
    // A page group is held as ISecurityGroup, a user group as ISupervisorGroup. The functions
    // below call through the pointer without a null test, so readGroup and createGroup build this
    // object only from a pointer they have checked.
    std::variant<com::ComPtr<qvlink::ISecurityGroup>, com::ComPtr<qvlink::ISupervisorGroup>> group;
    // The object's last read that failed.
    std::optional<ServerFailure> failure = std::nullopt;
};

namespace accessgroup {

// Nothing means the read failed, with the reason left in object.failure for readGroup to pass on;
// an empty description is still a value.
std::optional<QString> readDescription(AccessGroupObject& object)
{
    return std::visit(
        [&]<class Group>(const com::ComPtr<Group>& group) -> std::optional<QString> {
            ServerValue<QString> description = serverRead(group, &Group::get_Description);
            if (description.failed()) {
                object.failure = description.failure();
                return std::nullopt;
            }
            return description.take();
        },
        object.group);
}

ServerResult writeDescription(AccessGroupObject& object, const QString& text)
{
    return std::visit(
        [&]<class Group>(const com::ComPtr<Group>& group) {
            // The temporary BSTR lives until the end of the full expression, so it outlasts the
            // call it is passed to.
            return serverInvoke(group, &Group::put_Description, toBstr(text).get());
        },
        object.group);
}

// Nothing means the names could not be read, which readGroup keeps apart from a group with no
// members.
std::optional<QStringList> readMembers(AccessGroupObject& object)
{
    return std::visit(
        [&]<class Group>(const com::ComPtr<Group>& group) {
            return readNames(
                [&](com::VARIANT* n) { return serverCall(group, &Group::GetFirstMemberName, n); },
                [&](com::VARIANT* n) { return serverCall(group, &Group::GetNextMemberName, n); });
        },
        object.group);
}

ServerResult addMember(AccessGroupObject& object, const QString& member)
{
    return std::visit(
        [&]<class Group>(const com::ComPtr<Group>& group) {
            return serverCall(group, &Group::AddMember, toBstr(member).get());
        },
        object.group);
}

ServerResult removeAll(AccessGroupObject& object)
{
    return std::visit(
        [&]<class Group>(const com::ComPtr<Group>& group) {
            return serverCall(group, &Group::RemoveAll);
        },
        object.group);
}

} // namespace accessgroup

namespace {

// Marks the keys that stand for members. The description's key must not begin with it, or merged()
// would take the description for a member.
const QString kGroupMemberPrefix = QStringLiteral("Member ");
// fields[0] has to stay the description: values() and merged() both find it under this caption,
// and readGroup hands merged() the values that readFields returned.
const QString kGroupDescriptionKey = captionOf(AccessGroupTraits::fields[0].caption);

// The save of a group object: the object's own steps (they change it on the client side)
// each looked at, and the Update sent only when every one of them was taken.
AccessGroupSave saveOf(std::shared_ptr<AccessGroupObject> object)
{
    // The lambda holds its own shared_ptr, so the group object lives as long as any copy of the
    // save does.
    return [object](const AccessGroupRecord& record) {
        FirstFailure steps;
        steps.add(writeFields<AccessGroupObject>(*object, AccessGroupTraits::fields,
                                                 AccessGroupTraits::values(record)));
        steps.add(writeMembers(*object, AccessGroupTraits::lists[0], {}, record.members));
        // The member step has run even if the field step failed. Returning here leaves the object
        // changed on the client side with no Update sent.
        ServerResult taken = steps.take();
        if (taken.failed()) return taken;
        return std::visit(
            []<class Group>(const com::ComPtr<Group>& group) {
                return recordWrite(group, &Group::Update);
            },
            object->group);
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
        out.failure = lookup.failure();
        return out;
    }
    const com::ComPtr<Group> group = objectOf<Group>(made);
    if (!group) {
        // The lookup found the name but gave no usable object. Unknown makes the store report a
        // failed re-read; Missing would have it treat the group as deleted.
        out.listing = Listing::Unknown;
        return out;
    }
    const auto object = std::make_shared<AccessGroupObject>(AccessGroupObject{group});
    const std::optional<StoredValues> values =
        readFields<AccessGroupObject>(*object, AccessGroupTraits::fields);
    const std::optional<QStringList> members = AccessGroupTraits::lists[0].read(*object);
    // A half-read group must not pass as a record: with the members taken as empty, the merge
    // would see every loaded member as removed by another client.
    if (!values || !members) {
        out.listing = Listing::Unknown;
        out.failure = object->failure;
        return out;
    }
    // This replaces the whole record, so the members have to be filled in after it.
    out.record = AccessGroupTraits::merged({}, *values);
    out.record.members = *members;
    out.save = saveOf(object);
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
    // A creation that answered without a usable object is turned into a failure, so an answered
    // result always comes with a save.
    if (result.answered() && !group) return {ServerResult(win::E_POINTER), {}};
    return {std::move(result),
            group ? saveOf(std::make_shared<AccessGroupObject>(AccessGroupObject{group}))
                  : AccessGroupSave()};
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

// Worded to start a sentence that the store's boxes finish: a page group Night gives "The page
// access group Night could not be stored."
QString AccessGroupTraits::what(const Key& key)
{
    return (key.kind == AccessGroupKind::Page ? QStringLiteral("The page access group ")
                                              : QStringLiteral("The user access group ")) +
           key.name;
}

ServerRecord<AccessGroupRecord> AccessGroupTraits::read(Context& context, const Key& key)
{
    AccessGroupRead stored = accessGroupRead(context.client, key.kind, key.name);
    // Cleared when the group is not listed, so that write() falls back to loadedSave and does not
    // use the object of an earlier read.
    context.storedSave = stored.listing == Listing::Listed ? stored.save : AccessGroupSave();
    if (stored.listing == Listing::Listed)
        return {Listing::Listed, std::move(stored.record), QString()};
    return {stored.listing, std::nullopt,
            stored.listing == Listing::Unknown ? context.lookupFailure : QString()};
}

// A group described as "Late shift" with members Ann and Bob gives three values: the description,
// "Member Ann" and "Member Bob". The "1" only marks presence; a missing key means not a member.
// One key per member lets two clients' additions merge without a clash.
StoredValues AccessGroupTraits::values(const Record& record)
{
    StoredValues out{{kGroupDescriptionKey, record.description}};
    for (const QString& member : record.members)
        setValue(out, kGroupMemberPrefix + bareName(member), QStringLiteral("1"));
    return out;
}

// The description falls back to the edited one when the values hold none, but members come from
// the values alone. A key's presence decides, and its value is not looked at: "Member Ann" loses
// its seven-character prefix and gives Ann, in the bare form values() used.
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

// The key goes unused because a save is already bound to its group object. The store's read() sets
// storedSave first; overwrite() comes here without a read and uses what the context holds.
ServerResult AccessGroupTraits::write(Context& context, const Key&, const Record& record)
{
    // The group as the store's read found it; one deleted meanwhile (stored again only after
    // the user said so), or a new one, through the object the dialog loaded or made, whose
    // Update creates it.
    const AccessGroupSave& save = context.storedSave ? context.storedSave : context.loadedSave;
    // With neither save there is no object to write through, so the write fails before anything is
    // sent.
    if (!save) return ServerResult(win::E_POINTER);
    return save(record);
}

// Gathers the description and the member list as items for one question. When it returns nothing,
// the store goes on to the merge without asking.
std::optional<ui::MessageBoxRequest>
AccessGroupTraits::madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& key)
{
    std::vector<IdentityItems> items =
        identityItemsOf<AccessGroupObject>(fields, values(loaded), values(onServer));
    for (IdentityItems& list : identityItemsOf(lists[0], loaded.members, onServer.members))
        items.push_back(std::move(list));
    return identityQuestion(what(key), items, false);
}

void setAccessGroupWidths(QWidget& form)
{
    // Works from the same field table as the reads and writes, so the form and the record keep to
    // one list of fields.
    setFieldWidths<AccessGroupObject>(form, AccessGroupTraits::fields);
}

} // namespace desk
