/*
 * Lets a caller build a list of index values by adding at the end and removing from the end;
 * items_ does the counting, lookup and enumeration.
 */
#include "qvlink/automation/CIndexValueCollection.h"

#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

HRESULT CIndexValueCollection::get__NewEnum(IUnknown** enumerator)
{
    return com::guardedMember(CLSID_IndexValueCollection,
                              [&] { return items_.newEnum(enumerator); });
}

HRESULT CIndexValueCollection::get_Count(std::int32_t* count)
{
    return giveNumber(count, items_.count());
}

HRESULT CIndexValueCollection::get_Item(std::int32_t Index, VARIANT* item)
{
    return items_.item(Index, item);
}

HRESULT CIndexValueCollection::AddIndexValue(BSTR IndexValue, std::int32_t Offset)
{
    return com::guardedMember(CLSID_IndexValueCollection, [&] {
        auto value = com::makeObject<CIndexVal>();
        value->Bind(std::make_unique<CIndexValue>());
        // The text is set before the item joins the list, so a failure here leaves the collection
        // unchanged.
        if (const HRESULT hr = value->put_IndexValue(IndexValue); win::FAILED(hr)) return hr;
        // The result can be ignored: put_Offset answers S_OK in every case, and the value was
        // bound above.
        value->put_Offset(Offset);
        items_.append(value.get());
        return win::S_OK;
    });
}

HRESULT CIndexValueCollection::DeleteLast(std::int32_t* istat)
{
    // An empty collection stays as it is and answers -1.
    return istatMember(CLSID_IndexValueCollection, istat, kIstatFailed, [&] {
        if (items_.removeLast()) *istat = kIstatOk;
        return win::S_OK;
    });
}

} // namespace qvlink
