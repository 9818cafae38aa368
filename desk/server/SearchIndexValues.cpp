#include "desk/server/SearchIndexValues.h"

#include "desk/common/LongAction.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/SearchOpeners.h"
#include "desk/server/ServerCall.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// The walks of an index end with the status -1; a step that was not received ends nothing.
bool handedOne(const ServerResult& step)
{
    return step.outcome() != ServerOutcome::NotReceived && step.istat() >= 0;
}

} // namespace

std::optional<std::vector<IndexField>> indexFieldsOf(const IndexDefHandle& handle)
{
    qvlink::IIndexDef* index = objectIn(handle);
    if (!index) return std::nullopt;
    std::vector<IndexField> fields;
    com::Variant item;
    ServerResult step = serverCall(*index, &qvlink::IIndexDef::GetFirstIndexField, &item);
    if (!handedOne(step)) return std::nullopt;
    while (handedOne(step)) {
        IndexField field;
        if (const auto definition = objectOf<qvlink::IIndexFld>(item)) {
            auto read = serverRead(definition, &qvlink::IIndexFld::get_Name);
            const auto length = serverRead(definition, &qvlink::IIndexFld::get_Length);
            const auto type = serverRead(definition, &qvlink::IIndexFld::get_Type);
            // A field read in part would cut every value in the wrong places.
            if (!allAnswered({&read, &length, &type})) return std::nullopt;
            field.name = read.take();
            field.length = length.value();
            field.type = type.value();
        }
        fields.push_back(std::move(field));
        item.clear();
        step = serverCall(*index, &qvlink::IIndexDef::GetNextIndexField, &item);
    }
    // A walk cut short is no list of the fields.
    if (step.outcome() == ServerOutcome::NotReceived) return std::nullopt;
    return fields;
}

IndexValuesRead indexValuesOf(const ReportVersionHandle& handle, const IndexDefHandle& index,
                              const SearchCriteriaCollectionHandle& searched)
{
    IndexValuesRead read;
    qvlink::IReportVersion* version = objectIn(handle);
    const auto number = serverRead(objectIn(index), &qvlink::IIndexDef::get_IndexNumber);
    // An index whose number could not be read would browse another index.
    if (number.failed()) {
        read.end = IndexValuesRead::End::Unread;
        return read;
    }
    com::Variant criteria;
    if (qvlink::ISearchCriteriaCollection* collection = objectIn(searched)) {
        criteria.vt = com::VT_DISPATCH;
        criteria.pdispVal = collection;
        collection->AddRef();
    }
    com::Variant value;
    ServerResult step = serverCall(version, &qvlink::IReportVersion::GetFirstIndex, number.value(),
                                   &criteria, &value);
    while (handedOne(step)) {
        // Each value is cut by the fields as the index gives them now.
        std::optional<std::vector<IndexField>> fields = indexFieldsOf(index);
        if (!fields) {
            read.end = IndexValuesRead::End::FieldsLost;
            return read;
        }
        if (const auto found = objectOf<qvlink::IIndexVal>(value)) {
            auto text = serverRead(found, &qvlink::IIndexVal::get_IndexValue);
            const auto offset = serverRead(found, &qvlink::IIndexVal::get_Offset);
            // A value read in part would be shown blank, or picked at the wrong place.
            if (!allAnswered({&text, &offset})) {
                read.end = IndexValuesRead::End::Unread;
                return read;
            }
            read.values.push_back({text.take(), offset.value(), std::move(*fields)});
        }
        if (!LongAction::carryOn(QStringLiteral("Values read"),
                                 static_cast<qsizetype>(read.values.size()))) {
            read.end = IndexValuesRead::End::Cancelled;
            return read;
        }
        value.clear();
        step = serverCall(version, &qvlink::IReportVersion::GetNextIndex, &value);
    }
    if (step.outcome() == ServerOutcome::NotReceived) read.end = IndexValuesRead::End::Unread;
    return read;
}

IndexBrowseHandles browseHandlesOf(const IndexBrowseRequest& request)
{
    return {request.version, request.index, request.criteria};
}

} // namespace desk
