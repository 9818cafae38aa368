/*
 * Walks the server's lists over the logon connection and gathers each into rows. The public
 * readers pass their walk as a lambda to readWhole, and each call in it goes through stepStatus or
 * a value read. A call that fails outright is thrown as a ReadFailure, which readWhole turns into
 * a list without rows but with the failure; a negative status is just the normal end of a walk.
 * The next-step calls pass no position, so a walk must begin with its first-step call.
 */
#include "desk/server/MainLists.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/VersionSizeRead.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using com::Variant;

// A call that failed outright ends the reading with its failure.
struct ReadFailure {
    ServerFailure failure;
};

// Throws the failure of a call that failed.
[[noreturn]] void readFailed(const ServerResult& result)
{
    // A result without failure details still throws, with an empty failure, so the list is always
    // marked as failed.
    throw ReadFailure{result.failure().value_or(ServerFailure{})};
}

// The status of a step; a call that failed outright throws.
std::int32_t stepStatus(const ServerResult& result)
{
    // The hr is tested before the status, so the status of a failed call is never taken for the
    // end of a list.
    if (win::FAILED(result.hr())) readFailed(result);
    return result.istat();
}

// Rows are written straight into the result, so those gathered before a failure must be cleared.
// Only ReadFailure is caught; other exceptions pass on to the caller.
template <class Row, class Read> ListRead<Row> readWhole(Read read)
{
    ListRead<Row> list;
    try {
        read(list.rows);
    } catch (const ReadFailure& failure) {
        list.rows.clear();
        list.failure = failure.failure;
    }
    return list;
}

// Master indexes and import profiles have no second column: their calls leave that argument
// untouched, so it stays as the caller cleared it.
ServerResult nameStep(qvlink::IClient& c, NamedList list, bool first, Variant& name,
                      Variant& second)
{
    using C = qvlink::IClient;
    switch (list) {
    case NamedList::MasterIndexes:
        return first ? serverCall(c, &C::GetFirstMasterIndex, &name)
                     : serverCall(c, &C::GetNextMasterIndex, &name);
    case NamedList::ImportProfiles:
        return first ? serverCall(c, &C::GetFirstImportProfile, &name)
                     : serverCall(c, &C::GetNextImportProfile, &name);
    case NamedList::UserIds:
        return first ? serverCall(c, &C::GetFirstUserID, &name, &second)
                     : serverCall(c, &C::GetNextUserID, &name, &second);
    case NamedList::PageAccessGroups:
        return first ? serverCall(c, &C::GetFirstSecurityGroupName, &name, &second)
                     : serverCall(c, &C::GetNextSecurityGroupName, &name, &second);
    case NamedList::UserAccessGroups:
        return first ? serverCall(c, &C::GetFirstSupervisorGroupName, &name, &second)
                     : serverCall(c, &C::GetNextSupervisorGroupName, &name, &second);
    }
    return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
}

// A value of a listed version. One that cannot be read leaves no row that would show a blank
// or 0 for it: the list is not read whole.
template <class T>
auto versionValue(qvlink::IReportCatalog& version, win::HRESULT (qvlink::IReportCatalog::*get)(T*))
{
    // The throw leaves through the whole walk, so one unreadable value also discards the versions
    // read before it.
    auto value = serverRead(version, get);
    if (!value.answered()) readFailed(value);
    return value.take();
}

} // namespace

ListRead<ListedName> namesListed(const clsServer& server, NamedList list)
{
    return readWhole<ListedName>([&](std::vector<ListedName>& rows) {
        qvlink::IClient* client = server.ServerConnection();
        // No connection gives no rows and no failure, the same result as an empty list. The other
        // two readers do likewise.
        if (!client) return;
        Variant name;
        Variant second;
        for (bool first = true;; first = false) {
            // Both variants are reused for each step; clearing them releases the last values and
            // keeps an old second column from showing up in a later row.
            name.clear();
            second.clear();
            if (stepStatus(nameStep(*client, list, first, name, second)) < 0) break;
            rows.push_back({textOf(name), textOf(second)});
        }
    });
}

ListRead<ListedVersionRow> versionsListed(const clsServer& server, const QString& report,
                                          std::int32_t limit)
{
    return readWhole<ListedVersionRow>([&](std::vector<ListedVersionRow>& rows) {
        qvlink::IClient* client = server.ServerConnection();
        if (!client) return;
        using R = qvlink::IReportCatalog;
        Variant version;
        std::int32_t rc = stepStatus(
            serverCall(client, &qvlink::IClient::GetLastVersion, toBstr(report).get(), &version));
        // The counter counts steps, not rows: with a limit of 3 and one step that gives no
        // catalogue object, 2 rows come back. A limit of 0 gives no rows, though the latest
        // version is still asked for.
        for (std::int32_t counter = 0; rc >= 0 && counter < limit; ++counter) {
            com::ComPtr<R> catalog;
            // A step that hands over no object, or one without the catalogue interface, is skipped
            // without ending the walk.
            if (version.vt == com::VT_DISPATCH && version.pdispVal &&
                win::SUCCEEDED(
                    version.pdispVal->QueryInterface(com::uuidof<R>(), catalog.outVoid())) &&
                catalog) {
                ListedVersionRow row;
                row.number = versionValue(*catalog, &R::get_Version);
                row.catalogDate = versionValue(*catalog, &R::get_CatalogDate);
                row.catalogTime = versionValue(*catalog, &R::get_CatalogTime);
                row.reportDate = versionValue(*catalog, &R::get_ReportDate);
                row.reportTime = versionValue(*catalog, &R::get_ReportTime);
                row.size = versionSizeOf(*catalog);
                // The row is added only once its values are read, so a throw cannot leave a
                // half-filled one.
                rows.push_back(std::move(row));
            }
            version.clear();
            // This call also follows the last row the limit allows, so its outright failure still
            // discards the list.
            rc = stepStatus(serverCall(client, &qvlink::IClient::GetPrevVersion, &version));
        }
    });
}

ListRead<ListedCustomIndex> customIndexesListed(const clsServer& server)
{
    return readWhole<ListedCustomIndex>([&](std::vector<ListedCustomIndex>& rows) {
        qvlink::IClient* client = server.ServerConnection();
        if (!client) return;
        std::vector<QString> profiles;
        Variant name;
        Variant description;
        // The profile names are gathered in full before the first index lookup, so no other
        // request falls between the steps of this walk.
        for (std::int32_t rc =
                 stepStatus(serverCall(client, &qvlink::IClient::GetFirstReportProfile,
                                       toBstr(QString()).get(), &name, &description));
             rc >= 0; rc = stepStatus(serverCall(client, &qvlink::IClient::GetNextReportProfile,
                                                 &name, &description))) {
            profiles.push_back(textOf(name));
            name.clear();
            description.clear();
        }
        for (const QString& profile : profiles) {
            Variant id;
            Variant text;
            Variant table;
            Variant fields;
            Variant orderBy;
            // Only status 0 gives a row, a stricter test than in the walks: a positive or negative
            // status skips the profile, while a call that fails outright still ends the whole
            // reading.
            if (stepStatus(serverCall(client, &qvlink::IClient::GetCIDInfoReport,
                                      toBstr(profile.trimmed()).get(), &id, &text, &table, &fields,
                                      &orderBy)) != 0)
                continue;
            rows.push_back({textOf(id), textOf(text)});
        }
    });
}

} // namespace desk
