#pragma once
// IEnumVARIANT, and the enumerator that collections hand out from _NewEnum: it walks a
// snapshot of the items taken when it was made, so later changes to the collection do
// not show in it. Clones share the snapshot and start at the clone's position.
#include "platform/com/Object.h"

#include <span>

namespace com {

struct IEnumVARIANT : IUnknown {
    static constexpr IID kIid = makeGuid("{00020404-0000-0000-C000-000000000046}");
    // Copies up to `count` items into `items` (overwritten, not cleared). S_OK when all
    // `count` came, S_FALSE when fewer did; `fetched` may be null.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    // S_FALSE when fewer than `count` items were left to skip.
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

protected:
    ~IEnumVARIANT() = default;
};

inline constexpr IID IID_IEnumVARIANT = IEnumVARIANT::kIid;

// An enumerator over copies of `items` (VariantCopy each; a failing copy fails it all).
HRESULT createEnumVariant(std::span<const VARIANT> items, IEnumVARIANT** enumerator);

} // namespace com
