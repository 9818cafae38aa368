/*
 * Turns report group requests into calls on the logon's client or on a group's own object. A
 * lookup or a creation gives the group as a handle, and the functions that read its profiles or
 * identity, or move a profile on it, take that handle back. Without a connection or an object
 * behind the handle no call is made: the answer is E_POINTER, or nothing where a list or an
 * identity was asked for.
 */
#include "desk/server/UserGroupCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using GroupInfo = qvlink::IReportGroupInfo;

ServerValue<ReportGroupInfoHandle> groupFrom(ServerResult result, const com::Variant& made)
{
    // Has to come before the return, which moves the result away.
    const auto group = answeredObject<GroupInfo>(result, made);
    return {std::move(result), handleOf(group)};
}

} // namespace

ServerValue<ReportGroupInfoHandle> reportGroupOf(const clsServer& server, const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), ReportGroupInfoHandle()};
    com::Variant made;
    // The temporary from toBstr lives until the whole call has returned, so the raw pointer taken
    // from it stays valid throughout.
    ServerResult read =
        serverCall(client, &qvlink::IClient::GetReportGroupInfo, toBstr(name).get(), &made);
    return groupFrom(std::move(read), made);
}

ServerValue<ReportGroupInfoHandle> newReportGroup(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), ReportGroupInfoHandle()};
    com::Variant made;
    ServerResult created = serverCall(client, &qvlink::IClient::CreateReportGroupInfo, &made);
    return groupFrom(std::move(created), made);
}

std::optional<OwnerIdentity> reportGroupIdentity(const ReportGroupInfoHandle& handle)
{
    const com::ComPtr<GroupInfo> group(objectIn(handle));
    if (!group) return std::nullopt;
    return groupIdentity(*group);
}

std::optional<QStringList> groupProfiles(const ReportGroupInfoHandle& handle,
                                         std::int32_t* firstStatus)
{
    const com::ComPtr<GroupInfo> group(objectIn(handle));
    if (!group) return std::nullopt;
    // Both lambdas copy the ComPtr, so each call object holds its own reference to the group.
    return readNames(NameCall([group](com::VARIANT* n) {
                         return serverCall(group, &GroupInfo::GetFirstReportProfileName, n);
                     }),
                     NameCall([group](com::VARIANT* n) {
                         return serverCall(group, &GroupInfo::GetNextReportProfileName, n);
                     }),
                     firstStatus);
}

std::optional<QStringList> reportProfileNames(const clsServer& server, std::int32_t* firstStatus)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    // Both calls have to be given somewhere to put a description; this one variant serves them
    // all, and only the names are kept.
    com::Variant description;
    return readNames(NameCall([&](com::VARIANT* name) {
                         return serverCall(client, &qvlink::IClient::GetFirstReportProfile,
                                           toBstr(QString()).get(), name, &description);
                     }),
                     NameCall([&](com::VARIANT* name) {
                         return serverCall(client, &qvlink::IClient::GetNextReportProfile, name,
                                           &description);
                     }),
                     firstStatus);
}

ServerResult moveGroupProfile(const ReportGroupInfoHandle& handle, bool assign,
                              const QString& profile)
{
    const com::ComPtr<GroupInfo> group(objectIn(handle));
    if (!group) return ServerResult(win::E_POINTER);
    // The flag picks the member to call and the profile's name goes to either one. Only the
    // group's object is called; no update follows here.
    return serverCall(group,
                      assign ? &GroupInfo::AssignReportProfile : &GroupInfo::UnassignReportProfile,
                      toBstr(profile).get());
}

} // namespace desk
