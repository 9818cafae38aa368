#pragma once
// The object one QvLink member hands out in a VARIANT with its istat, as the interface the
// caller works through; null when the call failed, its istat is negative or it handed out
// no such object.
#include "desk/common/ObjectOf.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <cstdint>

namespace desk {

template <class I, class Call> [[nodiscard]] com::ComPtr<I> handedOut(Call call)
{
    com::Variant item;
    std::int32_t istat = -1;
    const win::HRESULT hr = call(&item, &istat);
    if (win::FAILED(hr) || istat < 0) return {};
    return objectOf<I>(item);
}

} // namespace desk
