#pragma once
// Declarative dispatch: an interface (or any class that answers IDispatch) declares its
// members once, as a table of {DISPID, name, kind, member pointer}:
//
//   QV_DISPATCH_TABLE(IReportPage,
//       com::propget<&IReportPage::get_Data>(1, "Data"),
//       com::method<&IReportPage::GetAnnotation, com::retval>(5, "GetAnnotation"),
//       com::method<&IReportPage::Find, com::retval | com::optionalArgs(2)>(6, "Find"))
//
// written at namespace scope next to the class. The table gives GetIDsOfNames and
// Invoke (see Object.h) and the DISPIDs that late-bound callers compile against:
// `com::dispidOf<IReportPage>("Data")` is a constant, and a misspelt name does not compile.
//
// Members return HRESULT (or void). Parameter types and how arguments reach them:
// - by value: std::int32_t, std::int16_t, double, bool, VARIANT_BOOL, BSTR, IDispatch*,
//   IUnknown*: the argument is converted with VariantChangeType (a failure answers its
//   error, DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW, with the argument's index in
//   puArgErr); `const VARIANT&`: the argument as passed (a VT_BYREF | VT_VARIANT is
//   unwrapped). A VARIANT argument is borrowed from the caller, who frees what it holds:
//   the member reads it and never clears it, so it is declared const (a plain `VARIANT`
//   parameter does not compile);
// - by reference: VARIANT* (the caller's variant itself); std::int32_t*, std::int16_t*,
//   double*, VARIANT_BOOL*, BSTR*, IDispatch**, IUnknown**: a by-reference argument of
//   that type is passed straight through; a VT_BYREF | VT_VARIANT argument is converted
//   in and the new value written back into the caller's variant after the call; a value
//   argument is converted into a temporary. BSTR* is [in, out]: it holds the caller's
//   string (or null), and a member that writes a new one frees the old with
//   SysReplaceString. IDispatch** and IUnknown** are [out]: they start null and the
//   member stores a new reference;
// - [out, retval]: the last parameter of a property get, or of a method marked
//   `com::retval`; the caller does not pass it, its value becomes the result;
// - a property put takes its value as the last parameter, after any index arguments;
// - `com::optionalArgs(n)`: the last n passed parameters may be left out; they must be
//   const VARIANT& or VARIANT*, and a missing one reads as VT_ERROR / DISP_E_PARAMNOTFOUND
//   (com::isMissing).
#include "platform/com/Dispatch.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace com {

enum class MemberKind : WORD {
    Method = DISPATCH_METHOD,
    PropGet = DISPATCH_PROPERTYGET,
    PropPut = DISPATCH_PROPERTYPUT,
};

struct MemberOptions {
    bool retval = false;
    int optionals = 0;

    friend constexpr MemberOptions operator|(MemberOptions a, MemberOptions b)
    {
        return {a.retval || b.retval, a.optionals + b.optionals};
    }
};

inline constexpr MemberOptions retval{true, 0};
constexpr MemberOptions optionalArgs(int count)
{
    return {false, count};
}

// Runs one member: binds the arguments, calls it, stores by-reference values and the
// result. Answers S_OK once the member was called (its HRESULT in `memberResult`), or
// the binding error with `argError` set.
using MemberThunk = HRESULT (*)(void* object, DISPPARAMS* params, VARIANT* result, UINT* argError,
                                HRESULT* memberResult);

struct DispatchMember {
    DISPID dispid;
    std::string_view name;
    MemberKind kind;
    UINT minArgs; // positional arguments, without a put's value
    UINT maxArgs;
    MemberThunk invoke;
};

using DispatchTable = std::span<const DispatchMember>;

// The IDispatch behaviour over a table; `object` is what the thunks receive.
HRESULT dispatchGetIDsOfNames(DispatchTable table, REFIID iid, LPOLESTR* names, UINT count,
                              DISPID* ids);
HRESULT dispatchInvoke(DispatchTable table, void* object, DISPID id, REFIID iid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError);

namespace detail {

template <class M> struct MemberTraits;
template <class C, class R, class... A> struct MemberTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...) noexcept> : MemberTraits<R (C::*)(A...)> {
};

