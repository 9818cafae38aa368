/*
 * Hands out the values of one held summary record, text as new strings and the index number as a
 * plain integer, without any bound check.
 */
#include "qvlink/automation/CSecurityIndexInfo.h"

#include "qvlink/automation/VariantArgs.h"

#include <string_view>

namespace qvlink {

namespace {

HRESULT textOrNothing(BSTR* result, std::string_view text)
{
    // Tested ahead of newString so that a null pointer counts as success, as in get_IndexNumber.
    if (!result) return win::S_OK;
    return newString(result, text);
}

} // namespace

HRESULT CSecurityIndexInfo::get_Owner(BSTR* owner)
{
    return textOrNothing(owner, info_.Owner());
}

HRESULT CSecurityIndexInfo::get_ReportName(BSTR* reportName)
{
    return textOrNothing(reportName, info_.ReportName());
}

HRESULT CSecurityIndexInfo::get_IndexNumber(std::int32_t* indexNumber)
{
    if (indexNumber) *indexNumber = info_.IndexNumber();
    return win::S_OK;
}

HRESULT CSecurityIndexInfo::get_IndexName(BSTR* indexName)
{
    return textOrNothing(indexName, info_.IndexName());
}

} // namespace qvlink
