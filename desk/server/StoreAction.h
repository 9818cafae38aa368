#pragma once
// The gateway of the stores that are not the edit of a record a dialog loaded: a deletion, a
// password change, a file handed to the server for import, a version recycled. Nothing is
// merged there (there is no "as loaded" to compare), but the call is still a store: the scan
// of desk/ lets a store member be called only here or from a record store's kind
// (RecordStore*.h/.cpp), so a record's edit written around the record store is found.
//
//   storeAction(client, &qvlink::IClient::DeleteSecurityField, name.get())
//       every store member's last parameter is its status, supplied here as serverCall does.
//
// A store made on the client notes in its result whether the server has ended the logon, so
// that the box made of the result says the session is over; a store sent whose answer never
// came notes that the change may have been made all the same, so that no box made of the
// result says plainly that it was not. A store on an object the logon
// handed out (a report definition, a user profile) goes over that logon's session too, and
// names it, so that its result notes the same:
//
//   storeAction(onLogon(client, definition), &qvlink::IReportProfile::Add)
//
// (nullptr for an object whose store asks no server, such as a server registration kept on
// this computer). A store on any other object than the client that names no logon does not
// build: a dialog added later cannot leave its box silent on a session the server ended.
#include "desk/server/LogonEnded.h"
#include "desk/server/ServerCall.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace desk {

// An object of a logon's, with the logon its stores go over.
template <class R> struct OnLogon {
    qvlink::IClient* logon;
    R& object;
};
template <class R> [[nodiscard]] OnLogon<R> onLogon(qvlink::IClient* logon, R& object)
{
    return {logon, object};
}

namespace detail {
template <class R> inline constexpr bool kOnLogon = false;
template <class R> inline constexpr bool kOnLogon<OnLogon<R>> = true;
} // namespace detail

template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A) + 1) [[nodiscard]] ServerResult
    storeAction(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    if constexpr (detail::kOnLogon<std::remove_cvref_t<R>>) {
        ServerResult result = recordWrite(object.object, member, std::forward<A>(args)...);
        result.noteStoreFailure(logonEndedSentence(object.logon));
        return result;
    } else {
        auto& target = detail::receiverOf(object);
        static_assert(std::derived_from<std::remove_cvref_t<decltype(target)>, qvlink::IClient>,
                      "a store on an object of a logon's names the logon: "
                      "storeAction(onLogon(client, object), member, ...)");
        ServerResult result = recordWrite(target, member, std::forward<A>(args)...);
        result.noteStoreFailure(logonEndedSentence(&target));
        return result;
    }
}

// A store of the viewer control, which answers through its HRESULT and an out value of its
// own, not a status: every argument is given. A QvLink member, whose last parameter is its
// status, cannot be called so.
template <class R, class I, class... P, class... A>
requires(sizeof...(P) > 0 && sizeof...(P) == sizeof...(A) &&
         !std::same_as<detail::LastOf<P...>, std::int32_t*>) [[nodiscard]] ServerResult
    storeAction(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    ServerResult result = serverInvoke(std::forward<R>(object), member, std::forward<A>(args)...);
    result.markStore();
    return result;
}

} // namespace desk
