/*
 * Gives the constructor and the later setter one path to the security field, so trimming and the
 * null rule hold in both.
 */
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

CQuivSecurityIndexCriteria::CQuivSecurityIndexCriteria(std::int32_t indexField,
                                                       std::int32_t compareOp,
                                                       const char* securityField,
                                                       std::int32_t booleanOp, std::int32_t order)
    : order_(order), indexField_(indexField), compareOp_(compareOp), booleanOp_(booleanOp)
{
    // With a null name the setter does nothing and the text stays empty.
    SecurityField(securityField);
}

void CQuivSecurityIndexCriteria::SecurityField(const char* name)
{
    if (name != nullptr) securityField_ = trimRight(name);
}

} // namespace qvlink
