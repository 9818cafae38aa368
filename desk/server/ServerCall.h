#pragma once
// The one way desk code reaches QvLink's members. Each call answers a ServerResult that must
// be looked at, so a failed call can no longer be read as an answer by a site that forgot to
// decode its HRESULT and status; a test scans desk/ for calls made around it.
//
//   serverCall(client, &qvlink::IClient::GetUserProfile, id.get(), &profile)
//       a member whose last parameter is the status: the status is supplied here;
//   serverInvoke(object, &qvlink::IReportPage::get_Item, 1, &value)
//       a member without status, every argument given (a property put among them);
//   serverRead(object, &qvlink::IUserProfile::get_UserName)
//       a property get: the value read (a BSTR as QString) with its result.
//
// The object is given as a reference, a pointer or a com::ComPtr.
#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/ServerResult.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace desk {

namespace detail {

template <class O> O& receiverOf(O& object)
{
    return object;
}
template <class O> O& receiverOf(O* object)
{
    return *object;
}
template <class O> O& receiverOf(const com::ComPtr<O>& object)
{
    return *object;
}
template <class O> O& receiverOf(com::ComPtr<O>& object)
{
    return *object;
}

template <class... P> using LastOf = std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>;

// What a property get hands back: text as a QString, a VARIANT as an owned Variant.
template <class T> struct ReadValue {
    using Type = T;
};
template <> struct ReadValue<com::BSTR> {
    using Type = QString;
};
template <> struct ReadValue<com::VARIANT> {
    using Type = com::Variant;
};

} // namespace detail

template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A) + 1) [[nodiscard]] ServerResult
    serverCall(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    static_assert(std::same_as<detail::LastOf<P...>, std::int32_t*>,
                  "serverCall supplies the status: the member's last parameter must be it");
    auto& target = detail::receiverOf(object);
    static_assert(std::derived_from<std::remove_cvref_t<decltype(target)>, I>);
    std::int32_t istat = kStatusNotFoundOrRefused;
    const win::HRESULT hr = (target.*member)(std::forward<A>(args)..., &istat);
    return ServerResult(hr, istat);
}

// A record's write (a record store kind's Update, InsertDB, Save...): its result, unlike a
// read's the kind makes before it writes, says when it was sent and never answered that the
// record may have been stored.
template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A) + 1) [[nodiscard]] ServerResult
    recordWrite(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    ServerResult result = serverCall(std::forward<R>(object), member, std::forward<A>(args)...);
    result.markStore();
    return result;
}

template <class R, class I, class... P, class... A>
requires(sizeof...(P) == sizeof...(A)) [[nodiscard]] ServerResult
    serverInvoke(R&& object, win::HRESULT (I::*member)(P...), A&&... args)
{
    auto& target = detail::receiverOf(object);
    static_assert(std::derived_from<std::remove_cvref_t<decltype(target)>, I>);
    return ServerResult((target.*member)(std::forward<A>(args)...));
}

template <class R, class I, class T>
[[nodiscard]] ServerValue<typename detail::ReadValue<T>::Type>
serverRead(R&& object, win::HRESULT (I::*get)(T*))
{
    auto& target = detail::receiverOf(object);
    static_assert(std::derived_from<std::remove_cvref_t<decltype(target)>, I>);
    if constexpr (std::same_as<T, com::BSTR>) {
        com::Bstr text;
        ServerResult result((target.*get)(text.out()));
        return {std::move(result), fromBstr(text)};
    } else if constexpr (std::same_as<T, com::VARIANT>) {
        com::Variant value;
        ServerResult result((target.*get)(&value));
        return {std::move(result), std::move(value)};
    } else {
        T value{};
        ServerResult result((target.*get)(&value));
        return {std::move(result), value};
    }
}

// The object a call handed out in `value`, as interface I: only when the call was answered,
// and then only when the value holds such an object.
template <class I>
[[nodiscard]] com::ComPtr<I> answeredObject(const ServerResult& result, const com::VARIANT& value)
{
    return result.answered() ? objectOf<I>(value) : com::ComPtr<I>();
}

} // namespace desk
