#pragma once
// The gateway of the stores that are not the edit of a record a dialog loaded: a deletion, a
// password change, a file handed to the server for import, a version recycled. Nothing is
// merged there (there is no "as loaded" to weigh), but the call is still a store: the scan
// of desk/ lets a store member be called only here or from a record store's kind
// (RecordStore*.h/.cpp), so a record's edit written around the record store is found.
//
//   storeAction(client, &qvlink::IClient::DeleteSecurityField, name.get())
//       every store member's last parameter is its status, supplied here as serverCall does.
#include "desk/common/ServerCall.h"

namespace desk {

template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A) + 1) [[nodiscard]] ServerResult
    storeAction(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    return serverCall(std::forward<R>(object), member, std::forward<A>(args)...);
}

// A store of the viewer control, which answers through its HRESULT and an out value of its
// own, not a status: every argument is given. A QvLink member, whose last parameter is its
// status, cannot be called so.
template <class R, class I, class... P, class... A>
requires(sizeof...(P) > 0 && sizeof...(P) == sizeof...(A) &&
         !std::same_as<detail::LastOf<P...>, std::int32_t*>) [[nodiscard]] ServerResult
    storeAction(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    return serverInvoke(std::forward<R>(object), member, std::forward<A>(args)...);
}

} // namespace desk
