#include "desk/server/SearchCriteria.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Activation.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

ServerValue<SearchCriteriaCollectionHandle> madeCriteria(ServerResult result,
                                                         const com::Variant& made)
{
    const auto criteria = answeredObject<qvlink::ISearchCriteriaCollection>(result, made);
    return {std::move(result), handleOf(criteria)};
}

} // namespace

SearchCriteriaCollectionHandle newSearchCriteria()
{
    com::ComPtr<qvlink::ISearchCriteriaCollection> criteria;
    if (win::FAILED(com::CoCreateInstance(qvlink::CLSID_SearchCriteriaCollection, criteria)))
        return {};
    return handleOf(criteria);
}

ServerValue<SearchCriteriaCollectionHandle> logonSearchCriteria(const clsServer* server)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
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

std::optional<std::vector<SearchTerm>> searchTermsOf(const SearchCriteriaCollectionHandle& criteria)
{
    std::vector<SearchTerm> list;
    qvlink::ISearchCriteriaCollection* collection = objectIn(criteria);
    if (!collection) return list;
    using C = qvlink::ISearchFldCriteria;
    const auto count = serverRead(collection, &qvlink::ISearchCriteriaCollection::get_Count);
    if (!count.answered()) return std::nullopt;
    for (std::int32_t k = 1; k <= count.value(); ++k) {
        com::Variant item;
        const auto criterion = answeredObject<C>(
            serverInvoke(collection, &qvlink::ISearchCriteriaCollection::get_Item, k, &item), item);
        if (!criterion) return std::nullopt;
        const auto field = serverRead(criterion, &C::get_FieldNumber);
        const auto compare = serverRead(criterion, &C::get_CompareOperator);
        const auto connector = serverRead(criterion, &C::get_LogicalOperator);
        auto value = serverRead(criterion, &C::get_IndexValue);
        if (!allAnswered({&field, &compare, &connector, &value})) return std::nullopt;
        list.push_back({field.value(), compare.value(), connector.value(), value.take()});
    }
    return list;
}

bool searchTermAdded(const SearchCriteriaCollectionHandle& criteria, const SearchTerm& term)
{
    qvlink::ISearchCriteriaCollection* collection = objectIn(criteria);
    if (!collection) return false;
    return serverInvoke(collection, &qvlink::ISearchCriteriaCollection::AddCriteria, term.field,
                        term.compare, term.connector, toBstr(term.value).get())
        .answered();
}

} // namespace desk
