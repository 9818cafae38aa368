#pragma once
// MasterIndexRptCol: master index matches, one MasterIndexReport per match in list order.
// No member of the library hands a collection out and it has no class factory; whoever
// holds one fills it.
#include "qvlink/automation/ListCollectionObject.h"
#include "qvlink/automation/QvLinkDefinitions.h"

#include "qvlink/core/records/CQuivMasterIndexRpt.h"

#include <optional>
#include <vector>

namespace qvlink {

class CMasterIndexRptCol
    : public ListCollectionObject<CMasterIndexRptCol, IMasterIndexRptCol, CQuivMasterIndexRpt,
                                  CLSID_MasterIndexRptCol> {
public:
    // False, leaving the collection as it was, for a missing or empty list.
    bool Fill(std::optional<std::vector<CQuivMasterIndexRpt>> matches);
};

} // namespace qvlink
