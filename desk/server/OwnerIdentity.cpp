/*
 * Reads what identifies an owner and compares a loaded reading with a later one. A user is known
 * by identity fields, a group or profile by named parts, and the filled half of the record decides
 * which comparison runs. Each reading is whole or absent, because a part cut short could make the
 * same owner look like another. Parts are paired by name, so both readings must come from the same
 * function.
 */
#include "desk/server/OwnerIdentity.h"

#include "desk/server/AutomationText.h"
#include "desk/server/NameWalk.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStoreUser.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// Binds one enumeration method to its object as a walk step. The object is held by reference, so
// the step must not outlive it; the walks here finish within the statement that makes the step.
template <class I> NameCall step(I& object, win::HRESULT (I::*member)(com::VARIANT*, std::int32_t*))
{
    return [&object, member](com::VARIANT* name) { return serverCall(object, member, name); };
}

// Each loaded part beside what the server's owner holds of it.
std::vector<IdentityItems> partItems(const OwnerIdentity& loaded, const OwnerIdentity& onServer)
{
    // Follows the loaded parts in their order. A part the server's reading lacks is paired with an
    // empty list, and one found only there is left out.
    std::vector<IdentityItems> items;
    for (const OwnerPart& part : loaded.parts) {
        QStringList now;
        for (const OwnerPart& held : onServer.parts)
            if (held.name == part.name) now = held.items;
        items.push_back({part.name, part.items, now});
    }
    return items;
}

} // namespace

// Takes from the profile's field table just the entries marked as identity, in table order. A
// single unreadable one discards the whole reading, so that a failed read is not compared as a
// changed value.
std::optional<OwnerIdentity> userIdentity(qvlink::IClient& client, const QString& id)
{
    com::Variant made;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetUserProfile, toBstr(id).get(), &made);
    const auto profile = answeredObject<qvlink::IUserProfile>(lookup, made);
    if (!profile) return std::nullopt;
    OwnerIdentity identity;
    for (const RecordField<qvlink::IUserProfile>& field : UserProfileTraits::fields) {
        if (!field.identity) continue;
        FieldValue value = field.read(*profile);
        if (!value.value) return std::nullopt;
        identity.fields.push_back({captionOf(field.caption), std::move(*value.value)});
    }
    return identity;
}

// Leaves the fields empty, which sends the later comparison down the path of the parts. A group
// with no users still has an identity: an empty list is an answer, and only a broken walk gives
// nothing.
std::optional<OwnerIdentity> groupIdentity(qvlink::IReportGroupInfo& group)
{
    using G = qvlink::IReportGroupInfo;
    const std::optional<QStringList> users =
        readNames(step(group, &G::GetFirstUserID), step(group, &G::GetNextUserID));
    const std::optional<QStringList> profiles = readNames(
        step(group, &G::GetFirstReportProfileName), step(group, &G::GetNextReportProfileName));
    if (!users || !profiles) return std::nullopt;
    return OwnerIdentity{
        {}, {{QStringLiteral("users"), *users}, {QStringLiteral("report profiles"), *profiles}}};
}

// The description becomes a list of one item, so that it can be compared in the same way as the
// group names.
std::optional<OwnerIdentity> profileIdentity(qvlink::IReportProfileInfo& profile)
{
    using P = qvlink::IReportProfileInfo;
    const ServerValue<QString> description = serverRead(profile, &P::get_Description);
    const std::optional<QStringList> groups =
        readNames(step(profile, &P::GetFirstGroupName), step(profile, &P::GetNextGroupName));
    if (!description.answered() || !groups) return std::nullopt;
    return OwnerIdentity{{},
                         {{QStringLiteral("description"), {description.value()}},
                          {QStringLiteral("report groups"), *groups}}};
}

std::optional<ui::MessageBoxRequest> ownerMadeAnewQuestion(const QString& what,
                                                           const QString& owner,
                                                           const OwnerIdentity& loaded,
                                                           const OwnerIdentity& onServer)
{
    // Fields as loaded mark a user, whose comparison does not need the parts or the wording in
    // `what`.
    if (!loaded.fields.empty())
        return UserProfileTraits::madeAnewQuestion(loaded.fields, onServer.fields, owner);
    return identityQuestion(what, partItems(loaded, onServer), false);
}

QStringList ownerPartsGone(const OwnerIdentity& loaded, const OwnerIdentity& onServer)
{
    return identityGone(partItems(loaded, onServer));
}

std::optional<OwnerIdentity> storedProfileIdentity(const clsServer* server, const QString& profile)
{
    qvlink::IClient* const client = server ? server->ServerConnection() : nullptr;
    if (!client) return std::nullopt;
    com::Variant made;
    const ServerResult lookup =
        serverCall(client, &qvlink::IClient::GetReportProfileInfo, toBstr(profile).get(), &made);
    // Held in a local so that the object stays alive while its description and groups are read;
    // the identity returned holds plain texts and does not depend on it.
    const auto info = answeredObject<qvlink::IReportProfileInfo>(lookup, made);
    if (!info) return std::nullopt;
    return profileIdentity(*info);
}

} // namespace desk
