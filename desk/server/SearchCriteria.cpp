/*
 * Makes empty criteria collections in three ways: directly from the class, through the logon's
 * connection, or through a version. The two that go through a connection share madeCriteria, which
 * turns the call's answer into a handle beside its result.
 */
#include "desk/server/SearchCriteria.h"

#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "platform/com/Activation.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

ServerValue<SearchCriteriaCollectionHandle> madeCriteria(ServerResult result,
                                                         const com::Variant& made)
{
    // The result is consulted here first, as the next line moves it away.
    const auto criteria = answeredObject<qvlink::ISearchCriteriaCollection>(result, made);
    return {std::move(result), handleOf(criteria)};
}

} // namespace

SearchCriteriaCollectionHandle newSearchCriteria()
{
    com::ComPtr<qvlink::ISearchCriteriaCollection> criteria;
    // The reason for a failure is dropped: the caller sees only an empty handle.
    if (win::FAILED(com::CoCreateInstance(qvlink::CLSID_SearchCriteriaCollection, criteria)))
        return {};
    return handleOf(criteria);
}

ServerValue<SearchCriteriaCollectionHandle> logonSearchCriteria(const clsServer* server)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    // No call is made without a connection. The result pairs S_OK with a refused status, so it
    // reads as a refusal by status and not as a failed call.
    if (!client) return {ServerResult(win::S_OK, kStatusNotFoundOrRefused), {}};
    com::Variant made;
    ServerResult result = serverCall(client, &qvlink::IClient::CreateSearchCriteria, &made);
    return madeCriteria(std::move(result), made);
}

ServerValue<SearchCriteriaCollectionHandle>
versionSearchCriteria(const ReportVersionHandle& version)
{
    qvlink::IReportVersion* report = objectIn(version);
    if (!report) return {ServerResult(win::S_OK, kStatusNotFoundOrRefused), {}};
    com::Variant made;
    ServerResult result = serverCall(report, &qvlink::IReportVersion::CreateSearchCriteria, &made);
    return madeCriteria(std::move(result), made);
}

} // namespace desk