// The scalar types a VARIANT carries, with their field and by-reference field.
template <class T> struct Scalar;
#define QV_COM_SCALAR(Type, Vt, Field, RefField)                                                   \
    template <> struct Scalar<Type> {                                                              \
        static constexpr VARTYPE vt = Vt;                                                          \
        static constexpr bool owning = Vt == VT_BSTR || Vt == VT_DISPATCH || Vt == VT_UNKNOWN;     \
        static Type& field(VARIANT& v) { return v.Field; }                                         \
        static Type* ref(VARIANT& v) { return v.RefField; }                                        \
    };
QV_COM_SCALAR(std::int32_t, VT_I4, lVal, plVal)
QV_COM_SCALAR(std::int16_t, VT_I2, iVal, piVal)
QV_COM_SCALAR(double, VT_R8, dblVal, pdblVal)
QV_COM_SCALAR(VARIANT_BOOL, VT_BOOL, boolVal, pboolVal)
QV_COM_SCALAR(BSTR, VT_BSTR, bstrVal, pbstrVal)
QV_COM_SCALAR(IDispatch*, VT_DISPATCH, pdispVal, ppdispVal)
QV_COM_SCALAR(IUnknown*, VT_UNKNOWN, punkVal, ppunkVal)
#undef QV_COM_SCALAR

template <class T>
concept ScalarType = requires
{
    Scalar<T>::vt;
};

VARIANT* unwrapVariantRef(VARIANT* arg);
// Fills `temp` with the starting value of a by-reference parameter of type `vt`.
HRESULT primeReference(Variant& temp, const VARIANT* source, VARTYPE vt, bool owning);
// Moves `temp` into `target` (cleared first); `temp` becomes empty.
void moveVariant(Variant& temp, VARIANT* target);
// Hands `temp` to an Invoke result, which is overwritten as the platform does (the
// caller passes it empty); `temp` becomes empty.
void giveResult(Variant& temp, VARIANT* result);

template <class T> struct Slot {
    static_assert(sizeof(T) == 0, "parameter type not supported by dispatch tables");
};

template <ScalarType T> struct Slot<T> {
    Variant temp;
    HRESULT bind(VARIANT* arg) { return VariantChangeType(&temp, arg, 0, Scalar<T>::vt); }
    T value() { return Scalar<T>::field(temp); }
};

template <> struct Slot<bool> {
    Variant temp;
    HRESULT bind(VARIANT* arg) { return VariantChangeType(&temp, arg, 0, VT_BOOL); }
    bool value() { return temp.boolVal != VARIANT_FALSE; }
};

template <> struct Slot<const VARIANT&> {
    Variant missing = Variant::missing();
    const VARIANT* arg = nullptr;
    HRESULT bind(VARIANT* a)
    {
        arg = unwrapVariantRef(a);
        return win::S_OK;
    }
    void bindMissing() { arg = &missing; }
    const VARIANT& value() { return *arg; }
};

template <> struct Slot<VARIANT*> {
    Variant own;
    VARIANT* target = nullptr;
    HRESULT bind(VARIANT* a)
    {
        target = unwrapVariantRef(a);
        return win::S_OK;
    }
    void bindMissing()
    {
        own = Variant::missing();
        target = &own;
    }
    void bindRetval() { target = &own; }
    VARIANT* value() { return target; }
    void store(VARIANT* result)
    {
        if (result) giveResult(own, result);
    }
};

template <ScalarType T> struct Slot<T*> {
    Variant temp;
    T* target = nullptr;
    VARIANT* writeBack = nullptr;

    HRESULT bind(VARIANT* arg)
    {
        constexpr VARTYPE vt = Scalar<T>::vt;
        if (arg->vt == (VT_BYREF | vt) || (vt == VT_I4 && arg->vt == (VT_BYREF | VT_INT))) {
            target = Scalar<T>::ref(*arg);
            return target ? win::S_OK : win::E_POINTER;
        }
        const VARIANT* source = arg;
        if (arg->vt == (VT_BYREF | VT_VARIANT)) {
            if (!arg->pvarVal) return win::E_POINTER;
            writeBack = arg->pvarVal;
            source = writeBack;
        } else if (arg->vt & VT_BYREF) {
            return win::DISP_E_TYPEMISMATCH;
        }
        const HRESULT hr = primeReference(temp, source, vt, Scalar<T>::owning);
        target = &Scalar<T>::field(temp);
        return hr;
    }
    void bindRetval()
    {
        primeReference(temp, nullptr, Scalar<T>::vt, true);
        target = &Scalar<T>::field(temp);
    }
    T* value() { return target; }
    void finish()
    {
        if (writeBack) moveVariant(temp, writeBack);
    }
    void store(VARIANT* result)
    {
        if (result) giveResult(temp, result);
    }
};

