/*
 * Answers the read-only properties of one criterion from the copy in criterion_, with no bound
 * check, so an object that was never bound answers from a default-constructed record.
 */
#include "qvlink/automation/CSecurityIndexCriteria.h"

#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

HRESULT CSecurityIndexCriteria::get_IndexField(std::int32_t* value)
{
    return giveNumber(value, criterion_.IndexField());
}

HRESULT CSecurityIndexCriteria::get_CompareOperator(std::int32_t* value)
{
    return giveNumber(value, criterion_.CompareOp());
}

HRESULT CSecurityIndexCriteria::get_BooleanOperator(std::int32_t* value)
{
    return giveNumber(value, criterion_.BooleanOp());
}

HRESULT CSecurityIndexCriteria::get_SecurityField(BSTR* value)
{
    return newString(value, criterion_.SecurityField());
}

HRESULT CSecurityIndexCriteria::get_Order(std::int32_t* value)
{
    return giveNumber(value, criterion_.Order());
}

} // namespace qvlink
