#include "desk/server/SearchIndexFilterCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

// The walks of a version's index definitions and of an index's fields end with a status other
// than 0; a step that was not received ends nothing.
bool walkCut(const ServerResult& step)
{
    return step.outcome() == ServerOutcome::NotReceived;
}

} // namespace

SearchFilterIndexes searchFilterIndexesOf(const ReportVersionHandle& handle)
{
    SearchFilterIndexes read;
    qvlink::IReportVersion* version = objectIn(handle);
    com::Variant item;
    ServerResult step = serverCall(version, &qvlink::IReportVersion::GetFirstIndexDef, &item);
    if (walkCut(step)) {
        read.end = SearchFilterIndexes::End::Unread;
        return read;
    }
    if (!step.answered()) {
        read.end = SearchFilterIndexes::End::NoneListed;
        return read;
    }
    while (step.answered()) {
        if (const auto index = objectOf<qvlink::IIndexDef>(item)) {
            auto name = serverRead(index, &qvlink::IIndexDef::get_Name);
            // An index without its name could not be chosen, nor its filters kept.
            if (name.failed()) {
                read.end = SearchFilterIndexes::End::Unread;
                return read;
            }
            read.indexes.push_back({name.take(), handleOf(index)});
        }
        item.clear();
        step = serverCall(version, &qvlink::IReportVersion::GetNextIndexDef, &item);
    }
    // A walk cut short is no shorter list of indexes to choose from.
    if (walkCut(step)) {
        read.indexes.clear();
        read.end = SearchFilterIndexes::End::Unread;
    }
    return read;
}

std::optional<std::vector<SearchFilterField>> searchFilterFieldsOf(const IndexDefHandle& handle)
{
    qvlink::IIndexDef* index = objectIn(handle);
    if (!index) return std::nullopt;
    std::vector<SearchFilterField> fields;
    com::Variant item;
    ServerResult step = serverCall(index, &qvlink::IIndexDef::GetFirstIndexField, &item);
    if (walkCut(step) || step.istat() < 0) return std::nullopt;
    while (step.answered()) {
        if (const auto field = objectOf<qvlink::IIndexFld>(item)) {
            auto name = serverRead(field, &qvlink::IIndexFld::get_Name);
            const auto type = serverRead(field, &qvlink::IIndexFld::get_Type);
            const auto length = serverRead(field, &qvlink::IIndexFld::get_Length);
            // A field read in part would be offered with the wrong type or width.
            if (!allAnswered({&name, &type, &length})) return std::nullopt;
            fields.push_back({name.take(), type.value(), length.value()});
        }
        item.clear();
        step = serverCall(index, &qvlink::IIndexDef::GetNextIndexField, &item);
    }
    // A walk cut short offers too few fields.
    if (walkCut(step)) return std::nullopt;
    return fields;
}

ServerValue<std::int32_t> searchFilterIndexNumber(const IndexDefHandle& index)
{
    return serverRead(objectIn(index), &qvlink::IIndexDef::get_IndexNumber);
}

ServerValue<SearchCriteriaCollectionHandle>
newSearchFilterCriteria(const ReportVersionHandle& version)
{
    com::Variant made;
    ServerResult result =
        serverCall(objectIn(version), &qvlink::IReportVersion::CreateSearchCriteria, &made);
    auto criteria = answeredObject<qvlink::ISearchCriteriaCollection>(result, made);
    return {std::move(result), handleOf(criteria)};
}

} // namespace desk
