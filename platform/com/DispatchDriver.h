#pragma once
// Calling an object late-bound, through IDispatch, with typed C++ arguments:
//
//   com::DispatchDriver version(dispatch);
//   com::Variant page;
//   auto r = version.call<std::int32_t>(kGetPage, std::int32_t{3}, &page);
//   if (r.hr == DISP_E_EXCEPTION) show(r.error.description);
//
// Arguments are passed in call order (the driver reverses them). By value: std::int32_t,
// std::int16_t, double, bool, VARIANT_BOOL, text (char16_t strings, Bstr), IDispatch*,
// IUnknown*, ComPtr of either, VARIANT / Variant, and com::missingArg for an omitted
// optional argument. By reference (the callee may change them): std::int32_t*,
// std::int16_t*, double*, VARIANT_BOOL*, VARIANT* / Variant*, Bstr* (its string goes in,
// and whatever the callee put in its place comes back), and for [out] parameters
// ComPtr<IDispatch>*, ComPtr<IUnknown>* (emptied before the call).
//
// Results: void, std::int32_t, std::int16_t, double, bool, VARIANT_BOOL, Bstr,
// std::u16string, Variant or ComPtr<I> (asked for I); the returned value is converted
// with VariantChangeType, and a failed conversion is the call's HRESULT.
#include "platform/com/Dispatch.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace com {

// What a failed member reported (DISP_E_EXCEPTION): its code and error information.
struct DispatchError {
    SCODE scode = 0;
    std::u16string source;
    std::u16string description;
    std::u16string helpFile;
    DWORD helpContext = 0;
};

struct CallStatus {
    HRESULT hr = win::S_OK;
    UINT argError = 0; // the failing argument's index in reverse order, when hr says so
    DispatchError error;
    bool ok() const { return win::SUCCEEDED(hr); }
};

template <class R> struct CallResult : CallStatus {
    R value{};
};

template <> struct CallResult<void> : CallStatus {
};

struct MissingArg {};
inline constexpr MissingArg missingArg{};

namespace detail {

// Arguments: each becomes one owned VARIANT.
Variant dispatchArg(std::int32_t value);
Variant dispatchArg(std::int16_t value);
Variant dispatchArg(double value);
Variant dispatchArg(bool value);
Variant dispatchArg(VARIANT_BOOL value);
Variant dispatchArg(std::u16string_view text);
Variant dispatchArg(const char16_t* text);
Variant dispatchArg(const std::u16string& text);
Variant dispatchArg(const Bstr& text);
Variant dispatchArg(IDispatch* object);
Variant dispatchArg(IUnknown* object);
Variant dispatchArg(const VARIANT& value);
Variant dispatchArg(MissingArg);
Variant dispatchArg(std::int32_t* target);
Variant dispatchArg(std::int16_t* target);
Variant dispatchArg(double* target);
Variant dispatchArg(VARIANT_BOOL* target);
Variant dispatchArg(VARIANT* target);
Variant dispatchArg(Bstr* target);
Variant dispatchArg(ComPtr<IDispatch>* target);
Variant dispatchArg(ComPtr<IUnknown>* target);

template <class I> Variant dispatchArg(const ComPtr<I>& object)
{
    if constexpr (std::is_base_of_v<IDispatch, I>)
        return dispatchArg(static_cast<IDispatch*>(object.get()));
    else
        return dispatchArg(static_cast<IUnknown*>(object.get()));
}

template <class I>
requires(std::is_base_of_v<IDispatch, I> && !std::is_same_v<I, IDispatch>) Variant
    dispatchArg(I* object)
{
    return dispatchArg(static_cast<IDispatch*>(object));
}

// Results.
HRESULT dispatchResult(Variant& result, std::int32_t& out);
HRESULT dispatchResult(Variant& result, std::int16_t& out);
HRESULT dispatchResult(Variant& result, double& out);
HRESULT dispatchResult(Variant& result, bool& out);
HRESULT dispatchResult(Variant& result, VARIANT_BOOL& out);
HRESULT dispatchResult(Variant& result, Bstr& out);
HRESULT dispatchResult(Variant& result, std::u16string& out);
HRESULT dispatchResult(Variant& result, Variant& out);

template <class I> HRESULT dispatchResult(Variant& result, ComPtr<I>& out)
{
    out.reset();
    const HRESULT hr = result.changeType(VT_UNKNOWN, VARIANT_NOVALUEPROP);
    if (win::FAILED(hr)) return hr;
    if (!result.punkVal) return win::S_OK;
    return result.punkVal->QueryInterface(uuidof<I>(), out.outVoid());
}

} // namespace detail

