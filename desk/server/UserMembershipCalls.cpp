#include "desk/server/UserMembershipCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/RecordStoreMembership.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::int32_t bindMembershipOwner(const clsServer& server, MembershipKind kind, const QString& owner,
                                 const MembershipHooks& hooks)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return -1;
    return bindMembership(*client, kind, owner, hooks);
}

std::optional<QStringList> membershipNames(const clsServer& server, MembershipKind kind,
                                           std::int32_t* firstStatus)
{
    qvlink::IClient* client = server.ServerConnection();
    std::optional<QStringList> names;
    if (!client) {
        // No logon: no list, as a call that failed.
    } else if (kind == MembershipKind::GroupUsers) {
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

Listing membershipOwnerListing(const clsServer& server, MembershipKind kind, const QString& owner)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return Listing::Unknown;
    // The user, the report group or the report profile itself may be what has gone: another
    // administrator may delete any of them while this dialog is open.
    Listing listing = Listing::Unknown;
    if (kind == MembershipKind::GroupUsers) {
        listing = reportGroupListing(*client, owner);
    } else if (kind == MembershipKind::ProfileGroups) {
        listing = reportProfileListing(*client, owner);
    } else if (kind == MembershipKind::UserGroups &&
               lookupListing([&](std::int32_t* s) {
                   com::Variant info;
                   ServerResult read = serverCall(client, &qvlink::IClient::GetUserProfileInfo,
                                                  toBstr(owner).get(), &info);
                   *s = read.istat();
                   return read.hr();
               }) == Listing::Missing) {
        // The lookup answers a request the server refused as one for a user it does not
        // hold: only the user id list tells the two apart.
        listing = userIdListing(*client, owner);
    }
    return listing;
}

} // namespace desk
