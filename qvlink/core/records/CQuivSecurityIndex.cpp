#include "qvlink/core/records/CQuivSecurityIndex.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

CQuivSecurityIndex::CQuivSecurityIndex(std::string_view owner, std::string_view reportName,
                                       std::int32_t indexNumber, std::string_view indexName)
    : CQuivSecurityIndexInfo(trimRight(owner), trimRight(reportName), indexNumber,
                             trimRight(indexName))
{
}

} // namespace qvlink
