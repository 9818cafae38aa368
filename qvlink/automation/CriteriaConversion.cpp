/*
 * Turns a VARIANT argument into search criteria by way of COM interfaces. dispatchOf finds the
 * object, criteriaFromVariant asks it for the collection and walks it, and criterionOf reads one
 * item at a time. A failure at any step gives up the whole result.
 */
#include "qvlink/automation/CriteriaConversion.h"

#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/Bstr.h"

namespace qvlink {

namespace {

IDispatch* dispatchOf(const com::VARIANT& argument)
{
    // The pointer is borrowed without AddRef, so it is good only while the caller's VARIANT holds
    // it.
    if (argument.vt == com::VT_DISPATCH) return argument.pdispVal;
    if (argument.vt == (com::VT_BYREF | com::VT_DISPATCH) && argument.ppdispVal)
        return *argument.ppdispVal;
    return nullptr;
}

std::optional<CSearchFieldCriteria> criterionOf(ISearchCriteriaCollection& collection,
                                                std::int32_t index)
{
    com::Variant item;
    // Unlike the argument itself, an item passed by reference is not accepted.
    if (win::FAILED(collection.get_Item(index, &item)) || item.vt != com::VT_DISPATCH ||
        !item.pdispVal)
        return std::nullopt;
    com::ComPtr<ISearchFldCriteria> criterion;
    if (win::FAILED(item.pdispVal->QueryInterface(ISearchFldCriteria::kIid, criterion.outVoid())))
        return std::nullopt;
    std::int32_t field = 0;
    std::int32_t compare = 0;
    std::int32_t logical = 0;
    com::Bstr value;
    if (win::FAILED(criterion->get_FieldNumber(&field)) ||
        win::FAILED(criterion->get_CompareOperator(&compare)) ||
        win::FAILED(criterion->get_IndexValue(value.out())) ||
        win::FAILED(criterion->get_LogicalOperator(&logical)))
        return std::nullopt;
    // The constructor maps unknown codes to 0 and keeps 50 characters of the value.
    return CSearchFieldCriteria(field, compare, ansiOf(value.get()), logical);
}

} // namespace

std::optional<std::vector<CSearchFieldCriteria>> criteriaFromVariant(const com::VARIANT& argument)
{
    IDispatch* object = dispatchOf(argument);
    if (!object) return std::nullopt;
    com::ComPtr<ISearchCriteriaCollection> collection;
    if (win::FAILED(object->QueryInterface(ISearchCriteriaCollection::kIid, collection.outVoid())))
        return std::nullopt;
    std::int32_t count = 0;
    // A negative count must stop here: cast to size_t, -1 would ask reserve for an enormous size.
    if (win::FAILED(collection->get_Count(&count)) || count < 0) return std::nullopt;
    std::vector<CSearchFieldCriteria> criteria;
    criteria.reserve(static_cast<std::size_t>(count));
    // Items count from 1: three criteria are read at 1, 2 and 3, and a count of 0 skips the loop.
    for (std::int32_t index = 1; index <= count; ++index) {
        std::optional<CSearchFieldCriteria> criterion = criterionOf(*collection, index);
        // Leaving out an unreadable criterion would run a different search from the one asked for.
        if (!criterion) return std::nullopt;
        criteria.push_back(std::move(*criterion));
    }
    return criteria;
}

} // namespace qvlink
