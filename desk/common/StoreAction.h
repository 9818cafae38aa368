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
// that the box made of the result says the session is over; a store sent whose answer never
// came notes that the change may have been made all the same, so that no box made of the
// result says plainly that it was not; one over a connection already known gone was never
// sent, and notes no such thing. A store on an object the logon
// handed out (a report definition, a user profile) goes over that logon's session too, and
// names it, so that its result notes the same:
//
//   storeAction(onLogon(client, definition), &qvlink::IReportProfile::Add)
//
// (nullptr for an object whose store asks no server, such as a server registration kept on
// this computer). A store on any other object than the client that names no logon does not
// build: a dialog added later cannot leave its box silent on a session the server ended.
// A report version's stores, and those of the pages it hands out, go over the version's own
// connection, not the logon's: a page names its version, so that a store over a version's
// connection already gone is not told as one whose answer was lost:
//
//   storeAction(onLogon(client, version, page), &qvlink::IReportPage::DeleteAnnotation)
#include "desk/common/ConnectionLost.h"
#include "desk/common/LogonLapse.h"
#include "desk/common/ServerCall.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace desk {

// An object of a logon's, with the logon whose session ended would end its stores too, and,
// for a page of a report version, the version whose connection its stores travel over.
template <class R> struct OnLogon {
    qvlink::IClient* logon;
    R& object;
    qvlink::IReportVersion* version = nullptr;
};

namespace detail {
template <class R> inline constexpr bool kOnLogon = false;
template <class R> inline constexpr bool kOnLogon<OnLogon<R>> = true;
template <class R> using Receiver = std::remove_cvref_t<decltype(receiverOf(std::declval<R&>()))>;
// A page of a version, a report's or an index's: its notes are stored over the version's
// connection.
template <class R>
inline constexpr bool kVersionPage = std::derived_from<Receiver<R>, qvlink::IReportPage> ||
                                     std::derived_from<Receiver<R>, qvlink::IIndexPage>;
} // namespace detail

template <class R> [[nodiscard]] OnLogon<R> onLogon(qvlink::IClient* logon, R& object)
{
    static_assert(!detail::kVersionPage<R>, "a page's stores go over its version's connection: "
                                            "storeAction(onLogon(client, version, page), member)");
    return {logon, object};
}
template <class R>
[[nodiscard]] OnLogon<R> onLogon(qvlink::IClient* logon, qvlink::IReportVersion* version, R& object)
{
    return {logon, object, version};
}

namespace detail {
// Whether the connection a store on an object of a logon's would go over was already known
// gone, so that nothing is sent: the version's for a version and its pages, the logon's for
// the definitions and user profiles the logon hands out. Of another object the connection is
// not known, and its failed store is taken as one that may have been made.
template <class R> [[nodiscard]] bool goneBefore(const OnLogon<R>& on)
{
    using Object = Receiver<R>;
    if constexpr (std::derived_from<Object, qvlink::IReportVersion>)
        return connectionLost(&receiverOf(on.object));
    else if constexpr (kVersionPage<R>)
        return connectionLost(on.version);
    else if constexpr (std::derived_from<Object, qvlink::IReportProfile> ||
                       std::derived_from<Object, qvlink::IUserProfile>)
        return connectionLost(on.logon);
    else
        return false;
}
} // namespace detail

template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A) + 1) [[nodiscard]] ServerResult
    storeAction(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    if constexpr (detail::kOnLogon<std::remove_cvref_t<R>>) {
        const bool goneBefore = detail::goneBefore(object);
        ServerResult result = serverCall(object.object, member, std::forward<A>(args)...);
        if (goneBefore) result.noteNotSent();
        result.noteStoreLapse(logonLapseSentence(object.logon));
        return result;
    } else {
        auto& target = detail::receiverOf(object);
        static_assert(std::derived_from<std::remove_cvref_t<decltype(target)>, qvlink::IClient>,
                      "a store on an object of a logon's names the logon: "
                      "storeAction(onLogon(client, object), member, ...)");
        // Over a connection the client already knows is gone nothing is sent: the store's
        // failure then made no change.
        const bool goneBefore = connectionLost(&target);
        ServerResult result = serverCall(target, member, std::forward<A>(args)...);
        if (goneBefore) result.noteNotSent();
        result.noteStoreLapse(logonLapseSentence(&target));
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
    return serverInvoke(std::forward<R>(object), member, std::forward<A>(args)...);
}

// The note a store's failure box ends with: the one the gateway left on its result, or, for a
// store that was never sent (no result, no note), whether the server has ended the logon.
[[nodiscard]] inline QString storeNote(const ServerResult* store, qvlink::IClient* logon)
{
    if (store && !store->logonLapse().isEmpty()) return store->logonLapse();
    return logonLapseSentence(logon);
}

} // namespace desk
