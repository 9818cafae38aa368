#include "desk/criteria/SearchCriteriaRead.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ServerCall.h"

namespace desk {

std::optional<std::vector<SearchCriterion>>
searchCriteriaOf(qvlink::ISearchCriteriaCollection* criteria)
{
    std::vector<SearchCriterion> read;
    if (!criteria) return read;
    using C = qvlink::ISearchFldCriteria;
    const auto count = serverRead(criteria, &qvlink::ISearchCriteriaCollection::get_Count);
    if (count.failed()) return std::nullopt;
    for (std::int32_t k = 1; k <= count.value(); ++k) {
        com::Variant item;
        const ServerResult got =
            serverInvoke(criteria, &qvlink::ISearchCriteriaCollection::get_Item, k, &item);
        const auto criterion = answeredObject<C>(got, item);
        if (!criterion) return std::nullopt;
        const auto field = serverRead(criterion, &C::get_FieldNumber);
        const auto compare = serverRead(criterion, &C::get_CompareOperator);
        const auto connector = serverRead(criterion, &C::get_LogicalOperator);
        auto value = serverRead(criterion, &C::get_IndexValue);
        if (!allAnswered({&field, &compare, &connector, &value})) return std::nullopt;
        read.push_back({field.value(), compare.value(), connector.value(), value.take()});
    }
    return read;
}

bool addSearchCriterion(qvlink::ISearchCriteriaCollection& criteria,
                        const SearchCriterion& criterion)
{
    return serverInvoke(criteria, &qvlink::ISearchCriteriaCollection::AddCriteria, criterion.field,
                        criterion.compare, criterion.connector, toBstr(criterion.value).get())
        .answered();
}

bool copySearchCriteria(qvlink::ISearchCriteriaCollection& from,
                        qvlink::ISearchCriteriaCollection& to)
{
    const auto read = searchCriteriaOf(&from);
    if (!read) return false;
    for (const SearchCriterion& criterion : *read)
        if (!addSearchCriterion(to, criterion)) return false;
    return true;
}

} // namespace desk
