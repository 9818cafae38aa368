#pragma once
// The object one QvLink member hands out in a VARIANT, as the interface the caller works
// through; null when the call was not answered or handed out no such object.
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerCall.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <cstdint>
#include <utility>

namespace desk {

// Through the gateway: `member` is called with `args` and the VARIANT it hands the object in.
template <class I, class R, class M, class... A>
[[nodiscard]] com::ComPtr<I> handedBy(R&& object, M member, A&&... args)
{
    com::Variant item;
    const ServerResult result =
        serverCall(std::forward<R>(object), member, std::forward<A>(args)..., &item);
    return answeredObject<I>(result, item);
}

// The form tests use, which call the members themselves: `call` given the VARIANT and the
// status to set; null when the call failed or its istat is negative.
template <class I, class Call> [[nodiscard]] com::ComPtr<I> handedOut(Call call)
{
    com::Variant item;
    std::int32_t istat = -1;
    const win::HRESULT hr = call(&item, &istat);
    if (win::FAILED(hr) || istat < 0) return {};
    return objectOf<I>(item);
}

} // namespace desk
