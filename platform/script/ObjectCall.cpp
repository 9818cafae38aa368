/*
 * Makes late-bound calls through IDispatch and turns COM failures into script errors. A caller
 * resolves a name to a DISPID with memberId() and passes it to invokeObject(), which packs the
 * arguments, calls Invoke and converts the result. objectValue() is that same call on the default
 * member, while enumeratorOf() calls Invoke itself and works on the raw interface pointer instead
 * of a Value.
 */
#include "platform/script/ObjectCall.h"

#include "platform/script/ScriptError.h"

namespace script {

namespace {

// Error numbers raised by the language's own objects travel in this facility.
constexpr std::uint32_t kControlFacility = 0x800A0000u;

// 0x800A01B6 carries the control facility in its upper half, so it becomes 0x01B6, which is 438.
// Other codes come back whole, negative when the top bit is set.
std::int32_t numberOf(com::SCODE code)
{
    const auto bits = static_cast<std::uint32_t>(code);
    if ((bits & 0xFFFF0000u) == kControlFacility) return static_cast<std::int32_t>(bits & 0xFFFFu);
    return code;
}

[[noreturn]] void raiseFor(win::HRESULT hr, std::u16string_view name)
{
    // The cases have no break: they count on raise() not returning, as does the [[noreturn]] mark
    // on this function.
    switch (hr) {
    case win::DISP_E_MEMBERNOTFOUND:
    case win::DISP_E_UNKNOWNNAME: raise(err::NoSuchMember, name);
    case win::DISP_E_BADPARAMCOUNT:
    case win::DISP_E_NONAMEDARGS: raise(err::WrongArguments, name);
    case win::DISP_E_PARAMNOTOPTIONAL:
    case win::DISP_E_PARAMNOTFOUND: raise(err::ArgumentNotOptional, name);
    case win::DISP_E_TYPEMISMATCH: raise(err::TypeMismatch, name);
    case win::DISP_E_OVERFLOW: raise(err::Overflow, name);
    case win::E_OUTOFMEMORY: raise(err::OutOfMemory);
    default: {
        const std::int32_t number = numberOf(hr);
        throw ScriptException{number, errorMessage(number), {}, false, 0};
    }
    }
}

} // namespace

com::DISPID memberId(com::IDispatch* object, std::u16string_view name, std::u16string_view display)
{
    if (!object) raise(err::ObjectRequired, display);
    // GetIDsOfNames takes a writable, null-terminated string, which a view can't promise, so it
    // gets a copy.
    Text copy(name);
    com::LPOLESTR names[] = {copy.data()};
    com::DISPID id = com::DISPID_UNKNOWN;
    if (win::FAILED(object->GetIDsOfNames(com::IID_NULL, names, 1, com::LOCALE_NEUTRAL, &id)))
        raise(err::NoSuchMember, display);
    return id;
}

Value invokeObject(com::IDispatch* object, com::DISPID id, com::WORD flags,
                   std::vector<com::Variant>& reversedArgs, std::u16string_view name)
{
    if (!object) raise(err::ObjectRequired, name);
    const bool put = (flags & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF)) != 0;
    // COM wants the new value of a put passed as a named argument with this DISPID. `params`
    // points at this local and at the vector's storage, so both must outlive Invoke.
    com::DISPID named = com::DISPID_PROPERTYPUT;
    com::DISPPARAMS params{reversedArgs.empty() ? nullptr : reversedArgs.data(),
                           put ? &named : nullptr, static_cast<com::UINT>(reversedArgs.size()),
                           put ? 1u : 0u};
    com::Variant result;
    com::EXCEPINFO info{};
    com::UINT argError = 0;
    const win::HRESULT hr = object->Invoke(id, com::IID_NULL, com::LOCALE_NEUTRAL, flags, &params,
                                           put ? nullptr : &result, &info, &argError);
    if (hr == win::DISP_E_EXCEPTION) {
        // A server may leave the texts to be filled in on request, so this has to run before the
        // fields are read.
        if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
        const std::int32_t number =
            numberOf(info.scode ? info.scode : static_cast<com::SCODE>(info.wCode));
        // The texts are copied out before clearExcepInfo() runs on the structure that holds them.
        ScriptException e{number, Text(com::bstrView(info.bstrDescription)),
                          Text(com::bstrView(info.bstrSource)), false, 0};
        com::clearExcepInfo(&info);
        if (e.description.empty()) e.description = errorMessage(number);
        throw e;
    }
    if (win::FAILED(hr)) raiseFor(hr, name);
    return put ? Value() : fromVariant(result);
}

Value objectValue(com::IDispatch* object)
{
    if (!object) raise(err::ObjectNotSet);
    std::vector<com::Variant> none;
    return invokeObject(object, com::DISPID_VALUE, com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET,
                        none, {});
}

com::ComPtr<com::IEnumVARIANT> enumeratorOf(com::IDispatch* object)
{
    if (!object) raise(err::ObjectRequired);
    com::DISPPARAMS none{nullptr, nullptr, 0, 0};
    com::Variant result;
    com::EXCEPINFO info{};
    const win::HRESULT hr = object->Invoke(com::DISPID_NEWENUM, com::IID_NULL, com::LOCALE_NEUTRAL,
                                           com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET, &none,
                                           &result, &info, nullptr);
    if (hr == win::DISP_E_EXCEPTION) com::clearExcepInfo(&info);
    if (win::FAILED(hr)) raise(err::NotACollection);
    com::ComPtr<com::IEnumVARIANT> enumerator;
    com::IUnknown* unknown = nullptr;
    // `unknown` is borrowed from `result`; QueryInterface gives `enumerator` a reference of its
    // own. Any other variant type leaves it null and ends in NotACollection.
    if (result.vt == com::VT_UNKNOWN) unknown = result.punkVal;
    if (result.vt == com::VT_DISPATCH) unknown = result.pdispVal;
    if (!unknown ||
        unknown->QueryInterface(com::IID_IEnumVARIANT, enumerator.outVoid()) != win::S_OK)
        raise(err::NotACollection);
    return enumerator;
}

} // namespace script
