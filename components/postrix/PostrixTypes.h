#pragma once
// The "type library" of Postrix (POSTRIXLib 1.0): the class QVEmail and its dual
// interface IQVEmail with their identifiers and DISPIDs. Callers include it to bind
// early or late; they reach the class only through the automation layer.
#include "platform/com/DispatchTable.h"

#include <cstdint>

namespace postrix {

using com::BSTR;
using com::HRESULT;

inline constexpr com::GUID LIBID_POSTRIXLib =
    com::makeGuid("{8E2B7C41-5A93-4F1D-B6C2-7D4E1A0F3B51}");
inline constexpr com::CLSID CLSID_QVEmail = com::makeGuid("{8E2B7C41-5A93-4F1D-B6C2-7D4E1A0F3B52}");

struct IQVEmail : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{8E2B7C41-5A93-4F1D-B6C2-7D4E1A0F3B53}");
    virtual HRESULT put_ServerAttPath(BSTR newVal) = 0;
    virtual HRESULT DoEmailWithAttachment() = 0;
    virtual HRESULT get_LastError(BSTR* pVal) = 0;
    virtual HRESULT put_ServerName(BSTR newVal) = 0;
    virtual HRESULT get_ErrorsFound(std::int32_t* pVal) = 0;
    virtual HRESULT put_Trace(std::int32_t newVal) = 0;
    virtual HRESULT put_HTTP_MetaPath(BSTR newVal) = 0;

protected:
    ~IQVEmail() = default;
};

QV_DISPATCH_TABLE(IQVEmail, com::propput<&IQVEmail::put_ServerAttPath>(1, "ServerAttPath"),
                  com::method<&IQVEmail::DoEmailWithAttachment>(2, "DoEmailWithAttachment"),
                  com::propget<&IQVEmail::get_LastError>(3, "LastError"),
                  com::propput<&IQVEmail::put_ServerName>(4, "ServerName"),
                  com::propget<&IQVEmail::get_ErrorsFound>(5, "ErrorsFound"),
                  com::propput<&IQVEmail::put_Trace>(6, "Trace"),
                  com::propput<&IQVEmail::put_HTTP_MetaPath>(7, "HTTP_MetaPath"))

} // namespace postrix
