/*
 * Fills the collection by making one CMasterIndexReport for each match, bound to a shared pointer
 * to that match.
 */
#include "qvlink/automation/CMasterIndexRptCol.h"

#include "qvlink/automation/CMasterIndexReport.h"

namespace qvlink {

bool CMasterIndexRptCol::Fill(std::optional<std::vector<CQuivMasterIndexRpt>> matches)
{
    return list_.fill(std::move(matches), [](std::shared_ptr<CQuivMasterIndexRpt> match) {
        auto object = com::makeObject<CMasterIndexReport>();
        object->Bind(std::move(match));
        return object;
    });
}

} // namespace qvlink
