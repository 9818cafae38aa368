/*
 * Stores what a user dialog edited, through the record store kind that fits it. Each function
 * takes the client from the logon and answers at once when there is none; otherwise it builds a
 * context around that client, opens a record store on the loaded values and hands it the edited
 * ones. The loaded values are the base of the store and must be those the dialog read, not the
 * edited ones.
 */
#include "desk/server/UserStores.h"

#include "desk/server/RecordStoreGroupProfiles.h"
#include "desk/server/RecordStoreMembership.h"
#include "desk/server/RecordStoreUser.h"
#include "desk/server/UserMembershipCalls.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// A store asked for without a logon reads nothing again and stores nothing.
StoreAnswer notLoggedOn(const QString& what)
{
    // The route is empty because no connection was used.
    return {StoreOutcome::RereadFailed, rereadFailure(what, CallRoute())};
}

} // namespace

StoreAnswer storeUserProfile(const clsServer& server, const QString& userId,
                             const StoredValues& loaded, const StoredValues& edited, const Ask& ask)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return notLoggedOn(UserProfileTraits::what(userId));
    UserProfileContext context{*client, {}};
    return RecordStore<UserProfileTraits>::opened(userId, loaded).store(context, edited, ask);
}

StoreAnswer storeGroupProfiles(const clsServer& server, const QString& group, bool made,
                               const std::optional<OwnedNames>& loaded, const QStringList& edited,
                               const Ask& ask)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return notLoggedOn(GroupProfilesTraits::what({group, made}));
    GroupProfilesContext context{*client, {}};
    // With nothing loaded, an empty OwnerIdentity stands in for the owner, since an empty optional
    // may not be dereferenced.
    return RecordStore<GroupProfilesTraits>::opened({group, made}, loaded)
        .store(context, {edited, loaded ? loaded->owner : OwnerIdentity{}}, ask);
}

StoreAnswer storeMembership(const clsServer& server, MembershipKind kind, const QString& owner,
                            const OwnedNames& loaded, const QStringList& edited, const Ask& ask,
                            const QString& failure)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return notLoggedOn(membershipOwnerWhat(kind, owner));
    // Both callbacks copy kind and owner but hold the server by reference, so they must not be
    // called after the server is gone.
    MembershipContext context{*client,
                              [kind, owner](qvlink::IClient& client, const MembershipHooks& hooks) {
                                  return bindMembership(client, kind, owner, hooks);
                              },
                              [&server, kind, owner](qvlink::IClient&) {
                                  return membershipOwnerListing(server, kind, owner);
                              },
                              failure};
    return RecordStore<MembershipTraits>::opened({kind, owner}, loaded)
        .store(context, {edited, loaded.owner}, ask);
}

} // namespace desk
