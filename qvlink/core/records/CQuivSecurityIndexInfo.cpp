/*
 * Trims owner and profile name when they are set later; the four-argument constructor does not.
 */
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

void CQuivSecurityIndexInfo::Owner(std::string_view v)
{
    owner_ = trimRight(v);
}

void CQuivSecurityIndexInfo::ReportName(std::string_view v)
{
    reportName_ = trimRight(v);
}

} // namespace qvlink
