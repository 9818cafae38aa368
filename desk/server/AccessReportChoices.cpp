/*
 * Reads the report profiles and security indexes that can be chosen, either straight from the
 * client or by way of a user or report group. For a user's profiles the caller goes from id to
 * userProfileInfo, from its handle to the group names, from a group name to reportGroupInfo, and
 * from that handle to the profile names. A list that broke off comes back as nothing rather than
 * shortened, so a caller can't mistake part of it for the whole.
 */
#include "desk/server/AccessReportChoices.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// A lookup by name that hands out an object: its result, with the object when it answered one.
template <class I, class Lookup>
ServerValue<Handle<I>> reportChoiceLookup(const clsServer& server, Lookup lookup,
                                          const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    // No logon is reported as a failed lookup, so callers meet it in the same result as a call
    // that went wrong.
    if (!client) return {ServerResult(win::E_POINTER), {}};
    com::Variant made;
    ServerResult result = serverCall(client, lookup, toBstr(name).get(), &made);
    // The object is taken before the return moves the result away, since answeredObject still
    // needs to read it.
    Handle<I> object = handleOf(answeredObject<I>(result, made));
    return {std::move(result), std::move(object)};
}

} // namespace

std::optional<QStringList> reportProfileNames(const clsServer& server)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    QStringList names;
    const bool whole = walkObjects<qvlink::IReportProfileInfo>(
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetFirstReportProfileInfo, v);
        },
        [&](com::VARIANT* v) {
            return serverCall(client, &qvlink::IClient::GetNextReportProfileInfo, v);
        },
        [&](qvlink::IReportProfileInfo& profile, WholeRead& read) {
            // A name that could not be read is appended all the same; the list holding it is
            // dropped below, as the walk then does not end whole.
            names << read.text(profile, &qvlink::IReportProfileInfo::get_Name);
        });
    if (!whole) return std::nullopt;
    return names;
}

ServerValue<UserProfileInfoHandle> userProfileInfo(const clsServer& server, const QString& id)
{
    return reportChoiceLookup<qvlink::IUserProfileInfo>(server,
                                                        &qvlink::IClient::GetUserProfileInfo, id);
}

// A null handle returns before the walk and leaves `firstStatus` untouched, so the caller should
// give it a value beforehand.
std::optional<QStringList> userGroupNames(const UserProfileInfoHandle& user,
                                          std::int32_t* firstStatus)
{
    qvlink::IUserProfileInfo* info = objectIn(user);
    if (!info) return std::nullopt;
    return readNames(
        [&](com::VARIANT* n) {
            return serverCall(info, &qvlink::IUserProfileInfo::GetFirstGroupName, n);
        },
        [&](com::VARIANT* n) {
            return serverCall(info, &qvlink::IUserProfileInfo::GetNextGroupName, n);
        },
        firstStatus);
}

ServerValue<ReportGroupInfoHandle> reportGroupInfo(const clsServer& server, const QString& name)
{
    return reportChoiceLookup<qvlink::IReportGroupInfo>(server,
                                                        &qvlink::IClient::GetReportGroupInfo, name);
}

// Takes the handle reportGroupInfo hands out, which is null when the lookup answered no object.
// That case and a list that broke off both come back as nothing, so a caller who needs to tell
// them apart looks at the lookup's result first.
std::optional<QStringList> reportGroupProfileNames(const ReportGroupInfoHandle& group)
{
    qvlink::IReportGroupInfo* info = objectIn(group);
    if (!info) return std::nullopt;
    return readNames(
        [&](com::VARIANT* n) {
            return serverCall(info, &qvlink::IReportGroupInfo::GetFirstReportProfileName, n);
        },
        [&](com::VARIANT* n) {
            return serverCall(info, &qvlink::IReportGroupInfo::GetNextReportProfileName, n);
        });
}

std::optional<std::vector<SecurityIndexChoice>> securityIndexChoices(const clsServer& server,
                                                                     const QString& report)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    const com::Bstr name = toBstr(report);
    std::vector<SecurityIndexChoice> choices;
    const bool whole = walkObjects<qvlink::IIndexDef>(
        [&](com::VARIANT* v) {
            // Only the first step names the report. The next step carries on from it on the same
            // client, so the reader below does no more than read properties of the definition it
            // is given.
            return serverCall(client, &qvlink::IClient::GetFirstIndexDef, name.get(), v);
        },
        [&](com::VARIANT* v) { return serverCall(client, &qvlink::IClient::GetNextIndexDef, v); },
        [&](qvlink::IIndexDef& definition, WholeRead& read) {
            // A definition whose mark could not be read fails the list rather than leaving
            // a security index out of it.
            const std::int32_t security =
                read.value(definition, &qvlink::IIndexDef::get_SecurityIndex);
            // Any mark but 0 counts as a security index. Definitions numbered 1, 2 and 3 with the
            // marks 0, 1 and 0 give one choice, number 2. The failure is tested first because the
            // value of a failed read says nothing about the mark.
            if (read.failed() || security == 0) return;
            const std::int32_t number = read.value(definition, &qvlink::IIndexDef::get_IndexNumber);
            // Reached for security indexes only, so an unreadable name or number of another
            // definition does not fail the list.
            choices.push_back({read.text(definition, &qvlink::IIndexDef::get_Name), number});
        });
    if (!whole) return std::nullopt;
    return choices;
}

} // namespace desk
