/*
 * Lists, looks up, creates and deletes an owner's security indexes, and reads the index
 * definitions of report profiles. A single index is addressed by owner, report name and index
 * number together. Objects leave as handles that other functions here read later:
 * securityIndexPlace takes an index, while securityIndexFields and securityIndexDefinitionName
 * take what securityIndexDefinition found. Every one of those readers checks for a null handle
 * first, so a failed lookup can be passed on and is answered as a failure.
 */
#include "desk/server/AccessSecurityIndexCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"

#include "qvlink/automation/QvLinkLib.h"

#include <functional>

namespace desk {

namespace {

// The object a call answers with status 0, or null.
template <class I>
com::ComPtr<I> securityIndexAnswer(const std::function<ServerResult(com::VARIANT*)>& call)
{
    com::Variant made;
    const ServerResult result = call(&made);
    // The result ends here and the caller learns only whether there is an object. Where the reason
    // matters, as in securityIndexLookup, the call's result is used directly instead.
    return answeredObject<I>(result, made);
}

} // namespace

std::optional<std::vector<SecurityIndexRow>> securityIndexRows(const clsServer& server,
                                                               const QString& owner)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return std::nullopt;
    const com::Bstr who = toBstr(owner);
    std::vector<SecurityIndexRow> rows;
    if (!walkObjects<qvlink::ISecurityIndexInfo>(
            [&](com::VARIANT* v) {
                // The owner is named in the first step only; the next step carries on from it on
                // the same client.
                return serverCall(client, &qvlink::IClient::GetFirstSecurityIndexInfo, who.get(),
                                  v);
            },
            [&](com::VARIANT* v) {
                return serverCall(client, &qvlink::IClient::GetNextSecurityIndexInfo, v);
            },
            [&](qvlink::ISecurityIndexInfo& info, WholeRead& read) {
                SecurityIndexRow row;
                row.report = read.text(info, &qvlink::ISecurityIndexInfo::get_ReportName);
                row.indexName = read.text(info, &qvlink::ISecurityIndexInfo::get_IndexName);
                row.number = read.value(info, &qvlink::ISecurityIndexInfo::get_IndexNumber);
                // The row is added even when one of its reads failed; the whole list is then given
                // up below, so no half-read row gets out.
                rows.push_back(std::move(row));
            }))
        return std::nullopt;
    return rows;
}

SecurityIndexFound securityIndexLookup(const clsServer* server, const QString& owner,
                                       const QString& report, std::int32_t number)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return {};
    com::Variant made;
    const Listing listing =
        securityObjectListing(serverCall(client, &qvlink::IClient::GetSecurityIndex,
                                         toBstr(owner).get(), toBstr(report).get(), number, &made));
    // The object is taken only from a Listed answer. It can still be null when the answer held no
    // security index, so a caller tests the handle as well as the listing.
    return {listing, listing == Listing::Listed ? handleOf(objectOf<qvlink::ISecurityIndex>(made))
                                                : SecurityIndexHandle()};
}

std::optional<std::pair<QString, std::int32_t>> securityIndexPlace(const SecurityIndexHandle& index)
{
    qvlink::ISecurityIndex* object = objectIn(index);
    if (!object) return std::nullopt;
    // WholeRead serves here without a walk: it gathers the failures of both reads, so one test
    // afterwards covers the pair.
    WholeRead read;
    const QString report = read.text(*object, &qvlink::ISecurityIndex::get_ReportName);
    const std::int32_t number = read.value(*object, &qvlink::ISecurityIndex::get_IndexNumber);
    // A report name without its number would point at no certain index, so half a place is
    // answered as nothing.
    if (read.failed()) return std::nullopt;
    return std::pair{report, number};
}

ServerResult deleteSecurityIndex(const clsServer& server, const QString& owner,
                                 const QString& report, std::int32_t number)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return ServerResult(win::E_POINTER);
    // Takes the same three parts as securityIndexLookup, so what was looked up can be deleted with
    // the same arguments.
    return storeAction(client, &qvlink::IClient::DeleteSecurityIndex, toBstr(owner).get(),
                       toBstr(report).get(), number);
}

SecurityIndexHandle newSecurityIndex(const clsServer& server, const QString& owner,
                                     const QString& report, std::int32_t number)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {};
    // A null handle stands for a missing logon and for a call that answered no object alike.
    return handleOf(securityIndexAnswer<qvlink::ISecurityIndex>([&](com::VARIANT* v) {
        return serverCall(client, &qvlink::IClient::CreateSecurityIndex, toBstr(owner).get(),
                          toBstr(report).get(), number, v);
    }));
}

SecurityIndexDefinition securityIndexDefinition(const clsServer* server, const QString& report,
                                                std::int32_t number)
{
    using Failure = SecurityIndexDefinition::Failure;
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // Without a logon not even the first of the two lookups can be made, so this counts as a
    // failure of the report definition.
    if (!client) return {Failure::ReportDefinition, {}};
    const com::Bstr name = toBstr(report);
    // The definition's lookup answers the same for a profile the server does not hold and
    // for one it refused.
    const auto profile = securityIndexAnswer<qvlink::IReportProfile>([&](com::VARIANT* v) {
        return serverCall(client, &qvlink::IClient::GetReportDefinition, name.get(), v);
    });
    if (!profile) return {Failure::ReportDefinition, {}};
    const auto definition = securityIndexAnswer<qvlink::IIndexDef>([&](com::VARIANT* v) {
        // This call goes to the profile object and not to the client, so `profile` has to be held
        // until it returns.
        return serverCall(profile, &qvlink::IReportProfile::GetIndexDefinition, number, v);
    });
    // The two failures tell how far the lookup came. If the profile is found but answers no
    // definition for number 4, this gives IndexDefinition with a null handle; a profile not found
    // has already returned ReportDefinition.
    if (!definition) return {Failure::IndexDefinition, {}};
    return {Failure::None, handleOf(definition)};
}

std::optional<std::vector<SecurityIndexField>> securityIndexFields(const IndexDefHandle& definition)
{
    qvlink::IIndexDef* object = objectIn(definition);
    if (!object) return std::nullopt;
    std::vector<SecurityIndexField> fields;
    const bool whole = walkObjects<qvlink::IIndexFld>(
        [&](com::VARIANT* v) {
            // Both steps are calls on the definition itself, which the caller's handle has to keep
            // alive during the walk.
            return serverCall(object, &qvlink::IIndexDef::GetFirstIndexField, v);
        },
        [&](com::VARIANT* v) {
            return serverCall(object, &qvlink::IIndexDef::GetNextIndexField, v);
        },
        [&](qvlink::IIndexFld& field, WholeRead& read) {
            SecurityIndexField f;
            f.name = read.text(field, &qvlink::IIndexFld::get_Name);
            f.type = read.value(field, &qvlink::IIndexFld::get_Type);
            // The order number is stored as read and nothing is sorted by it: the fields stay in
            // the order the walk hands them out.
            f.number = read.value(field, &qvlink::IIndexFld::get_OrderNum);
            fields.push_back(std::move(f));
        });
    // One field that could not be read gives up the whole list, so a caller never works with an
    // index that seems to have fewer fields.
    if (!whole) return std::nullopt;
    return fields;
}

ServerValue<QString> securityIndexDefinitionName(const IndexDefHandle& definition)
{
    qvlink::IIndexDef* object = objectIn(definition);
    // A null handle gives a failed value, so the caller has to test the result before taking the
    // empty text for a name.
    if (!object) return {ServerResult(win::E_POINTER), QString()};
    return serverRead(object, &qvlink::IIndexDef::get_Name);
}

} // namespace desk
