#pragma once
// MasterIndexRptCol: master index matches, one MasterIndexReport per match in list order.
// No member of the library hands a collection out and it has no class factory; whoever
// holds one fills it.
#include "qvlink/automation/ListCollection.h"
#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"

#include <optional>
#include <vector>

namespace qvlink {

class CMasterIndexRptCol : public com::Object<CMasterIndexRptCol, IMasterIndexRptCol,
                                              com::SupportErrorInfoFor<IMasterIndexRptCol>> {
public:
    // False, leaving the collection as it was, for a missing or empty list.
    bool Fill(std::optional<std::vector<CQuivMasterIndexRpt>> matches);

    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t Index, VARIANT* item) override;

private:
    ListCollection<CQuivMasterIndexRpt> matches_;
};

} // namespace qvlink
