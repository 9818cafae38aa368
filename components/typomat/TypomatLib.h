#pragma once
// The type library of the Typomat component: the dual interface IQVTypomat, the class
// QVTypomat and their identifiers. Callers include it to bind early or to call late-bound
// by the DISPIDs of the table.
#include "platform/com/DispatchTable.h"

#include <cstdint>

namespace typomat {

using com::BSTR;
using com::HRESULT;

inline constexpr com::GUID LIBID_TYPOMATLib =
    com::makeGuid("{4E8C1B27-93A5-4D6F-B0C2-7A1E5D39F801}");
inline constexpr com::CLSID CLSID_QVTypomat =
    com::makeGuid("{4E8C1B27-93A5-4D6F-B0C2-7A1E5D39F802}");

struct IQVTypomat : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{4E8C1B27-93A5-4D6F-B0C2-7A1E5D39F803}");
    // Waits up to 30 seconds for a top-level window titled "Password", then types the key
    // string while the keyboard focus is inside it. Always S_OK.
    virtual HRESULT Typomat(BSTR KeyString, std::int32_t Wait) = 0;
    // Brings the window with this title (or, failing that, the first whose title contains
    // it) to the front with the keyboard focus. Always S_OK.
    virtual HRESULT AppActivateByWindowTitle(BSTR WindowTitle) = 0;

protected:
    ~IQVTypomat() = default;
};

QV_DISPATCH_TABLE(IQVTypomat, com::method<&IQVTypomat::Typomat>(1, "Typomat"),
                  com::method<&IQVTypomat::AppActivateByWindowTitle>(2, "AppActivateByWindowTitle"))

} // namespace typomat
