/*
 * Builds error objects and keeps the current one in a slot that belongs to the calling thread. An
 * object is filled through ICreateErrorInfo and read back through IErrorInfo, both working on the
 * same fields. reportError turns a class id into a source name and passes it to setErrorInfo,
 * which creates the object, fills it and stores it with SetErrorInfo. GetErrorInfo moves it out of
 * the slot, so a second call in a row finds nothing.
 */
#include "platform/com/ErrorInfo.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "platform/win/CodePage.h"

#include <new>

namespace com {

namespace {

class ErrorObject final : public Object<ErrorObject, IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override
    {
        if (!guid) return win::E_INVALIDARG;
        *guid = guid_;
        return win::S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return copyOut(source_, source); }
    HRESULT GetDescription(BSTR* description) override
    {
        return copyOut(description_, description);
    }
    HRESULT GetHelpFile(BSTR* helpFile) override { return copyOut(helpFile_, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override
    {
        if (!helpContext) return win::E_INVALIDARG;
        *helpContext = helpContext_;
        return win::S_OK;
    }

    HRESULT SetGUID(REFGUID guid) override
    {
        guid_ = guid;
        return win::S_OK;
    }
    HRESULT SetSource(LPCOLESTR source) override { return copyIn(source, source_); }
    HRESULT SetDescription(LPCOLESTR description) override
    {
        return copyIn(description, description_);
    }
    HRESULT SetHelpFile(LPCOLESTR helpFile) override { return copyIn(helpFile, helpFile_); }
    HRESULT SetHelpContext(DWORD helpContext) override
    {
        helpContext_ = helpContext;
        return win::S_OK;
    }

private:
    // The caller gets a string of its own: a copy is made and detached, so the object can be read
    // again or destroyed without touching it. The result is nulled first and stays null when the
    // copy runs out of memory.
    static HRESULT copyOut(const Bstr& from, BSTR* to)
    {
        if (!to) return win::E_INVALIDARG;
        *to = nullptr;
        try {
            *to = Bstr(from).detach();
            return win::S_OK;
        } catch (const std::bad_alloc&) {
            return win::E_OUTOFMEMORY;
        }
    }
    // The new string is built before it is assigned, so running out of memory while building it
    // leaves the old field value in place.
    static HRESULT copyIn(LPCOLESTR from, Bstr& to)
    {
        try {
            to = Bstr(from);
            return win::S_OK;
        } catch (const std::bad_alloc&) {
            return win::E_OUTOFMEMORY;
        }
    }

    GUID guid_{};
    Bstr source_;
    Bstr description_;
    Bstr helpFile_;
    DWORD helpContext_ = 0;
};

ComPtr<IErrorInfo>& threadErrorInfo()
{
    // Created on a thread's first use and destroyed when that thread ends, so an error nobody
    // collected does not outlive its thread.
    thread_local ComPtr<IErrorInfo> info;
    return info;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info)
{
    if (!info) return win::E_INVALIDARG;
    *info = nullptr;
    // makeObject can throw, which must not cross this boundary; detach passes its single reference
    // to the caller.
    try {
        *info = makeObject<ErrorObject>().detach();
        return win::S_OK;
    } catch (const std::bad_alloc&) {
        return win::E_OUTOFMEMORY;
    }
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info)
{
    if (reserved != 0) return win::E_INVALIDARG;
    threadErrorInfo() = info;
    return win::S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info)
{
    if (!info) return win::E_INVALIDARG;
    *info = nullptr;
    // Checked after the result is nulled and before the slot is touched: a bad `reserved` yields
    // null but leaves the stored error available.
    if (reserved != 0) return win::E_INVALIDARG;
    *info = threadErrorInfo().detach();
    return *info ? win::S_OK : win::S_FALSE;
}

HRESULT setErrorInfo(std::u16string_view source, std::u16string_view description, REFGUID guid,
                     DWORD helpContext)
{
    try {
        ComPtr<ICreateErrorInfo> create;
        HRESULT hr = CreateErrorInfo(create.out());
        if (win::FAILED(hr)) return hr;
        create->SetGUID(guid);
        // A string_view need not end in a null, which the setter relies on, so a temporary string
        // supplies one. It lives until the call returns, by which time copyIn has made its copy.
        create->SetSource(std::u16string(source).c_str());
        create->SetDescription(std::u16string(description).c_str());
        create->SetHelpContext(helpContext);
        ComPtr<IErrorInfo> info;
        hr = create.as(info);
        if (win::FAILED(hr)) return hr;
        return SetErrorInfo(0, info.get());
    } catch (const std::bad_alloc&) {
        return win::E_OUTOFMEMORY;
    }
}

HRESULT reportError(REFCLSID clsid, std::u16string_view description, REFIID iid, HRESULT hr,
                    DWORD helpContext)
{
    Bstr progId;
    if (win::FAILED(ProgIDFromCLSID(clsid, progId.out()))) progId.reset();
    // The result is not passed on: the caller's own failure code matters more than whether its
    // description could be stored.
    setErrorInfo(progId.view(), description, iid, helpContext);
    return hr != 0 ? hr : win::DISP_E_EXCEPTION;
}

HRESULT reportError(REFCLSID clsid, std::string_view ansiDescription, REFIID iid, HRESULT hr,
                    DWORD helpContext)
{
    // The explicit view selects the UTF-16 overload, and a temporary made by the conversion lives
    // until that call returns.
    return reportError(clsid, std::u16string_view(win::ansiToUtf16(ansiDescription)), iid, hr,
                       helpContext);
}

} // namespace com
