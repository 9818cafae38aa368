#pragma once
// The object a Client member hands out in a VARIANT, as the interface the caller works
// through; nothing when the VARIANT holds no object or the object has no such interface.
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace desk {

template <class I> [[nodiscard]] com::ComPtr<I> objectOf(const com::VARIANT& value)
{
    com::ComPtr<I> object;
    if (value.vt == com::VT_DISPATCH && value.pdispVal)
        (void)value.pdispVal->QueryInterface(com::uuidof<I>(), object.outVoid());
    return object;
}

} // namespace desk
