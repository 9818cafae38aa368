#pragma once
// IUnknown, the root of every automation interface: identity, interface lookup and the
// reference count. Interfaces are abstract classes whose `kIid` names them; objects are
// destroyed by their last Release, never by delete from outside.
#include "platform/com/Guid.h"

namespace com {

struct IUnknown {
    static constexpr IID kIid = makeGuid("{00000000-0000-0000-C000-000000000046}");

    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::kIid;

// The interface identifier of an interface type.
template <class I> constexpr const IID& uuidof()
{
    return I::kIid;
}

} // namespace com
