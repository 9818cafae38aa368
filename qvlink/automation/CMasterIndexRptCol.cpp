#include "qvlink/automation/CMasterIndexRptCol.h"

#include "qvlink/automation/CMasterIndexReport.h"

namespace qvlink {

bool CMasterIndexRptCol::Fill(std::optional<std::vector<CQuivMasterIndexRpt>> matches)
{
    return matches_.fill(std::move(matches), [](std::shared_ptr<CQuivMasterIndexRpt> match) {
        auto object = com::makeObject<CMasterIndexReport>();
        object->Bind(std::move(match));
        return object;
    });
}

HRESULT CMasterIndexRptCol::get__NewEnum(IUnknown** enumerator)
{
    return matches_.newEnum(CLSID_MasterIndexRptCol, enumerator);
}

HRESULT CMasterIndexRptCol::get_Count(std::int32_t* count)
{
    return matches_.count(count);
}

HRESULT CMasterIndexRptCol::get_Item(std::int32_t Index, VARIANT* item)
{
    return matches_.item(Index, item);
}

} // namespace qvlink