template <class T, auto M, MemberKind K, MemberOptions O> struct Invoker {
    using Traits = MemberTraits<decltype(M)>;
    using Args = typename Traits::Args;
    using Result = typename Traits::Result;
    static constexpr std::size_t N = Traits::arity;
    static constexpr bool hasRetval = K == MemberKind::PropGet || O.retval;
    static constexpr bool isPut = K == MemberKind::PropPut;
    static constexpr std::size_t positional = N - (hasRetval ? 1 : 0) - (isPut ? 1 : 0);
    static constexpr std::size_t firstOptional = positional - O.optionals;

    template <std::size_t I> using Param = std::remove_cv_t<std::tuple_element_t<I, Args>>;

    template <std::size_t... I> static constexpr bool noVariantByValue(std::index_sequence<I...>)
    {
        return (!std::is_same_v<Param<I>, VARIANT> && ...);
    }
    static_assert(noVariantByValue(std::make_index_sequence<N>{}),
                  "a VARIANT argument is borrowed from the caller: take it as const VARIANT&");

    static_assert(std::is_same_v<Result, HRESULT> || std::is_void_v<Result>,
                  "dispatch members return HRESULT or void");
    static_assert(!(hasRetval && isPut), "a property put has no retval");
    static_assert(N >= (hasRetval || isPut ? 1u : 0u), "the member lacks its value parameter");
    static_assert(O.optionals >= 0 && static_cast<std::size_t>(O.optionals) <= positional,
                  "more optional arguments than parameters");

    template <std::size_t... I>
    static constexpr bool optionalsAreVariants(std::index_sequence<I...>)
    {
        return ((I < firstOptional || I >= positional || std::is_same_v<Param<I>, const VARIANT&> ||
                 std::is_same_v<Param<I>, VARIANT*>)&&...);
    }
    static_assert(optionalsAreVariants(std::make_index_sequence<N>{}),
                  "optional parameters must be const VARIANT& or VARIANT*");

    static HRESULT invoke(void* object, DISPPARAMS* params, VARIANT* result, UINT* argError,
                          HRESULT* memberResult)
    {
        return run(static_cast<T*>(object), params, result, argError, memberResult,
                   std::make_index_sequence<N>{});
    }

    template <std::size_t... I>
    static HRESULT run(T* object, [[maybe_unused]] DISPPARAMS* params,
                       [[maybe_unused]] VARIANT* result, [[maybe_unused]] UINT* argError,
                       HRESULT* memberResult, std::index_sequence<I...>)
    {
        std::tuple<Slot<Param<I>>...> argumentSlots;
        HRESULT hr = win::S_OK;
        if (!(bind<I>(std::get<I>(argumentSlots), params, argError, hr) && ...)) return hr;
        if constexpr (std::is_void_v<Result>) {
            (object->*M)(std::get<I>(argumentSlots).value()...);
            *memberResult = win::S_OK;
        } else {
            *memberResult = (object->*M)(std::get<I>(argumentSlots).value()...);
        }
        (finish<I>(std::get<I>(argumentSlots)), ...);
        if constexpr (hasRetval)
            std::get<N - 1>(argumentSlots).store(win::SUCCEEDED(*memberResult) ? result : nullptr);
        return win::S_OK;
    }

    template <std::size_t I, class S>
    static bool bind(S& slot, DISPPARAMS* params, UINT* argError, HRESULT& hr)
    {
        if constexpr (hasRetval && I == N - 1) {
            slot.bindRetval();
            return true;
        } else {
            UINT index = 0; // a put's value is the named argument, rgvarg[0]
            if constexpr (!(isPut && I == N - 1)) {
                const UINT passed = params->cArgs - params->cNamedArgs;
                if constexpr (I >= firstOptional) {
                    if (I >= passed) {
                        slot.bindMissing();
                        return true;
                    }
                }
                index = params->cArgs - 1 - static_cast<UINT>(I);
            }
            hr = slot.bind(&params->rgvarg[index]);
            if (win::FAILED(hr)) {
                if (argError) *argError = index;
                return false;
            }
            return true;
        }
    }

    template <std::size_t I, class S> static void finish(S& slot)
    {
        if constexpr (requires { slot.finish(); }) slot.finish();
    }
};

constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

constexpr bool namesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

template <std::size_t N> constexpr void validateTable(const std::array<DispatchMember, N>& table)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].name.empty()) throw "dispatch member without a name";
        for (std::size_t j = i + 1; j < N; ++j) {
            const bool sameName = namesEqual(table[i].name, table[j].name);
            if (table[i].dispid == table[j].dispid && table[i].kind == table[j].kind)
                throw "two dispatch members of one kind share a DISPID";
            if (sameName != (table[i].dispid == table[j].dispid))
                throw "a dispatch name must map to exactly one DISPID";
        }
    }
}

} // namespace detail

template <auto M, MemberKind K, MemberOptions O> struct MemberDecl {
    DISPID dispid;
    std::string_view name;

    template <class T> constexpr DispatchMember entry() const
    {
        using I = detail::Invoker<T, M, K, O>;
        return {dispid,
                name,
                K,
                static_cast<UINT>(I::firstOptional),
                static_cast<UINT>(I::positional),
                &I::invoke};
    }
};

template <auto M, MemberOptions O = MemberOptions{}>
constexpr MemberDecl<M, MemberKind::Method, O> method(DISPID id, std::string_view name)
{
    return {id, name};
}
template <auto M, MemberOptions O = MemberOptions{}>
constexpr MemberDecl<M, MemberKind::PropGet, O> propget(DISPID id, std::string_view name)
{
    return {id, name};
}
template <auto M, MemberOptions O = MemberOptions{}>
constexpr MemberDecl<M, MemberKind::PropPut, O> propput(DISPID id, std::string_view name)
{
    return {id, name};
}

template <class T, class... Decls>
constexpr std::array<DispatchMember, sizeof...(Decls)> makeDispatchTable(Decls... decls)
{
    std::array<DispatchMember, sizeof...(Decls)> table{decls.template entry<T>()...};
    detail::validateTable(table);
    return table;
}

template <class T> struct DispatchTag {
};

namespace detail {
template <class... Decls> void nameMembers(Decls...);
}

// Declares the dispatch table of `Type`; write it at namespace scope of `Type`.
// A template that only `Type` satisfies, so that the table and the code that invokes its
// members are made in the files that use it: a type library header declares dozens of
// tables, and making all of them in every includer took a third of its compile time.
// The assertion before it names the members outside any template as well: GCC does not
// instantiate a member function template (`&Bag::get<1>`) first named inside one.
#define QV_DISPATCH_TABLE(Type, ...)                                                               \
    static_assert(::std::is_void_v<decltype(::com::detail::nameMembers(__VA_ARGS__))>);            \
    template <::std::same_as<Type> QvDispatchOwner>                                                \
    constexpr auto qvDispatchTable(::com::DispatchTag<QvDispatchOwner>)                            \
    {                                                                                              \
        return ::com::makeDispatchTable<QvDispatchOwner>(__VA_ARGS__);                             \
    }

template <class T>
concept HasDispatchTable = requires
{
    qvDispatchTable(DispatchTag<T>{});
};

template <HasDispatchTable T>
inline constexpr auto dispatchTableOf = qvDispatchTable(DispatchTag<T>{});

// The DISPID of a member of T's table, found by name without regard to case.
template <HasDispatchTable T> consteval DISPID dispidOf(std::string_view name)
{
    for (const DispatchMember& member : dispatchTableOf<T>)
        if (detail::namesEqual(member.name, name)) return member.dispid;
    throw "no dispatch member of that name";
}

} // namespace com