class DispatchDriver {
public:
    DispatchDriver() = default;
    explicit DispatchDriver(IDispatch* object) : object_(object) {}
    explicit DispatchDriver(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    IDispatch* object() const { return object_.get(); }
    explicit operator bool() const { return static_cast<bool>(object_); }

    // GetIDsOfNames for one member name.
    HRESULT idOf(std::u16string_view name, DISPID* id) const;

    template <class R = void, class... A> CallResult<R> call(DISPID id, A&&... args) const
    {
        return run<R>(id, DISPATCH_METHOD, false, std::forward<A>(args)...);
    }
    template <class R, class... A> CallResult<R> get(DISPID id, A&&... args) const
    {
        return run<R>(id, DISPATCH_PROPERTYGET, false, std::forward<A>(args)...);
    }
    // Index arguments first, the new value last.
    template <class... A> CallResult<void> put(DISPID id, A&&... args) const
    {
        return run<void>(id, DISPATCH_PROPERTYPUT, true, std::forward<A>(args)...);
    }
    template <class... A> CallResult<void> putRef(DISPID id, A&&... args) const
    {
        return run<void>(id, DISPATCH_PROPERTYPUTREF, true, std::forward<A>(args)...);
    }

    template <class R = void, class... A>
    CallResult<R> call(std::u16string_view name, A&&... args) const
    {
        return byName<R>(name, DISPATCH_METHOD, false, std::forward<A>(args)...);
    }
    template <class R, class... A> CallResult<R> get(std::u16string_view name, A&&... args) const
    {
        return byName<R>(name, DISPATCH_PROPERTYGET, false, std::forward<A>(args)...);
    }
    template <class... A> CallResult<void> put(std::u16string_view name, A&&... args) const
    {
        return byName<void>(name, DISPATCH_PROPERTYPUT, true, std::forward<A>(args)...);
    }

    // The call itself: `reversedArgs` in DISPPARAMS order, cleared afterwards.
    CallStatus invoke(DISPID id, WORD flags, bool namedValue, std::vector<Variant>& reversedArgs,
                      Variant* result) const;

private:
    template <class R, class... A>
    CallResult<R> run(DISPID id, WORD flags, bool namedValue, A&&... args) const
    {
        std::vector<Variant> reversed;
        reversed.reserve(sizeof...(A));
        (reversed.insert(reversed.begin(), detail::dispatchArg(std::forward<A>(args))), ...);
        CallResult<R> outcome;
        Variant result;
        static_cast<CallStatus&>(outcome) = invoke(id, flags, namedValue, reversed, &result);
        if constexpr (!std::is_void_v<R>) {
            if (outcome.ok()) {
                const HRESULT hr = detail::dispatchResult(result, outcome.value);
                if (win::FAILED(hr)) outcome.hr = hr;
            }
        }
        return outcome;
    }

    template <class R, class... A>
    CallResult<R> byName(std::u16string_view name, WORD flags, bool namedValue, A&&... args) const
    {
        DISPID id = DISPID_UNKNOWN;
        const HRESULT hr = idOf(name, &id);
        if (win::FAILED(hr)) {
            CallResult<R> outcome;
            outcome.hr = hr;
            return outcome;
        }
        return run<R>(id, flags, namedValue, std::forward<A>(args)...);
    }

    ComPtr<IDispatch> object_;
};

} // namespace com
