/*
 * Reads, checks and deletes the security field values held under an owner's name, and gathers what
 * identifies that owner. Both list functions run the same walk and differ only in what they read
 * of each value. The owner is plain text in these calls; only securityValueOwner has to be told
 * whether it names a user or a group.
 */
#include "desk/server/AccessSecurityFieldValueCalls.h"

#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/RecordStoreAccessGroup.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

#include <functional>

namespace desk {

namespace {

// Each value the owner holds, read through `each`; false when the walk did not end whole.
bool walkSecurityFieldValues(
    qvlink::IClient* client, const QString& owner,
    const std::function<void(qvlink::ISecurityFieldValue&, WholeRead&)>& each)
{
    // The owner goes to the first step as a Variant, not as a bare string like the names in the
    // other calls here. The next step does not name him and carries on from the first.
    const com::Variant who(toBstr(owner));
    return walkObjects<qvlink::ISecurityFieldValue>(
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetFirstSecurityFieldValue, who, v);
        },
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetNextSecurityFieldValue, v);
        },
        each);
}

} // namespace

std::optional<std::vector<SecurityFieldValueRead>> securityFieldValues(const clsServer& server,
                                                                       const QString& owner)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    std::vector<SecurityFieldValueRead> values;
    // Values gathered before the walk broke off are thrown away with the vector.
    if (!walkSecurityFieldValues(
            client, owner, [&](qvlink::ISecurityFieldValue& value, WholeRead& read) {
                const QString field = read.text(value, &qvlink::ISecurityFieldValue::get_Name);
                values.push_back(
                    {field, read.text(value, &qvlink::ISecurityFieldValue::get_Value)});
            }))
        return std::nullopt;
    return values;
}

std::optional<QStringList> securityFieldValueNames(const clsServer& server, const QString& owner)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    QStringList names;
    if (!walkSecurityFieldValues(
            client, owner, [&](qvlink::ISecurityFieldValue& value, WholeRead& read) {
                // The value's text is not asked for, so one that can't be read fails
                // securityFieldValues but not this list.
                names << read.text(value, &qvlink::ISecurityFieldValue::get_Name);
            }))
        return std::nullopt;
    return names;
}

Listing securityFieldValueListing(const clsServer* server, const QString& owner,
                                  const QString& field, const QString& value)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return Listing::Unknown;
    com::Variant found;
    // The call hands out the value's object, but only its outcome is used; `found` is there to
    // receive it and is released unread.
    return securityObjectListing(serverCall(client, &qvlink::IClient::GetSecurityFieldValue,
                                            toBstr(owner).get(), toBstr(field).get(),
                                            toBstr(value).get(), &found));
}

ServerResult deleteSecurityFieldValue(const clsServer& server, const QString& owner,
                                      const QString& field, const QString& value)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return ServerResult(win::E_POINTER);
    // The value's text is part of what names the entry: of two values held for one field, only the
    // one given here is meant.
    return storeAction(client, &qvlink::IClient::DeleteSecurityFieldValue, toBstr(owner).get(),
                       toBstr(field).get(), toBstr(value).get());
}

ValueOwner securityValueOwner(const clsServer& server, bool user, const QString& owner)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {};
    if (user) {
        // The identity comes first and the user list is asked only when there is none. If the
        // lookup fails while the list still holds the user, the answer is Unknown and not Listed,
        // as there is no identity to go with it.
        if (std::optional<OwnerIdentity> identity = userIdentity(*client, owner))
            return {Listing::Listed, std::move(*identity)};
        // Only the user list says a user is gone; a lookup that failed says nothing.
        return {userIdListing(*client, owner) == Listing::Missing ? Listing::Missing
                                                                  : Listing::Unknown,
                {}};
    }
    // The server keeps nothing that tells a group made anew: its description and members do,
    // when none of them is left. Values may be held under a name no group has (the server
    // does not ask): such an owner has nothing to tell.
    const AccessGroupRead group = readAccessGroup(server, AccessGroupKind::Page, owner);
    // A group the server does not hold is answered as Listed with an empty identity, so Missing
    // comes back for users only.
    if (group.listing == Listing::Missing) return {Listing::Listed, {}};
    if (group.listing != Listing::Listed) return {};
    // Both parts are kept as lists of texts under a label. A group described as "Audit" with the
    // members A and B gives description {Audit} and members {A, B}; the identity's first part
    // stays empty.
    return {Listing::Listed,
            {{},
             {{QStringLiteral("description"), {group.record.description}},
              {QStringLiteral("members"), group.record.members}}}};
}

} // namespace desk
