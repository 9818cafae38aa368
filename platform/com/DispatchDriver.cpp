/*
 * Carries typed C++ arguments and results through IDispatch::Invoke. The dispatchArg overloads
 * turn each argument into a Variant, invoke lends these to the callee as a plain array and takes
 * them back, and the dispatchResult overloads convert the answer to the type asked for. Arguments
 * given as pointers refer to the caller's own variables, which must therefore outlive the call.
 */
#include "platform/com/DispatchDriver.h"

namespace com {

namespace detail {

Variant dispatchArg(std::int32_t value)
{
    return Variant(value);
}
Variant dispatchArg(std::int16_t value)
{
    return Variant(value);
}
Variant dispatchArg(double value)
{
    return Variant(value);
}
Variant dispatchArg(bool value)
{
    return Variant(value);
}
Variant dispatchArg(VARIANT_BOOL value)
{
    return Variant(value);
}
Variant dispatchArg(std::u16string_view text)
{
    return Variant(text);
}
Variant dispatchArg(const char16_t* text)
{
    return Variant(text);
}
Variant dispatchArg(const std::u16string& text)
{
    return Variant(std::u16string_view(text));
}
Variant dispatchArg(const Bstr& text)
{
    return Variant(text);
}
Variant dispatchArg(IDispatch* object)
{
    return Variant(object);
}
Variant dispatchArg(IUnknown* object)
{
    return Variant(object);
}
Variant dispatchArg(const VARIANT& value)
{
    return Variant(value);
}
Variant dispatchArg(MissingArg)
{
    return Variant::missing();
}
Variant dispatchArg(std::int32_t* target)
{
    return Variant::byRef(target);
}
Variant dispatchArg(std::int16_t* target)
{
    return Variant::byRef(target);
}
Variant dispatchArg(double* target)
{
    return Variant::byRef(target);
}
Variant dispatchArg(VARIANT_BOOL* target)
{
    return Variant::byRef(target);
}
Variant dispatchArg(VARIANT* target)
{
    return Variant::byRef(target);
}
// Passes the slot with its string still inside, so the callee can read the old text before
// replacing it.
Variant dispatchArg(Bstr* target)
{
    return Variant::byRef(target->inOut());
}
// Emptied first, because a callee writes an [out] slot without releasing what it held.
Variant dispatchArg(ComPtr<IDispatch>* target)
{
    return Variant::byRef(target->out());
}
Variant dispatchArg(ComPtr<IUnknown>* target)
{
    return Variant::byRef(target->out());
}

namespace {

// Converts `result` in place, then reads the union member, so `field` must be the one that belongs
// to `vt`, as lVal does to VT_I4. On failure `out` keeps its value.
template <class T> HRESULT scalarResult(Variant& result, VARTYPE vt, T VARIANT::*field, T& out)
{
    const HRESULT hr = result.changeType(vt);
    if (win::SUCCEEDED(hr)) out = result.*field;
    return hr;
}

} // namespace

HRESULT dispatchResult(Variant& result, std::int32_t& out)
{
    return scalarResult(result, VT_I4, &VARIANT::lVal, out);
}

HRESULT dispatchResult(Variant& result, std::int16_t& out)
{
    return scalarResult(result, VT_I2, &VARIANT::iVal, out);
}

HRESULT dispatchResult(Variant& result, double& out)
{
    return scalarResult(result, VT_R8, &VARIANT::dblVal, out);
}

HRESULT dispatchResult(Variant& result, VARIANT_BOOL& out)
{
    return scalarResult(result, VT_BOOL, &VARIANT::boolVal, out);
}

HRESULT dispatchResult(Variant& result, bool& out)
{
    VARIANT_BOOL value = VARIANT_FALSE;
    const HRESULT hr = dispatchResult(result, value);
    // Compared with VARIANT_FALSE because any other value counts as true, not only VARIANT_TRUE,
    // which is -1. After a failed conversion `out` is false.
    out = value != VARIANT_FALSE;
    return hr;
}

HRESULT dispatchResult(Variant& result, Bstr& out)
{
    const HRESULT hr = result.changeType(VT_BSTR);
    if (win::SUCCEEDED(hr)) {
        out = Bstr::adopt(result.bstrVal);
        // The string now belongs to `out`. VariantInit marks the Variant empty without freeing, so
        // its destructor leaves the string alone.
        VariantInit(&result);
    }
    return hr;
}

HRESULT dispatchResult(Variant& result, std::u16string& out)
{
    Bstr text;
    const HRESULT hr = dispatchResult(result, text);
    // A null string reads as empty, and so does a failed conversion.
    out = text.str();
    return hr;
}

HRESULT dispatchResult(Variant& result, Variant& out)
{
    // Moved as it is: no conversion takes place, so this cannot fail.
    out = std::move(result);
    return win::S_OK;
}

} // namespace detail

HRESULT DispatchDriver::idOf(std::u16string_view name, DISPID* id) const
{
    if (!id) return win::E_POINTER;
    *id = DISPID_UNKNOWN;
    if (!object_) return win::E_POINTER;
    // GetIDsOfNames wants a writable, NUL-terminated name, and a view promises neither.
    std::u16string text(name);
    LPOLESTR names[] = {text.data()};
    return object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_NEUTRAL, id);
}

CallStatus DispatchDriver::invoke(DISPID id, WORD flags, bool namedValue,
                                  std::vector<Variant>& reversedArgs, Variant* result) const
{
    CallStatus status;
    if (!object_) {
        status.hr = win::E_POINTER;
        return status;
    }
    // DISPPARAMS wants a plain VARIANT array; the Variants hand their values to it and
    // take them back afterwards, so whatever the callee left there is freed once.
    std::vector<VARIANT> args(reversedArgs.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Copies only the plain VARIANT, with no deep copy of strings or objects; emptying the
        // source next leaves one owner for each value.
        args[i] = reversedArgs[i];
        VariantInit(&reversedArgs[i]);
    }
    // The callee gets a pointer to this variable, so it has to live until Invoke returns.
    DISPID named = DISPID_PROPERTYPUT;
    // The one name labels the first array element. As the arguments are reversed, that is the new
    // value: put(id, 2, x) arrives as {x, 2} with x named.
    DISPPARAMS params{args.data(), namedValue ? &named : nullptr, static_cast<UINT>(args.size()),
                      namedValue ? 1u : 0u};
    EXCEPINFO exception{};
    status.hr = object_->Invoke(id, IID_NULL, LOCALE_NEUTRAL, flags, &params, result, &exception,
                                &status.argError);
    for (std::size_t i = 0; i < args.size(); ++i)
        reversedArgs[i] = Variant::adopt(args[i]);
    if (status.hr == win::DISP_E_EXCEPTION) {
        // A callee may postpone filling in the details, so this has to run before the fields are
        // read.
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        status.error.scode = exception.scode;
        // The texts are copied here, since clearExcepInfo frees the originals below.
        status.error.source = bstrView(exception.bstrSource);
        status.error.description = bstrView(exception.bstrDescription);
        status.error.helpFile = bstrView(exception.bstrHelpFile);
        status.error.helpContext = exception.dwHelpContext;
    }
    // Runs whatever the outcome, so strings a callee left behind with another HRESULT are freed
    // too.
    clearExcepInfo(&exception);
    return status;
}

} // namespace com
