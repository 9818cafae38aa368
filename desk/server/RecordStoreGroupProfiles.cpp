/*
 * Reads a report group's profiles for the record store and writes a changed set back. The read
 * takes the profile names and the group's identity from one fetched object, and leaves that object
 * in the context only when it had both. The write moves that object's members to the wanted names
 * and sends them with one Update; with no object in the context it fetches the group again, or
 * creates it.
 */
#include "desk/server/RecordStoreGroupProfiles.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using Group = com::ComPtr<qvlink::IReportGroupInfo>;

// An answered call can still leave the pointer null when the variant holds no group object, so
// callers test the pointer as well as the result.
ServerValue<Group> fetchGroup(qvlink::IClient& client, const QString& name)
{
    com::Variant made;
    ServerResult result =
        serverCall(client, &qvlink::IClient::GetReportGroupInfo, toBstr(name).get(), &made);
    Group group;
    if (result.answered()) group = objectOf<qvlink::IReportGroupInfo>(made);
    return {std::move(result), group};
}

// A new group, made with its profiles.
ServerResult created(qvlink::IClient& client, const QString& name, const QStringList& profiles)
{
    com::Variant made;
    ServerResult result = serverCall(client, &qvlink::IClient::CreateReportGroupInfo, &made);
    if (result.failed()) return result;
    const Group group = objectOf<qvlink::IReportGroupInfo>(made);
    if (!group) return ServerResult(win::E_POINTER);
    FirstFailure puts;
    puts.add(serverInvoke(group, &qvlink::IReportGroupInfo::put_Name, toBstr(name).get()));
    // The empty list is what a new group holds, so the wanted profiles are all assignments and
    // none is taken away.
    puts.add(writeMembers(*group, GroupProfilesTraits::lists[0], {}, profiles));
    if (ServerResult refused = puts.take(); refused.failed()) return refused;
    return recordWrite(group, &qvlink::IReportGroupInfo::Update);
}

} // namespace

namespace groupprofiles {

std::optional<QStringList> read(qvlink::IReportGroupInfo& group)
{
    return readNames(
        [&](com::VARIANT* n, std::int32_t* s) { return group.GetFirstReportProfileName(n, s); },
        [&](com::VARIANT* n, std::int32_t* s) { return group.GetNextReportProfileName(n, s); });
}

ServerResult assign(qvlink::IReportGroupInfo& group, const QString& profile)
{
    return serverCall(group, &qvlink::IReportGroupInfo::AssignReportProfile, toBstr(profile).get());
}

ServerResult unassign(qvlink::IReportGroupInfo& group, const QString& profile)
{
    return serverCall(group, &qvlink::IReportGroupInfo::UnassignReportProfile,
                      toBstr(profile).get());
}

} // namespace groupprofiles

ServerRecord<OwnedNames> GroupProfilesTraits::read(Context& context, const Key& key)
{
    // A group kept from an earlier read must not outlive a read that fails, or the write would
    // move profiles on an object that was not the one compared.
    context.group.reset();
    qvlink::IClient& client = context.client;
    const QString& group = key.group;
    const ServerValue<Group> stored = fetchGroup(client, group);
    if (stored.answered() && stored.value()) {
        std::optional<QStringList> names = lists[0].read(*stored.value());
        std::optional<OwnerIdentity> identity = groupIdentity(*stored.value());
        if (names && identity) {
            context.group = stored.value();
            return {Listing::Listed, OwnedNames{std::move(*names), std::move(*identity)},
                    QString()};
        }
    }
    // Reached when the fetch failed or the object could not be read whole. A group that is still
    // listed comes back as unknown, since its profiles were not read.
    const Listing listing = reportGroupListing(client, group);
    return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
            QStringLiteral("Assign Profiles to Group Update Failure")};
}

ServerResult GroupProfilesTraits::write(Context& context, const Key& key, const Record& record)
{
    qvlink::IClient& client = context.client;
    // The group the read found (the profiles it holds are those the read compared); without
    // one, the group as the server holds it now.
    ServerValue<Group> stored = context.group
                                    ? ServerValue<Group>(ServerResult(win::S_OK, 0), context.group)
                                    : fetchGroup(client, key.group);
    // A group the dialog makes is created when the server holds none of its name; one another
    // client made meanwhile takes the merged profiles.
    if (stored.outcome() == ServerOutcome::NotFoundOrRefused && key.made &&
        reportGroupListing(client, key.group) == Listing::Missing)
        return created(client, key.group, record.names);
    if (stored.failed()) return stored;
    // The moves follow from what the object holds now: with A and B held and B and C wanted, A is
    // unassigned and C assigned.
    const std::optional<QStringList> now =
        stored.value() ? lists[0].read(*stored.value()) : std::nullopt;
    // A null group or a failed walk stops here: taken for an empty group, it would keep profiles
    // the record no longer has.
    if (!now) return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    // A move the group refused is not left out of what is sent: nothing is.
    if (ServerResult refused = writeMembers(*stored.value(), lists[0], *now, record.names);
        refused.failed())
        return refused;
    return recordWrite(stored.value(), &qvlink::IReportGroupInfo::Update);
}

} // namespace desk
