#pragma once
// The gateway of the stores that are not the edit of a record a dialog loaded: a deletion, a
// password change, a file handed to the server for import, a version recycled. Nothing is
// merged there (there is no "as loaded" to weigh), but the call is still a store: the scan
// of desk/ lets a store member be called only here or from a record store's kind
// (RecordStore*.h/.cpp), so a record's edit written around the record store is found.
//
//   storeAction(client, &qvlink::IClient::DeleteSecurityField, name.get())
//       every store member's last parameter is its status, supplied here as serverCall does.
//
// A store made on the client notes in its result whether the server has ended the logon, so
// that the box made of the result says the session is over.
#include "desk/common/LogonLapse.h"
#include "desk/common/ServerCall.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace desk {

template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A) + 1) [[nodiscard]] ServerResult
    storeAction(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    auto& target = detail::receiverOf(object);
    ServerResult result = serverCall(target, member, std::forward<A>(args)...);
    if constexpr (std::derived_from<std::remove_cvref_t<decltype(target)>, qvlink::IClient>)
        result.noteLogonLapse(logonLapseSentence(&target));
    return result;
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
