/*
 * Reads and stores the report profiles of one report group through the server's automation object.
 * Both read and write fetch the group afresh and walk its profile names. The write then compares
 * that walk with the wanted record, moves only the differences on the fetched object and finishes
 * with Update.
 */
#include "desk/users/RecordStoreGroupProfiles.h"

#include "desk/common/AutomationText.h"
#include "desk/common/NameWalk.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using Group = com::ComPtr<qvlink::IReportGroupInfo>;

// The group stays null when the call was not answered or the answer holds no such object, so
// callers check the value as well as the result.
ServerValue<Group> fetchGroup(qvlink::IClient& client, const QString& name)
{
    com::Variant made;
    ServerResult result =
        serverCall(client, &qvlink::IClient::GetReportGroupInfo, toBstr(name).get(), &made);
    Group group;
    if (result.answered()) group = objectOf<qvlink::IReportGroupInfo>(made);
    return {std::move(result), group};
}

std::optional<QStringList> profilesOf(qvlink::IReportGroupInfo& group)
{
    return readNames(
        [&](com::VARIANT* n, std::int32_t* s) { return group.GetFirstReportProfileName(n, s); },
        [&](com::VARIANT* n, std::int32_t* s) { return group.GetNextReportProfileName(n, s); });
}

} // namespace

Held<QStringList> GroupProfilesTraits::read(Context& client, const Key& group)
{
    const ServerValue<Group> held = fetchGroup(client, group);
    if (held.answered() && held.value())
        if (std::optional<QStringList> names = profilesOf(*held.value()))
            return {Listing::Listed, std::move(*names), QString()};
    // Without a list of names, only a group the listing reports as missing counts as deleted. One
    // that is still listed comes back as Unknown, since its profiles were not read.
    const Listing listing = reportGroupListing(client, group);
    return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
            QStringLiteral("Assign Profiles to Group Update Failure")};
}

ServerResult GroupProfilesTraits::write(Context& client, const Key& group, const Record& record)
{
    ServerValue<Group> held = fetchGroup(client, group);
    if (held.failed()) return held;
    const std::optional<QStringList> now = held.value() ? profilesOf(*held.value()) : std::nullopt;
    // The call itself got through, hence S_OK; the status carries the failure, and nothing is
    // moved.
    if (!now) return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
    std::int32_t ignored = -1;
    for (const QString& name : record)
        if (!now->contains(name))
            (void)held.value()->AssignReportProfile(toBstr(name).get(), &ignored);
    // With {A, B} on the server and {B, C} wanted, the loop above assigns C, this one unassigns A,
    // and B is left untouched.
    for (const QString& name : *now)
        if (!record.contains(name))
            (void)held.value()->UnassignReportProfile(toBstr(name).get(), &ignored);
    return serverCall(held.value(), &qvlink::IReportGroupInfo::Update);
}

} // namespace desk
