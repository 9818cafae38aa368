#include "qvlink/automation/CMasterIndexDefCol.h"

#include "qvlink/automation/CMasterIndexDef.h"

namespace qvlink {

bool CMasterIndexDefCol::Fill(std::optional<std::vector<CQuivMasterIndex>> definitions)
{
    return definitions_.fill(std::move(definitions), [](std::shared_ptr<CQuivMasterIndex> d) {
        auto object = com::makeObject<CMasterIndexDef>();
        object->BindElement(std::move(d));
        return object;
    });
}

HRESULT CMasterIndexDefCol::get__NewEnum(IUnknown** enumerator)
{
    return definitions_.newEnum(CLSID_MasterIndexDefCol, enumerator);
}

HRESULT CMasterIndexDefCol::get_Count(std::int32_t* count)
{
    return definitions_.count(count);
}

HRESULT CMasterIndexDefCol::get_Item(std::int32_t Index, VARIANT* item)
{
    return definitions_.item(Index, item);
}

} // namespace qvlink
