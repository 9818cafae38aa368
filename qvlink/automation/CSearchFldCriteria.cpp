/*
 * Holds one search condition as three numbers and a string, each written and read back on its own,
 * with no order between the calls. The numbers are kept without a range check, so a setter accepts
 * even a code that has no meaning.
 */
#include "qvlink/automation/CSearchFldCriteria.h"

#include "qvlink/automation/VariantArgs.h"

#include "platform/com/Guard.h"

namespace qvlink {

HRESULT CSearchFldCriteria::get_CompareOperator(std::int32_t* value)
{
    return giveNumber(value, compareOperator_);
}

HRESULT CSearchFldCriteria::put_CompareOperator(std::int32_t value)
{
    compareOperator_ = value;
    return win::S_OK;
}

HRESULT CSearchFldCriteria::get_LogicalOperator(std::int32_t* value)
{
    return giveNumber(value, logicalOperator_);
}

HRESULT CSearchFldCriteria::put_LogicalOperator(std::int32_t value)
{
    logicalOperator_ = value;
    return win::S_OK;
}

HRESULT CSearchFldCriteria::get_FieldNumber(std::int32_t* value)
{
    return giveNumber(value, fieldNumber_);
}

HRESULT CSearchFldCriteria::put_FieldNumber(std::int32_t value)
{
    fieldNumber_ = value;
    return win::S_OK;
}

HRESULT CSearchFldCriteria::get_IndexValue(BSTR* value)
{
    return com::guardedMember(CLSID_SearchFldCriteria, [&] {
        if (!value) return win::E_POINTER;
        *value = com::Bstr::copyOf(indexValue_.get()).detach();
        return win::S_OK;
    });
}

HRESULT CSearchFldCriteria::put_IndexValue(BSTR value)
{
    return com::guardedMember(CLSID_SearchFldCriteria, [&] {
        // Copied because the argument still belongs to the caller, who may free it after the call.
        indexValue_ = com::Bstr::copyOf(value);
        return win::S_OK;
    });
}

} // namespace qvlink
