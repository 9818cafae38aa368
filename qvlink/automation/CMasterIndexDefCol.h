#pragma once
// MasterIndexDefCol: master index definitions, one MasterIndexDef per definition in list
// order. The definitions it hands out have no session: they show and change the
// collection's definitions but cannot store them. No member of the library hands a
// collection out and it has no class factory; whoever holds one fills it.
#include "qvlink/automation/ListCollection.h"
#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivMasterIndex.h"

#include <optional>
#include <vector>

namespace qvlink {

class CMasterIndexDefCol : public com::Object<CMasterIndexDefCol, IMasterIndexDefCol,
                                              com::SupportErrorInfoFor<IMasterIndexDefCol>> {
public:
    // False, leaving the collection as it was, for a missing or empty list.
    bool Fill(std::optional<std::vector<CQuivMasterIndex>> definitions);

    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t Index, VARIANT* item) override;

private:
    ListCollection<CQuivMasterIndex> definitions_;
};

} // namespace qvlink
