#pragma once
// IDispatch: late binding by member name and DISPID. Arguments arrive in DISPPARAMS in
// reverse order (the last argument first); a property put passes its value as the one
// named argument DISPID_PROPERTYPUT. A failing member reaches the caller as
// DISP_E_EXCEPTION with EXCEPINFO filled in.
#include "platform/com/Variant.h"

namespace com {

struct ITypeInfo; // no type information is offered; GetTypeInfo always fails

constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_NEWENUM = -4;

constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

// A put of a property that can only be read (the controls' error 383): what Invoke
// answers instead of DISP_E_MEMBERNOTFOUND when the DISPID names a property get.
constexpr HRESULT CTL_E_SETNOTSUPPORTED = win::hresultFromBits(0x800A017Fu);

struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Frees the strings of an EXCEPINFO and zeroes it.
void clearExcepInfo(EXCEPINFO* info);

struct IDispatch : IUnknown {
    static constexpr IID kIid = makeGuid("{00020400-0000-0000-C000-000000000046}");

    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr IID IID_IDispatch = IDispatch::kIid;

} // namespace com
