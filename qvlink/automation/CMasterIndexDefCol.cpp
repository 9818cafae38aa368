/*
 * Fills the collection by making one CMasterIndexDef for each definition and binding it through
 * BindElement, so no session is involved.
 */
#include "qvlink/automation/CMasterIndexDefCol.h"

#include "qvlink/automation/CMasterIndexDef.h"

namespace qvlink {

bool CMasterIndexDefCol::Fill(std::optional<std::vector<CQuivMasterIndex>> definitions)
{
    return list_.fill(std::move(definitions), [](std::shared_ptr<CQuivMasterIndex> d) {
        auto object = com::makeObject<CMasterIndexDef>();
        object->BindElement(std::move(d));
        return object;
    });
}

} // namespace qvlink
