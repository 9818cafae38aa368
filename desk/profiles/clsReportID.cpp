/*
 * Copies an identification field's name, position, length and sequence number between plain
 * members and its automation object, in either direction.
 */
#include "desk/profiles/clsReportID.h"

#include "desk/common/AutomationText.h"

namespace desk {

void clsReportID::Initialize(qvlink::IReportId& identifier)
{
    com::Bstr name;
    (void)identifier.get_IDName(name.out());
    IDName = fromBstr(name);
    (void)identifier.get_Row(&Row);
    (void)identifier.get_Column(&Column);
    (void)identifier.get_Length(&Length);
    (void)identifier.get_SequenceNum(&SequenceNumber);
}

com::HRESULT clsReportID::SaveReportID(qvlink::IReportId& identifier) const
{
    // The name goes first: if it is refused, the error is returned before any number has been
    // written to the object.
    if (const com::HRESULT hr = identifier.put_IDName(toBstr(IDName).get()); win::FAILED(hr))
        return hr;
    (void)identifier.put_Row(Row);
    (void)identifier.put_Column(Column);
    (void)identifier.put_Length(Length);
    (void)identifier.put_SequenceNum(SequenceNumber);
    return win::S_OK;
}

} // namespace desk
