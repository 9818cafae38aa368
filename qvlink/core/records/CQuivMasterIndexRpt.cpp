/*
 * Builds the two kinds of search match and compares matches. Each constructor sets what its kind
 * of search supplies and leaves the other members at their in-class defaults.
 */
#include "qvlink/core/records/CQuivMasterIndexRpt.h"

namespace qvlink {

CQuivMasterIndexRpt::CQuivMasterIndexRpt(std::string_view masterXId, std::int32_t indexNumber,
                                         const REPORT_VERSION_STR& version)
    : masterXId_(masterXId), indexNumber_(indexNumber), version_(version)
{
}

CQuivMasterIndexRpt::CQuivMasterIndexRpt(const REPORT_VERSION_STR& version, std::int32_t pageNo,
                                         std::int32_t lineNo, std::string_view queryResults)
    : version_(version), pageNo_(pageNo), lineNo_(lineNo), queryResults_(queryResults)
{
}

bool CQuivMasterIndexRpt::operator==(const CQuivMasterIndexRpt& other) const
{
    // Page, line and query results are left out, so two custom index hits on different pages of
    // one report version are equal.
    return this == &other ||
           (masterXId_ == other.masterXId_ && indexNumber_ == other.indexNumber_ &&
            version_.Profile() == other.version_.Profile() &&
            version_.Version() == other.version_.Version());
}

} // namespace qvlink
