#pragma once
// MasterIndexDefCol: master index definitions, one MasterIndexDef per definition in list
// order. The definitions it hands out have no session: they show and change the
// collection's definitions but cannot store them. No member of the library hands a
// collection out and it has no class factory; whoever holds one fills it.
#include "qvlink/automation/ListCollectionObject.h"
#include "qvlink/automation/QvLinkDefinitions.h"

#include "qvlink/core/records/CQuivMasterIndex.h"

#include <optional>
#include <vector>

namespace qvlink {

class CMasterIndexDefCol : public ListCollectionObject<CMasterIndexDefCol, IMasterIndexDefCol,
                                                       CQuivMasterIndex, CLSID_MasterIndexDefCol> {
public:
    // False, leaving the collection as it was, for a missing or empty list.
    bool Fill(std::optional<std::vector<CQuivMasterIndex>> definitions);
};

} // namespace qvlink
