#pragma once
// Error information: a description of the last failure, kept per thread. A member that
// fails sets it (CreateErrorInfo + SetErrorInfo, or reportError) before returning its
// HRESULT; the dispatch layer or an early-bound caller reads it with GetErrorInfo,
// which also clears it. The value lives in libqvcom.so so that one exists per thread
// whichever library set it.
#include "platform/com/ComPtr.h"
#include "platform/com/Types.h"

#include <string_view>

namespace com {

struct IErrorInfo : IUnknown {
    static constexpr IID kIid = makeGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

struct ICreateErrorInfo : IUnknown {
    static constexpr IID kIid = makeGuid("{22F03340-547D-101B-8E65-08002B2BD119}");
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPCOLESTR source) = 0;
    virtual HRESULT SetDescription(LPCOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPCOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;

protected:
    ~ICreateErrorInfo() = default;
};

// Offered by objects whose interfaces set error information.
struct ISupportErrorInfo : IUnknown {
    static constexpr IID kIid = makeGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
    // S_OK when members of `iid` set error information, else S_FALSE.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// A new, empty error object (it also answers IErrorInfo).
HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Replaces the thread's error information; null clears it. `reserved` must be 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Hands the thread's error information to the caller and clears it; S_FALSE and null
// when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

// Raises error information the way the system's objects report failures: the source is
// the ProgID registered for `clsid` (empty when none is), the GUID `iid`, the text
// `description`, the help context `helpContext`. Returns `hr`, or DISP_E_EXCEPTION when `hr`
// is 0.
HRESULT reportError(REFCLSID clsid, std::u16string_view description, REFIID iid = GUID_NULL,
                    HRESULT hr = 0, DWORD helpContext = 0);
// The same with Windows-1252 text, as the libraries keep their messages.
HRESULT reportError(REFCLSID clsid, std::string_view ansiDescription, REFIID iid = GUID_NULL,
                    HRESULT hr = 0, DWORD helpContext = 0);
// Sets error information with an explicit source.
HRESULT setErrorInfo(std::u16string_view source, std::u16string_view description,
                     REFGUID guid = GUID_NULL, DWORD helpContext = 0);

} // namespace com
