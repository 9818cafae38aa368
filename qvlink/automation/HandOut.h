#pragma once
// How a member hands out a new object bound to part of its own: made, bound, and stored
// in the caller's out VARIANT by its entry type with the status 0. A binding that fails
// releases the new object again and leaves the status as it was (-1).
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

#include "platform/com/Object.h"

namespace qvlink {

template <class T, class Bind>
com::HRESULT handOut(com::VARIANT* out, std::int32_t* istat, Bind&& bind,
                     StoreRule rule = StoreRule::ByEntryType)
{
    if (!out) return win::E_POINTER;
    com::ComPtr<T> object = com::makeObject<T>();
    if (!bind(*object)) return win::S_OK;
    if (const com::HRESULT hr = storeObject(out, object.get(), rule); win::FAILED(hr)) return hr;
    *istat = kIstatOk;
    return win::S_OK;
}

} // namespace qvlink
