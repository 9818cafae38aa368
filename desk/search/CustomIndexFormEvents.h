#pragma once
// The event arguments the custom index window hands its script, as "Parms": the index of
// the text box whose event is relayed, and the Cancel of a Validate event, in and out.
#include "desk/search/CustomIndexObjects.h"

namespace desk {

class CustomIndexFormEvents : public com::Object<CustomIndexFormEvents, ILentObject> {
public:
    std::int16_t ControlIndex = 0;
    bool ValidateCancel = false;

    HRESULT get_ControlIndex(std::int16_t* index)
    {
        *index = ControlIndex;
        return win::S_OK;
    }
    HRESULT put_ControlIndex(std::int16_t index)
    {
        ControlIndex = index;
        return win::S_OK;
    }
    HRESULT get_ValidateCancel(com::VARIANT_BOOL* cancel)
    {
        *cancel = com::toVariantBool(ValidateCancel);
        return win::S_OK;
    }
    HRESULT put_ValidateCancel(com::VARIANT_BOOL cancel)
    {
        ValidateCancel = cancel != com::VARIANT_FALSE;
        return win::S_OK;
    }
};

QV_DISPATCH_TABLE(CustomIndexFormEvents,
                  com::propget<&CustomIndexFormEvents::get_ControlIndex>(1, "ControlIndex"),
                  com::propput<&CustomIndexFormEvents::put_ControlIndex>(1, "ControlIndex"),
                  com::propget<&CustomIndexFormEvents::get_ValidateCancel>(2, "ValidateCancel"),
                  com::propput<&CustomIndexFormEvents::put_ValidateCancel>(2, "ValidateCancel"))

} // namespace desk
