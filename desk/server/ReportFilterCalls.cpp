/*
 * Reads a version's index definitions, an index's fields and a filter's criteria, and probes an
 * index for a first value. Each function takes the object out of its handle first and makes no
 * call when there is none: the two lists then answer nothing, the other reads a refusal. An item
 * the library hands out arrives in a variant and is used only once it proves to be the interface
 * wanted. Failed calls pass their own result on, so a caller looks at the result before the value
 * beside it.
 */
#include "desk/server/ReportFilterCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

// What an object that handed out nothing where an object was due answers: refused, with no
// words of its own, as a window shows its own sentence alone.
ServerResult nothingHandedOut()
{
    // The refusal lies in the status alone: S_OK keeps it apart from a call that itself went
    // wrong.
    return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
}

} // namespace

std::optional<std::vector<IndexDefHandle>> reportIndexDefinitions(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion* version = objectIn(handle);
    if (!version) return std::nullopt;
    const auto definitions = readObjects<qvlink::IIndexDef>(
        [&](com::VARIANT* item) {
            return serverCall(version, &qvlink::IReportVersion::GetFirstIndexDef, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(version, &qvlink::IReportVersion::GetNextIndexDef, item);
        });
    // A walk that broke off must not pass for a version without definitions, so it leaves before
    // the vector is made.
    if (!definitions) return std::nullopt;
    std::vector<IndexDefHandle> handles;
    handles.reserve(definitions->size());
    for (const com::ComPtr<qvlink::IIndexDef>& definition : *definitions)
        handles.push_back(handleOf(definition));
    return handles;
}

ServerValue<QString> reportIndexName(const IndexDefHandle& index)
{
    qvlink::IIndexDef* object = objectIn(index);
    if (!object) return {nothingHandedOut(), QString()};
    return serverRead(object, &qvlink::IIndexDef::get_Name);
}

std::optional<std::vector<ReportIndexFieldShape>> reportIndexFields(const IndexDefHandle& handle)
{
    qvlink::IIndexDef* index = objectIn(handle);
    if (!index) return std::nullopt;
    std::vector<ReportIndexFieldShape> fields;
    // One reader takes both the steps of the walk and the members of each field, so the single
    // check after the walk covers them all. A field pushed with a name or length that could not be
    // read is dropped with the whole vector.
    WholeRead read;
    read.walk<qvlink::IIndexFld>(
        [&](com::VARIANT* item) {
            return serverCall(index, &qvlink::IIndexDef::GetFirstIndexField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(index, &qvlink::IIndexDef::GetNextIndexField, item);
        },
        [&](qvlink::IIndexFld& field) {
            fields.push_back({read.text(field, &qvlink::IIndexFld::get_Name),
                              read.value(field, &qvlink::IIndexFld::get_Length)});
        });
    if (read.failed()) return std::nullopt;
    return fields;
}

// Three reads in turn, the field, its type and its length, each made only when the one before it
// succeeded.
ServerValue<ReportIndexFieldKind> reportIndexField(const IndexDefHandle& handle,
                                                   std::int32_t number)
{
    qvlink::IIndexDef* index = objectIn(handle);
    if (!index) return {nothingHandedOut(), {}};
    com::Variant item;
    ServerResult handed = serverCall(index, &qvlink::IIndexDef::GetIndexField, number, &item);
    if (handed.failed()) return {std::move(handed), {}};
    const auto field = objectOf<qvlink::IIndexFld>(item);
    // A call that succeeded may still have handed out no field; the reads below need an object to
    // go to.
    if (!field) return {nothingHandedOut(), {}};
    auto type = serverRead(field, &qvlink::IIndexFld::get_Type);
    if (type.failed()) return {std::move(type), {}};
    auto length = serverRead(field, &qvlink::IIndexFld::get_Length);
    // Copied out before `length` is moved into the answer. When the length could not be read, the
    // answer is that failure, and the kind beside it is not to be used.
    const ReportIndexFieldKind kind{type.value(), length.value()};
    return {std::move(length), kind};
}

ServerValue<std::int32_t> reportCriteriaCount(const SearchCriteriaCollectionHandle& criteria)
{
    qvlink::ISearchCriteriaCollection* collection = objectIn(criteria);
    // The 0 comes with a refusal, so it does not say that the collection is empty.
    if (!collection) return {nothingHandedOut(), 0};
    return serverRead(collection, &qvlink::ISearchCriteriaCollection::get_Count);
}

ServerValue<QString> reportCriterionValue(const SearchCriteriaCollectionHandle& criteria,
                                          std::int32_t position)
{
    qvlink::ISearchCriteriaCollection* collection = objectIn(criteria);
    if (!collection) return {nothingHandedOut(), QString()};
    com::Variant item;
    ServerResult handed =
        serverInvoke(collection, &qvlink::ISearchCriteriaCollection::get_Item, position, &item);
    // A failed call keeps its own result; the refusal made here stands only for a call that
    // succeeded without a criterion.
    if (handed.failed()) return {std::move(handed), QString()};
    const auto criterion = objectOf<qvlink::ISearchFldCriteria>(item);
    if (!criterion) return {nothingHandedOut(), QString()};
    return serverRead(criterion, &qvlink::ISearchFldCriteria::get_IndexValue);
}

ServerResult readFirstIndexValue(const ReportVersionHandle& handle, std::int32_t indexNumber,
                                 const SearchCriteriaCollectionHandle& criteria)
{
    qvlink::IReportVersion* version = objectIn(handle);
    if (!version) return nothingHandedOut();
    com::Variant asked;
    // Missing criteria are no failure here, unlike a missing version: the variant goes out as it
    // was made, which asks for every value.
    if (qvlink::ISearchCriteriaCollection* collection = objectIn(criteria))
        asked = com::Variant(static_cast<com::IDispatch*>(collection));
    // The call needs a place for the value, which is dropped on return.
    com::Variant first;
    return serverCall(version, &qvlink::IReportVersion::GetFirstIndex, indexNumber, &asked, &first);
}

} // namespace desk
