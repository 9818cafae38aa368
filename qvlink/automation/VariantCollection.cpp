/*
 * Serves a vector of variants to COM callers, resetting each out parameter before the work that
 * can fail, so an error leaves no stale pointer there.
 */
#include "qvlink/automation/VariantCollection.h"

#include "platform/com/EnumVariant.h"

namespace qvlink {

com::HRESULT VariantCollection::item(std::int32_t index, com::VARIANT* out) const
{
    if (!out) return win::E_POINTER;
    // Releases whatever the caller's VARIANT held, so it must arrive initialised.
    com::VariantClear(out);
    out->vt = com::VT_UNKNOWN;
    out->punkVal = nullptr;
    // With three items, index 3 reads items_[2], while 0 and 4 are refused.
    if (index < 1 || index > count()) return win::E_INVALIDARG;
    com::VariantClear(out);
    return com::VariantCopy(out, &items_[static_cast<std::size_t>(index - 1)]);
}

com::HRESULT VariantCollection::newEnum(com::IUnknown** enumerator) const
{
    if (!enumerator) return win::E_POINTER;
    *enumerator = nullptr;
    // The enumerator reads the items as plain VARIANTs.
    static_assert(sizeof(com::Variant) == sizeof(com::VARIANT));
    com::IEnumVARIANT* made = nullptr;
    // The span steps by sizeof(VARIANT), which the size check above makes valid.
    const com::HRESULT hr =
        com::createEnumVariant(std::span<const com::VARIANT>(
                                   static_cast<const com::VARIANT*>(items_.data()), items_.size()),
                               &made);
    if (win::FAILED(hr)) return hr;
    *enumerator = made;
    return win::S_OK;
}

void VariantCollection::append(com::IDispatch* object)
{
    items_.emplace_back(object);
}

bool VariantCollection::removeLast()
{
    // Calling pop_back on an empty vector is undefined.
    if (items_.empty()) return false;
    items_.pop_back();
    return true;
}

} // namespace qvlink
